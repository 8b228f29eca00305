/*
 * Runs one step of a fighter. Delays and shakes come first and hold up everything else; then the
 * body moves by the velocity left from the step before, and only after that are buttons, stick and
 * ladder read. These set velocity or state, and runState hands over to the method for the current
 * state. stateFrame ties it together: it counts the steps spent in a state, and a state method
 * runs only once it has reached 1.
 */
#include <algorithm>
#include <cmath>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "stages/props/markers.h"
#include "world/fighter/shared.h"
#include "world/spawning.h"
#include "world/teams.h"
#include "world/template_slots.h"

namespace {

using S = ObjectStates;

/// After this many steps a sleeper has settled on the ground and needs no more physics.
constexpr int kSleeperSettleSteps = 60;
// Steps between two checks for a missing owner.
constexpr int kAdoptionInterval = 120;
constexpr int kAfterImageInterval = 7;
// The highest offset from ST_SETWEAPON that still means a weapon to equip.
constexpr int kEquipStates = 20;
constexpr int kAiStates = 1000;

// The charge speeds are step counts: 200 adds 1 / 200 a step and fills the gauge in 200 steps,
// where it stays at 1. The item must be loaded.
void fillGauges(Player& f) {
    f.chargeRatioX = std::min(f.chargeRatioX + 1 / f.item->chargeSpeedX, 1.f);
    f.chargeRatioY = std::min(f.chargeRatioY + 1 / f.item->chargeSpeedY, 1.f);
}

/// An AI fighter whose owner has left is taken over by whoever remains.
void adoptIfOwnerless(Player& f) {
    // Counted from the fighter's own spawn frame, which spreads the checks out: one spawned at
    // frame 50 is checked at 170, 290 and so on.
    if ((Common::frameCount - f.spawnFrame) % kAdoptionInterval != 0) return;
    if (f.ownerID.empty() || !MapManager::objectMap.find(f.ownerID)) f.ownerID = Common::getMyPlayerID();
}

void move(Player& f) {
    f.advance(f.isAttachCamera ? MapManager::scrollVel : Vec3{});
    // Keeps the height of the last ground touched while the fighter is in the air.
    if (f.isGrounded()) f.groundHeight = f.pos.y;
}

// The ID goes up on the first step that finds the box active, so one showing of the box is one
// attack. A box that stays on for five steps raises it once, while areaAttackFrame reaches 5.
void countHitBoxSteps(Player& f) {
    if (!f.areaAttack || !f.areaAttack->activeSelf())
        f.areaAttackFrame = 0;
    else if (f.areaAttackFrame++ == 0)
        ++f.areaAttackID;
}

/// An attack that slides along turns after its target now and then.
void steerByFacing(Player& f) {
    if (f.targetObj && Common::Rnd(100, &f) <= 7) {
        const Vec3 gap = f.targetObj->pos - f.pos;
        // With x before z, a yaw of 0 looks along z and a quarter turn looks to the right.
        f.face(std::atan2(gap.x, gap.z));
        f.dirX = gap.x > 0 ? 1 : -1;
    }
    const float yaw = f.object().eulerAngles().y;
    // A yaw of 90 gives 1 and 270 gives -1. Exactly 0 is neither left nor right, so dirX stays as
    // it was.
    if (yaw > 0) f.dirX = yaw > 180 ? -1 : 1;
    f.vel.x = f.dirX * f.steer.x;
}

bool wantsToClimb(const Player& f) {
    if (!f.objLadder || Common::frameCount <= f.blockLadderFrame) return false;
    // Climbing can start from the default state or a jump, but doesn't break off an attack or a
    // hurt.
    if (f.state != f.defaultState && f.state != S::S_JUMP && f.state != S::S_DOUBLEJUMP) return false;
    const Stick stick = Stick::of(f);
    const float ladderY = f.objLadder->object().position().y;
    return stick.isPushed && ((f.pos.y < ladderY && stick.up() > 0.8f) || (f.pos.y > ladderY && stick.up() < 0.8f));
}

bool reachesRestingPickup(const Player& f) {
    const GameObj* pickup = f.objPickup;
    if (!pickup || f.state == S::S_PICKUP || f.state == S::S_CARRY || pickup->state == S::S_FLY) return false;
    // A pickup without a controller can't be asked for ground contact and counts as resting.
    return !pickup->control || pickup->isGrounded();
}

void showPickupCursor(Player& f) {
    if (!reachesRestingPickup(f)) return engine::destroy(f.objPickupCursor.get());
    if (!f.objPickupCursor) f.objPickupCursor = cloneIntoStage(spawnListTemplate(kSpawnCursor), {});
    if (!f.objPickupCursor) return;
    Vec3 place = f.objPickup->object().position();
    // Puts the cursor just above the bottom of the solid box: 2.1 for a box that starts at 2.
    // Triggers are passed over because they can reach beyond the visible thing; with no solid box
    // the pickup's own height is used.
    for (Component* part : f.objPickup->object().components())
        if (const auto* box = part->as<BoxCollider>(); box && !box->isTrigger) place.y = box->bounds().min().y + 0.1f;
    f.objPickupCursor->setPosition(place);
}

// A speed of 0 keeps the old direction, so a fighter that stops goes on facing the same way.
void followSign(float& direction, float speed) {
    if (speed != 0) direction = speed > 0 ? 1 : -1;
}

// steer holds the speed allowed on each axis, and an axis at 0 keeps its velocity. With steer.x at
// 0.1, a stick pushed fully right gives vel.x = 0.1 and dirX = 1; letting go gives 0 but leaves
// dirX alone.
void steerByStick(Player& f) {
    if (f.steer.x == 0 && f.steer.z == 0) return;
    const Stick stick = Stick::of(f);
    const float across = stick.isPushed ? stick.right() : 0;
    const float away = stick.isPushed ? stick.up() : 0;
    if (f.steer.x != 0) {
        f.vel.x = across * f.steer.x;
        followSign(f.dirX, f.vel.x);
    }
    if (f.steer.y != 0) f.vel.y = away * f.steer.y;
    if (f.steer.z != 0) {
        // A platformer has no depth to walk into, so any drift along z is stopped.
        f.vel.z = f.isPlatformer ? 0 : away * f.steer.z;
        followSign(f.dirZ, f.vel.z);
    }
    if (Common::getDist(f.vel.x, f.vel.z) > 0.01f && !f.lockSteer) f.snapAngle();
}

void runState(Player& f) {
    // AI routines and weapon changes take up whole ranges of numbers, so they are sorted out
    // before the single states.
    if (f.state >= S::AIWALK && f.state < S::AIWALK + kAiStates) return f.doAI();
    // The offset is the weapon's number: ST_SETWEAPON + 3 equips weapon 3.
    if (f.state >= S::ST_SETWEAPON && f.state <= S::ST_SETWEAPON + kEquipStates)
        return f.setWeapon(f.state - S::ST_SETWEAPON);
    // clang-format off
    switch (f.state) {
        case S::S_STAND: return f.doStand();
        case S::S_CRAWL: return f.doCrawl();
        case S::S_CLIMB: return f.doClimb();
        case S::S_WALKTO: return f.doWalk();
        case S::S_CRAWLTO: return f.doCrawlTo();
        case S::S_JUMP: case S::S_DROP: case S::S_DOUBLEJUMP: case S::S_FLYKICKFORWARD: return f.doJump();
        case S::S_ATTACK: return f.doAttack();
        case S::S_LOWATTACK: return f.doLowAttack();
        case S::S_JUMPATTACK: return f.doJumpAttack();
        case S::S_COMBO: return f.doCombo();
        case S::S_AIRCOMBO: return f.doAirCombo();
        case S::S_AIRSUPER: return f.doAirSuper();
        case S::S_SUPER: return f.doSuper();
        case S::S_CHARGE: return f.doCharge();
        case S::S_GESTURE: return f.doGesture();
        case S::S_AIRGESTURE: return f.doAirGesture();
        case S::S_DIE: return f.doDie();
        case S::S_HURT: return f.doHurt();
        case S::S_FALL: case S::S_FLY: return f.doFall();
        case S::S_GRABBED: return f.doGrabbed();
        case S::S_GRAB: return f.doGrab();
        case S::S_TRAIL: return f.doTrail();
        case S::S_BLOCK: return f.doBlock();
        case S::S_SPLAT: return f.doSplat();
        case S::S_REBOUND: return f.doRebound();
        case S::S_PICKUP: return f.doPickup();
        case S::S_CARRY: return f.doCarry();
        case S::S_CARRYTO: return f.doCarryTo();
        case S::S_THROW: return f.doThrow();
        case S::ST_SWORD: return f.doSword();
        case S::ST_POLE: return f.doPole();
        case S::ST_GUN: return f.doGun();
        case S::ST_ROCKET: return f.doRocket();
        case S::ST_DOG: return f.doDog();
        case S::ST_DOGATTACK: return f.doDogAttack();
        case S::ST_BIKE: return f.doBike();
        case S::ST_TANK: return f.doTank();
    }
    // clang-format on
}

/// Facing left mirrors the model, so that its front stays towards the camera.
void mirror(Player& f) {
    // Flips only when the sign doesn't match the facing, so repeated calls change nothing: at a
    // yaw of 270 a scale of 1.1 becomes -1.1 and then stays.
    const Vec3 scale = f.object().localScale();
    const bool facesLeft = f.object().eulerAngles().y >= 180;
    if (facesLeft != (scale.x < 0)) f.object().setLocalScale({-scale.x, scale.y, scale.z});
}

}  // namespace

void Player::onStep() {
    // Returns before stateFrame is counted, as the shake below does, so time held up isn't counted
    // as time in the state.
    if (delayFrame >= 1) return updateDelay();
    if (canFlip && !isAI && !isOtherPlayer) turnAtOnce(*this);
    if (shakeFrame >= 1) {
        ++invFrame;
        return updateShake();
    }
    ++stateFrame;
    // A settled sleeper skips movement and gauges, but its AI still runs, which leaves it a way to
    // wake.
    if (state == AIIDLE && stateFrame > kSleeperSettleSteps) return doAI();

    fillGauges(*this);
    if (isAI) adoptIfOwnerless(*this);
    if (isSpawnTrail && stateFrame % kAfterImageInterval == 0) spawnTrail();
    move(*this);
    countHitBoxSteps(*this);
    if (isHuman && GameUI::freezePlayerFrame > Common::frameCount) {
        // Standing begins when the freeze ends, or the fighter would be left without gravity.
        if (state == S_STAND && stateFrame == 1) {
            // The count starts at 1 again in the next step, which repeats the first step of
            // standing until the freeze is over.
            stateFrame = 0;
            if (item && animation() && !animation()->isPlaying()) doAnim(item->idleAnim);
        }
        return;
    }
    keepInWindow(*this);

    if (!isOtherPlayer && !GameUI::isPaused) sampleButtons(*this);
    // With several peers each one triggers moves for its own player only; otherwise every human
    // fighter here may.
    if (GameUI::isMulti ? isMyPlayer() : isHuman) triggerSpecialMoves(*this);
    if (isAI && steer.x != 0) steerByFacing(*this);
    if (!isAI && wantsToClimb(*this)) setState(S_CLIMB);
    if (isMyPlayer()) showPickupCursor(*this);
    // move has already run, so a velocity set here is first felt in the next step.
    if (isHuman) steerByStick(*this);

    // A state entered earlier in this step has its first step next time.
    if (stateFrame >= 1) runState(*this);
    // Comes last, so that a turn made by the state is mirrored in the same step.
    if (isChar) mirror(*this);
}

void Player::snapAngle() {
    // face takes radians: dirX of 1 gives a quarter turn to the right, and -1 gives 270 degrees,
    // which mirror treats as left.
    face(dirX * kPi * 0.5f);
}
