/*
 * Runs grabs, pickups, carrying and throws, in which the holder is tied to the other object by IDs
 * and looks it up again on each step. A grabbed fighter is pinned to the hand until releaseVictim
 * hurls it, if the holder is in S_THROW, or else slams it. A pickup is claimed while stooping,
 * then used up or kept as a carried object, and a press of A while carrying leads to the throw.
 * The pickup, carry and throw states fall back to the default state when the object is gone.
 */
#include <algorithm>
#include <cmath>

#include "core/common.h"
#include "stages/map_manager.h"
#include "world/fighter/shared.h"
#include "world/tallies.h"
#include "world/template_slots.h"

namespace {

using S = ObjectStates;

constexpr int kGrabLockSteps = 120;
constexpr int kStoopSteps = 11;
constexpr Vec3 kOverhead{0, 2.2f, 0};

void shareDepth(const Player& holder, GameObj& held) {
    const Vec3 place = held.object().position();
    held.moveTo({place.x, place.y, holder.pos.z});
}

void holdAtHand(const Player& grabber, GameObj& victim) {
    if (grabber.isPlatformer) shareDepth(grabber, victim);
    if (const Object* hand = grabber.charDummy) {
        victim.moveBy(hand->position() - victim.object().position());
        // Read back from the object, so that the stored position agrees with where the move left
        // it.
        victim.pos = victim.object().position();
        victim.object().setRotation(hand->rotation());
    }
    // Cleared on each step of the hold, or the victim's own speed and gravity would pull it out of
    // the hand.
    victim.vel = victim.grav = victim.steer = {};
}

void hurl(const Player& thrower, GameObj& thrown) {
    thrown.setState(S::S_FLY);
    // The thrown object joins the thrower's team, since mayHit refuses hits within a team: it can
    // now strike the thrower's foes but not the thrower.
    thrown.teamID = thrower.teamID;
    thrown.euler = thrown.object().eulerAngles() + Vec3{30, 0, 0};
    thrown.object().setEulerAngles(thrown.euler);
    thrown.damage = thrown.baseDamage = thrower.damage;
    thrown.fallDamage = GameObj::kFullPoise;
    thrown.vel = thrower.object().forward() + thrower.object().up() * 0.1f;
    thrown.pos = thrown.object().position();
}

void slam(const Player& grabber, GameObj& victim) {
    const float speedX = grabber.dirX * grabber.victimVel.x;
    // One device takes the health and tells the others, whose throws may end later or never have begun.
    const bool isJudgedHere = judgesHarmHere(&grabber, victim);
    if (isJudgedHere) victim.hp -= grabber.damage;
    victim.hurtPos = grabber.pos;
    if (victim.hp <= 0) {
        // A victim with 8 health slammed for 10 would stand at -2, so it is set to 0 before it
        // dies.
        victim.hp = 0;
        victim.hurtVel.x = speedX * 1.6f;
        victim.hurtVel.y = grabber.victimVel.y * 1.6f;
        victim.setState(victim.dieState);
        if (grabber.isMyPlayer()) countMyKill();
    } else {
        victim.setState(S::S_FLY);
    }
    // Written after the state change, so that nothing setState does to vel can undo the push.
    victim.vel.x = speedX;
    victim.vel.y = grabber.victimVel.y;
    if (!isJudgedHere) return;
    // A survivor's loss of health is told as a wound, while a death is told as an action, with its
    // new state.
    if (victim.hp > 0)
        Common::sendWound(&victim);
    else
        victim.sendAction();
}

void stoopOver(Player& f, GameObj& pickup) {
    f.blockPickupFrame = Common::frameCount + 60;
    pickup.grabberID = f.objectID;
    f.doAnim(f.crawlAnim, 0);
    if (f.isHuman) f.ammo = f.weaponHP = 0;
    const Vec3 gap = pickup.object().position() - f.pos;
    f.setYaw(std::atan2(gap.x, gap.z));
    engine::destroy(f.objPickupCursor.get());
}

void eat(Player& f) {
    Common::PlaySound("pickupfood");
    f.setState(f.defaultState);
    // At food level 2 and maxHP 100 the meal restores 20 + 20 = 40, but never beyond maxHP.
    f.hp = std::min(f.maxHP, f.hp + weaponLevel(kFood) * 10 + 0.2f * f.maxHP);
}

bool isEquipment(const std::string& name) {
    constexpr std::string_view kNames[] = {"itemsword", "itempole", "itemshield", "tank", "itemrocket", "itemgun"};
    return std::ranges::find(kNames, name) != std::end(kNames);
}

void take(Player& f, GameObj& pickup) {
    if (isEquipment(pickup.name())) {
        f.setState(S::ST_SETWEAPON + pickup.weaponID);
    } else if (pickup.name() == "itembike") {
        f.setState(S::ST_SETWEAPON + kBike);
    } else if (pickup.name() == "itemfoodburger") {
        eat(f);
    } else {
        // Anything else stays in the world to be carried, so the return skips the removal and the
        // messages below.
        pickup.setState(S::S_CARRIED);
        return f.setState(S::ST_SETWEAPON + pickup.weaponID);
    }
    MapManager::removeObject(&pickup);
    Common::sendRemove(f.grabbedID);
    f.sendAction();
}

void holdOverhead(const Player& f, GameObj& carried, float heightFactor) {
    carried.moveTo(f.object().position() + kOverhead * heightFactor);
    carried.object().setRotation(f.object().rotation());
}

}  // namespace

void Player::doGrab() {
    if (stateFrame == 1) {
        isAutoInv = true;
        playSound("grab");
        doAnim(grabAnim.value_or(""));
        // Reset only after the clip was started from it. While it is set, strike would treat this
        // fighter's next contact as another grab.
        grabAnim.reset();
        fallDamage = kFullPoise;
        setDamage(2);
        lockStateFrame = Common::frameCount + kGrabLockSteps;
    }
    if (GameObj* victim = heldObject(*this)) {
        if (!victim->isChar) return setState(defaultState);
        // Both get the same lock, taken from the grabber, so neither outlasts the other.
        if (stateFrame == 1) victim->lockStateFrame = lockStateFrame;
        holdAtHand(*this, *victim);
    }
    // Holds until setInv clears isAutoInv and sets a span of its own.
    if (isAutoInv) invFrame = Common::frameCount + 10;
}

void Player::doGrabbed() {
    if (stateFrame == 1) holdPose(hurtAnim, 1);
    invFrame = Common::frameCount + 10;
    const GameObj* grabber = holder();
    if (!grabber || grabber->state != S_GRAB) setState(defaultState);
}

void Player::releaseVictim() {
    GameObj* held = heldObject(*this);
    if (!held) return setState(defaultState);
    if (isPlatformer) {
        held->vel.z = 0;
        shareDepth(*this, *held);
    }
    // The link is cut before the release; the rest works on the pointer fetched above.
    grabbedID.clear();
    if (state == S_THROW)
        hurl(*this, *held);
    else
        slam(*this, *held);
}

void Player::doPickup() {
    GameObj* pickup = heldObject(*this);
    if (!pickup) return setState(defaultState);
    invFrame = Common::frameCount + 20;
    // The claim must be written before the check below, which would otherwise end the pickup on
    // its first step.
    if (stateFrame == 1) stoopOver(*this, *pickup);
    // The latest claim wins.
    if (pickup->grabberID != objectID) return setState(defaultState);
    // Renewed on each step by just 2, so the lock lapses soon after the state is left.
    lockStateFrame = Common::frameCount + 2;
    if (stateFrame == kStoopSteps) take(*this, *pickup);
}

void Player::doCarry() {
    GameObj* carried = heldObject(*this);
    if (!carried) return setState(defaultState);
    if (stateFrame == 1) {
        doAnim(carryAnim);
        grav.y = -0.01f;
        steer = {walkSpeed, 0, 1.4f * walkSpeed};
    }
    if (isGrounded()) {
        const bool hops = kPressB == 1;
        // Without a hop, the slight downward speed keeps the fighter pressed to the ground.
        vel.y = hops ? 0.2f : -0.1f;
        if (hops) sendAction();
    }
    if (kPressA == 1) return decide(*this, S_THROW);
    // The height grows with the holder: at a scale of 1.5 the object is held 3.3 units up instead
    // of 2.2.
    holdOverhead(*this, *carried, object().localScale().y);
    reportWalk(*this, S_CARRYTO);
}

void Player::doCarryTo() {
    GameObj* carried = heldObject(*this);
    if (!carried) return setState(defaultState);
    if (stateFrame == 1) doAnim(carryAnim);
    holdOverhead(*this, *carried, 1);
}

void Player::doThrow() {
    GameObj* carried = heldObject(*this);
    if (!carried) return setState(defaultState);
    if (stateFrame == 1) {
        Common::PlaySound(name() + "grabbed");
        damage = baseDamage;
        doAnim(throwAnim);
    }
    lockStateFrame = Common::frameCount + 2;
    // For steps 1 to 9 the object is held half a unit behind the thrower, then brought forward to
    // 0.1 for the release.
    const float windUp = stateFrame < 10 ? 0.5f : 0.1f;
    carried->moveTo(object().position() + kOverhead - object().forward() * windUp);
}
