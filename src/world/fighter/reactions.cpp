/*
 * Carries a fighter through what a hit does to it: guarding, flinching, falling, lying and dying.
 * One hurt clip serves them, with fixed poses along it held for the flinch, the flight and the
 * ground. doFall covers both the flight and the time on the ground, and endFrame tells the two
 * apart: 0 until the first touch, then the frame to get up after. Several states push invFrame
 * ahead on each step, so that protection lasts as long as they do.
 */
#include <algorithm>
#include <cmath>

#include "core/common.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "world/corpse.h"
#include "world/fighter/shared.h"
#include "world/spawning.h"
#include "world/tallies.h"

namespace {

using S = ObjectStates;

// The poses along the hurt clip.
constexpr float kSecondFlinchPose = 0.2f;
constexpr float kAirbornePose = 0.5f;
constexpr float kLyingPose = 0.75f;

constexpr int kGuardsUntilInvulnerable = 6;
constexpr int kGuardSteps = 10;
constexpr int kLyingSteps = 30;
constexpr int kSplatSteps = 90;

void brace(Player& f) {
    f.setVelDampX(0.9f);
    f.grav.y = -0.02f;
    // Lifts the block that doFall keeps 30 steps ahead.
    f.blockGrabFrame = 0;
    f.setShake(f.shakeDelay);
}

/// A victim with its back to a wall cannot give way, so its attacker does.
void pushAttackerBack(const Player& f, bool evenProjectiles) {
    GameObj* attacker = f.objAttacker;
    // A victim driven at 0.1 along x moves its attacker by -0.1. Fireballs are pushed back only by
    // a guard, since doBlock alone passes true.
    if (f.vel.x == 0 || !attacker || !attacker->control || (attacker->isFireball && !evenProjectiles)) return;
    // A thrown prop has its controller off, and is left to its flight.
    if (attacker->control->enabled()) attacker->control->move({-f.vel.x, 0, 0});
}

void beginFall(Player& f) {
    // A weapon is lost in the fall only once weaponHP is below zero; at 0 it stays in hand.
    if (f.weaponHP < 0) f.setWeapon2(-1);
    releaseFlanks(f);
    // Replaces ordinary gravity with a slow fall, while a pull of -0.2 or stronger is kept.
    if (f.grav.y > -0.2f) f.grav.y = -0.006f;
    if (f.state == S::S_FALL) {
        f.doAnim(f.hurtAnim);
        f.setAnimTime(f.hurtAnim, Common::Rnd(0.3f));
        f.setShake(f.shakeDelay);
    }
    f.endFrame = 0;
}

void topple(Player& f) {
    // Stuck means less than half the expected way: at a speed of 0.1, a step shorter than 0.05.
    const bool isStuck = std::abs(f.oldPos.x - f.pos.x) < std::abs(f.vel.x * 0.5f);
    if (f.stateFrame < 30 && isStuck) pushAttackerBack(f, false);
    const Animation* clips = f.animation();
    if (clips && clips->normalizedTime(f.animName) > kAirbornePose) f.holdPose(f.hurtAnim, kAirbornePose);
}

void lieOnGround(Player& f) {
    // Taking the larger value keeps a longer protection from being cut short.
    f.invFrame = std::max(f.invFrame, Common::frameCount + (f.isHuman && !f.isPlatformer ? 20 : 5));
    f.face(std::atan2(f.dirX, 0.f));
    f.setVelDampX(0.9f);
    f.fallPoint = f.maxFallPoint;
    f.holdPose(f.hurtAnim, kLyingPose);
    // First touch only: a fall at -0.3 bounces up at 0.06. The bounce may leave the ground, but
    // endFrame is then set, so the next touch neither bounces nor sounds again.
    if (f.endFrame == 0) {
        playTake("fall");
        f.vel.y *= -0.2f;
        f.endFrame = Common::frameCount + kLyingSteps;
    }
    if (Common::frameCount > f.endFrame) {
        f.wakeFrame = Common::frameCount;
        f.setState(f.defaultState);
    }
}

void leaveCorpse(Player& f) {
    Object& model = f.object();
    // A mirrored model has a negative scale, which the corpse must not take over.
    model.setLocalScale(engine::abs(model.localScale()));
    f.objCorpse = cloneIntoStage(f.objDie, model.position(), model.rotation());
    f.objCorpse->setLocalScale(model.localScale());
    if (auto* corpse = f.objCorpse->get<Corpse>()) corpse->vel = f.hurtVel * 30;
}

}  // namespace

void Player::doBlock() {
    if (stateFrame == 1) {
        // The sixth guard in a row, and each one after it, gives 120 steps of invulnerability.
        if (++blockCount >= kGuardsUntilInvulnerable) invFrame = Common::frameCount + 120;
        isBlockReady = true;
        doAnim(crawlAnim, 0);
        // Facing right this is 135 degrees instead of 90, so the guard is turned partly away.
        face(std::atan2(dirX, -1.f));
        brace(*this);
    }
    if (oldPos.x == pos.x) pushAttackerBack(*this, true);
    if (stateFrame > kGuardSteps && isGrounded())
        setState(isHuman && Stick::of(*this).pointsDown() ? S_CRAWL : defaultState);
}

void Player::doHurt() {
    if (stateFrame == 1) {
        // Alternates between poses 0 and 0.2, so that each hit in a series shows.
        animID = (animID + 1) % 2;
        holdPose(hurtAnim, animID * kSecondFlinchPose);
        brace(*this);
    }
    if (oldPos.x == pos.x) pushAttackerBack(*this, false);
    if (stateFrame > hurtTime && isGrounded()) setState(defaultState);
}

void Player::doFall() {
    if (stateFrame == 1) beginFall(*this);
    blockGrabFrame = Common::frameCount + 30;
    if (state == S_FALL) topple(*this);
    if (state == S_FLY) {
        vel.z = 0;
        invFrame = Common::frameCount + 3;
    }
    if (stateFrame > 40) invFrame = Common::frameCount + 5;
    // Comes last so that lieOnGround compares with the invFrame set above.
    if (isGrounded()) lieOnGround(*this);
}

void Player::doSplat() {
    invFrame = Common::frameCount + 10;
    if (stateFrame == 1) holdPose(hurtAnim, kLyingPose);
    if (stateFrame > kSplatSteps) {
        // Without a camera bound the fighter gets up where it lies.
        if (CameraBound::current) moveTo(CameraBound::current->getRndPos());
        setState(defaultState);
    }
}

void Player::doDie() {
    if (stateFrame != 1) return;
    engine::destroy(objPickupCursor.get());
    if (isMyPlayer()) countMyDeath();
    releaseFlanks(*this);
    if (!objDie) return;
    leaveCorpse(*this);
    // Removed only after leaveCorpse has read the model's place, rotation and scale.
    MapManager::removeObject(this);
}
