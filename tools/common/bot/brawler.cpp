/*
 * Turns what a bot sees into presses on its Pad for one step. evade looks for a blow or shot on
 * its way and returns true if it answered one; fight closes in on a foe, spends special moves on
 * the approach, and hands over to strike once the foe is in reach. Between calls strike relies on
 * nextLeap_ and nextGesture_, the frames from which the next routine jump or gesture is due. The
 * fighter's item must be set, as its moves are read without a check.
 */
#include "tools/common/bot/brawler.h"

#include "core/common.h"
#include "core/content/item.h"
#include "stages/map_manager.h"
#include "tools/common/bot/fighting.h"
#include "tools/common/bot/navigator.h"
#include "tools/common/bot/pad.h"
#include "world/player.h"

namespace {

using Button = Pad::Button;

using namespace fighting;

/// A blow whose hit box is off after so many steps has been thrown, and can be answered.
constexpr int kJabSteps = 12, kSpecialSteps = 25;

float reachOf(const Player& me) {
    const bool shoots = me.attackState == GameObj::ST_GUN || me.attackState == GameObj::ST_ROCKET ||
                        me.state == GameObj::ST_TANK || me.state == GameObj::S_CARRY;
    return shoots ? 5 : me.attackState == GameObj::S_ATTACK ? kReach : kReach + 0.7f;
}

bool isAirborne(const Player& me) {
    return me.state == GameObj::S_JUMP || me.state == GameObj::S_DOUBLEJUMP;
}

// A shot flying towards the fighter is noticed 24 steps ahead: at a speed of 0.2 that adds 4.8 to
// the 1.8 allowed anyway. The height test reaches from 3.5 below the shot to 1.5 above it.
bool isComingAt(const Player& me, const GameObj& shot) {
    const Vec3 offset = me.pos - shot.object().position();
    const float lead = offset.x * shot.vel.x > 0 ? std::fabs(shot.vel.x) * 24 : 0;
    return std::fabs(offset.x) < lead + 1.8f && std::fabs(offset.z) < 1.8f && std::fabs(offset.y + 1) < 2.5f;
}

// The shot must still be more than kVaultSteps of its flight away, or the jump would come too
// late.
bool isVaultable(const Player& me, const GameObj& shot) {
    const float gap = std::fabs(me.pos.x - shot.object().position().x) - kDangerWidth;
    return shot.isFireball && shot.vel.x != 0 && gap > std::fabs(shot.vel.x) * kVaultSteps;
}

bool isGrabbing(const GameObj& foe) {
    return foe.state == GameObj::AI_GRAB || !foe.grabAnim.value_or("").empty();
}

bool isSuperReady(const Player& me) {
    return me.item->hasSuper && me.chargeRatioY >= 1;
}

/// Free to begin a special move.
bool isFree(const Player& me) {
    return me.state == me.defaultState || me.state == GameObj::S_CRAWL || me.state == me.attackState ||
           me.state == GameObj::S_LOWATTACK;
}

/// A boss shrugs most blows off, so few and heavy ones serve best.
bool wantsCharge(const Player& me, const GameObj& foe) {
    return foe.isBoss && me.attackState == GameObj::S_ATTACK && !isAirborne(me);
}

// Tells whether a foe's current move can still land. The tests compare ranges of states, so they
// depend on the order of the states in GameObj.
bool isSwingingAt(const Player& me, const GameObj& foe) {
    const Vec3 offset = me.pos - foe.pos;
    if (std::fabs(offset.y) > 4) return false;
    if (foe.state == GameObj::AI_GRAB) return foe.stateFrame < kSpecialSteps && std::fabs(offset.x) < kDashLength;
    // From AIWALK on, the danger is a foe coming down from above: off the ground, no longer
    // rising, and higher than the fighter.
    if (foe.state >= GameObj::AIWALK)
        return offset.y < -0.5f && foe.vel.y < 0.1f && !foe.isGrounded() && std::fabs(offset.x) < 2.5f;
    if (foe.state < GameObj::S_ATTACK || foe.state > GameObj::S_FLYKICKFORWARD) return false;
    const bool isJab = foe.state == GameObj::S_ATTACK || foe.state == GameObj::S_LOWATTACK;
    // The hit box is also off before a blow lands, so the step count is needed to tell a finished
    // blow from one just begun.
    const bool isOver = foe.areaAttackFrame == 0 && foe.stateFrame > (isJab ? kJabSteps : kSpecialSteps);
    // Positive when the fighter is in front of the foe. The test against -1 still counts one who
    // stands slightly behind.
    const float ahead = offset.x * foe.object().forward().x;
    const bool isRushing = foe.state == GameObj::S_SUPER || std::fabs(foe.vel.x) > 0.1f;
    // A jab without an item to give its range falls back to the rushing or dash range.
    const float range = isJab && foe.item ? foe.item->aiAttackRange.x + 0.5f : isRushing ? 8 : kDashLength;
    return !isOver && ahead > -1 && std::fabs(offset.x) < range;
}

/// In side view any blow can be guarded. Elsewhere only special moves are slow enough to step away from.
bool canBeAvoided(const Player& me, const GameObj& foe) {
    const bool isSpecial = (foe.state >= GameObj::S_SUPER && foe.state <= GameObj::S_AIRSUPER) || isGrabbing(foe);
    return me.isPlatformer || (isSpecial && std::fabs(foe.pos.z - me.pos.z) < kDangerWidth);
}

const GameObj* findThreat(const Player& me) {
    // With more than 10 frames of invulnerability left, nothing needs avoiding.
    if (me.invFrame > Common::frameCount + 10) return nullptr;
    // The first threat in the map's order is returned, which need not be the nearest.
    for (const GameObj& obj : MapManager::objectMap) {
        if (obj.teamID == me.teamID || obj.teamID <= 0) continue;
        if (obj.isFireball ? isComingAt(me, obj) : obj.isChar && canBeAvoided(me, obj) && isSwingingAt(me, obj))
            return &obj;
    }
    return nullptr;
}

}  // namespace

bool Brawler::evade(const Player& me, const Navigator& ground, Pad& pad) const {
    const GameObj* threat = isAirborne(me) || me.defaultState != GameObj::S_STAND ? nullptr : findThreat(me);
    if (!threat) return false;
    // A long press is kept down through the dodge, so that a charge under way is not let go early.
    if (me.kPressA > kHeldSteps || me.state == GameObj::S_BLOCK) pad.hold(Button::A);
    // Steps away from the threat in depth: at z 1 against a threat at z 0 that is towards 2. If
    // the ground does not allow it, the other side is taken.
    const Vec3 aside = kForward * (me.pos.z > threat->object().position().z ? 1.0f : -1.0f);
    if (!me.isPlatformer)
        ground.edgeTowards(me, me.pos + (ground.canWalk(me, aside) ? aside : -aside), pad);
    else if (isGrabbing(*threat) || (isVaultable(me, *threat) && isFree(me)))
        pad.tap(Button::B);
    else
        pad.push(0, -1);
    return true;
}

void Brawler::fight(const Player& me, const GameObj& foe, const Navigator& ground, Pad& pad) {
    const Vec3 offset = foe.object().position() - me.pos;
    const float side = offset.x >= 0 ? 1.0f : -1.0f;
    const float gap = std::fabs(offset.x), reach = me.kPressA > kChargedSteps ? kChargeReach : reachOf(me);
    const bool isLinedUp = me.isPlatformer || std::fabs(offset.z) < kLaneWidth;
    const bool facesFoe = me.dirX * side > 0 || gap < 0.3f;
    // Invulnerability that ends within 4 frames is ignored. A charged blow is also not spent on a
    // falling foe.
    const bool canBeHit =
        foe.invFrame <= Common::frameCount + 4 && (me.kPressA <= kChargedSteps || foe.state != GameObj::S_FALL);

    if (isLinedUp && gap < reach && facesFoe && canBeHit) return strike(me, foe, ground, pad);
    // Special moves and charges need a dash's length of walkable ground towards the foe.
    const bool hasRoom = ground.canWalk(me, kRight * side * kDashLength);
    if (isLinedUp && facesFoe && canBeHit && hasRoom && foe.isChar && !foe.isIdle) {
        if (gap < kSuperReach && isSuperReady(me))
            pad.tap(Button::Y);
        else if (gap < kDashLength && me.item->hasCombo && me.chargeRatioX >= 1)
            pad.tap(Button::X);
    }
    // Once near enough and facing the foe, only the depth is corrected. Otherwise the fighter also
    // moves towards the foe along the street.
    const float closeBy = gap > reach - 0.3f || !facesFoe ? side : 0;
    ground.edgeTowards(me, me.pos + Vec3{closeBy, 0, offset.z}, pad);
    // Too close to turn by walking up, so the direction is pushed outright.
    if (!facesFoe && isLinedUp && gap < reach) pad.push(static_cast<int>(side), 0);
    if (foe.isChar && hasRoom && (me.kPressA > kHeldSteps || wantsCharge(me, foe))) pad.hold(Button::A);
}

void Brawler::strike(const Player& me, const GameObj& foe, const Navigator& ground, Pad& pad) {
    // A charged blow goes out when A is no longer held, so the hold lasts until the fighter is
    // free and then simply stops.
    if (me.kPressA > kChargedSteps) {
        if (!isFree(me)) pad.hold(Button::A);
        return;
    }
    const int now = Common::frameCount;
    // False for anything but a character, so no special move is spent on a crate.
    const bool hasRoom = foe.isChar && ground.canWalk(me, kRight * me.dirX * kDashLength);
    const bool isFoeAbove = foe.object().position().y > me.pos.y + 1.2f && foe.isGrounded();
    const Item& moves = *me.item;

    if (isAirborne(me)) {
        // The first 12 frames of a jump pass without a press.
        if (me.stateFrame < 12) return;
        if (hasRoom && moves.hasAirSuper && me.chargeRatioY >= 1) return pad.tap(Button::Y);
        return pad.tap(hasRoom && moves.hasAirCombo && me.chargeRatioX >= 1 ? Button::X : Button::A);
    }
    // A foe standing on higher ground is followed at once; otherwise a jump is due every
    // kLeapInterval at most. This comes before the special moves, so a due leap delays even a
    // ready super.
    if (me.state == GameObj::S_STAND && foe.isChar && (isFoeAbove || now >= nextLeap_)) {
        nextLeap_ = now + kLeapInterval;
        return pad.tap(Button::B);
    }
    const bool canCancel = hasRoom && isFree(me);
    if (canCancel && isSuperReady(me)) return pad.tap(Button::Y);
    if (canCancel && moves.hasCombo && me.chargeRatioX >= 1) return pad.tap(Button::X);
    // The gesture shares its button with the super, so it is tried only after a ready super has
    // had its turn.
    if (canCancel && moves.hasGesture && now >= nextGesture_) {
        nextGesture_ = now + kGestureInterval;
        return pad.tap(Button::Y);
    }
    // From a crouch the guard is up again at once.
    if (me.isPlatformer && me.attackState == GameObj::S_ATTACK) pad.push(0, -1);
    // Holding begins the charge that the top of this method later lets go; without room a plain
    // blow is thrown even at a boss.
    hasRoom&& wantsCharge(me, foe) ? pad.hold(Button::A) : pad.tap(Button::A);
}
