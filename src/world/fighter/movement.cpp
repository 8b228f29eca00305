/*
 * Runs the fighter's standing, crawling, jumping and climbing, one step per call. Setup happens
 * when stateFrame is 1; after that the buttons may hand over to another state, and what is left of
 * the step handles motion, clip and the report to other peers. Most handovers return at once, so
 * the order of the tests is the priority of the moves. doWalk and doCrawlTo only show a fighter
 * moved by another peer. The height noted on the ground serves the air moves in input.cpp.
 */
#include <algorithm>
#include <cmath>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "stages/props/markers.h"
#include "world/fighter/shared.h"
#include "world/spawning.h"
#include "world/template_slots.h"

namespace {

using S = ObjectStates;

constexpr float kWalkGravity = -0.015f;
/// The moment of the walk clip that serves as the standing pose.
constexpr float kStandingSeconds = 0.2f;
constexpr float kJumpBoxHeight = 0.8f;
constexpr int kFlyKickStep = 18;
// A double jump begins with the flip clip, and doJump changes to the jump clip at this step.
constexpr int kFlipSteps = 35;

void setSteering(Player& f, float across, float inDepth) {
    f.steer.x = f.walkSpeed * across;
    f.steer.z = f.walkSpeed * inDepth;
}

void settleOnFeet(Player& f, bool isCrawl) {
    f.grav.y = kWalkGravity;
    // Guards only add up towards the invulnerability in doBlock while the fighter does not stand
    // or crawl in between.
    f.blockCount = 0;
    f.sendWalkTime = 0;
    f.isCrawl = isCrawl;
}

void beginStanding(Player& f) {
    settleOnFeet(f, false);
    // These two walk with their chains; everyone else runs.
    if (f.name() != "charbrock" && f.name() != "chardamien") f.walkAnim = "charjimothyrun";
    if (Object* ownWeapon = f.object().find("body/rightarm/rightelbow/weapon"))
        ownWeapon->setActive(f.attackState == S::S_ATTACK);
    auto& fighters = GameUI::playerList;
    // Standing is entered again and again, so the search keeps a fighter from being listed twice.
    if (std::find(fighters.begin(), fighters.end(), &f) == fighters.end()) fighters.push_back(&f);
}

bool mayAttack() {
    return Common::frameCount > GameUI::blockAttackFrame;
}

// Needs a non-null objPickup, which doStand checks. The ID is copied first because the pointer is
// cleared before the grab is sent.
void claimPickup(Player& f) {
    f.grabbedID = f.objPickup->objectID;
    f.objPickup = nullptr;
    f.setState(S::S_PICKUP);
    Common::sendGrab(&f, f.grabbedID);
}

void swing(Player& f, int state) {
    playTake("swoosh");
    decide(f, state);
}

// The speed is set after setState, so that nothing done on entering the state can override it.
void takeOff(Player& f, int state, float speed) {
    f.setState(state);
    f.vel.y = speed;
    f.sendAction();
}

void jump(Player& f, int state, float speed) {
    playTake("jump");
    takeOff(f, state, speed);
}

/// One who only drops keeps the heading it has.
float heading(const Player& f) {
    // The angle is in radians from the z axis: moving along +x gives half pi, the 90 degrees of a
    // fighter facing right.
    return f.vel.x != 0 || f.vel.z != 0 ? std::atan2(f.vel.x, f.vel.z) : f.object().eulerAngles().y * kDegToRad;
}

// holdPose takes a fraction of the clip, so 0.2 seconds of a 0.8 second clip is 0.25. With no clip
// or no length it holds the start, which avoids dividing by zero.
void holdStandingPose(Player& f) {
    const float length = f.animation() ? f.animation()->length(f.walkAnim) : 0;
    f.holdPose(f.walkAnim, length > 0 ? kStandingSeconds / length : 0);
}

void stopClips(Player& f) {
    if (Animation* clips = f.animation()) clips->stop();
}

/// How another peer's fighter is shown between two of its walk updates.
void glide(Player& f, const std::string& anim) {
    if (f.stateFrame == 1) {
        f.doAnim(anim);
        // Without gravity the fighter does not sink between two updates.
        f.grav = {};
        f.angle = f.object().eulerAngles().y * kDegToRad;
    } else if (f.vel.length() < 0.01f) {
        f.vel = {};
        stopClips(f);
    }
}

void beginJump(Player& f) {
    tuckBody(f, kJumpBoxHeight);
    f.grav.y = f.item->jumpGravY;
    // Only a player on this peer steers in the air; the AI and other peers' fighters keep the
    // steering they have.
    if (!f.isAI && !f.isOtherPlayer) setSteering(f, 0.9f, 0.8f);
    // The flying kick goes at a fixed speed in the facing direction, with sideways steering off.
    if (f.state == S::S_FLYKICKFORWARD) {
        f.steer.x = 0;
        f.vel.x = f.dirX * f.walkSpeed * 0.9f;
        f.vel.y = 0.2f;
    }
    if (f.state == S::S_DOUBLEJUMP)
        f.doAnim(f.flipAnim);
    else
        f.doAnim(f.jumpAnim, 0);
    // Noted last, so that it includes the speed the flying kick has just been given.
    f.sentVel = f.vel;
}

void kickInAir(Player& f) {
    playTake("swoosh");
    // Kept across setState so that the kick carries on along the arc of the jump.
    const Vec3 flight = f.vel;
    f.setState(S::S_JUMPATTACK);
    f.vel = flight;
    f.sendAction();
}

void land(Player& f) {
    if (f.isHuman) {
        playTake("land");
        cloneIntoStage(fxTemplate(kFxDust), f.pos, f.object().rotation());
    }
    f.setState(f.defaultState);
}

// The counterpart of leaving at the bottom: doClimb steps half a unit towards -z there, and this
// goes half a unit towards +z. The position is read back after the move, so pos matches where the
// model really ended up.
void stepOverTheTop(Player& f) {
    f.moveBy({0, 0, 0.5f});
    f.pos = f.object().position();
    f.setState(f.defaultState);
}

void playArmedClip(Player& f, const GameObj::OptionalText& anim) {
    if (f.stateFrame == 1 && anim) f.doAnim(*anim);
}

}  // namespace

// On one step crouching beats a pickup, a pickup beats an attack, and an attack beats a jump. A
// pickup is not held back by blockAttackFrame, while an attack is.
void Player::doStand() {
    if (stateFrame == 1) beginStanding(*this);
    prevGroundHeight = pos.y;
    setSteering(*this, 1, 1.4f);

    if (isPlatformer && Stick::of(*this).pointsDown()) return setState(S_CRAWL);
    if (kPressA == 1 && objPickup && objPickup->state == ST_PICKUPWEAPON) return claimPickup(*this);
    if (kPressA == 1 && mayAttack()) {
        snapAngle();
        return swing(*this, attackState);
    }
    if (kPressB == 1) return jump(*this, S_JUMP, item->jumpVelY);

    // Stops gravity from building up on the floor, and keeps the speed test below to walking
    // alone.
    if (isGrounded()) vel.y = 0;
    // With a walkSpeed of 0.1 the walk clip plays above 0.05; slower than that, the standing pose
    // is held.
    if (vel.length() > walkSpeed * 0.5f) {
        face(heading(*this));
        doAnim(walkAnim);
    } else if (stateFrame > 1) {
        holdStandingPose(*this);
    }
    if (isPlatformer) angle = dirX * kPi * 0.5f;
    reportWalk(*this, S_WALKTO);
}

void Player::doCrawl() {
    if (stateFrame == 1) {
        settleOnFeet(*this, true);
        doAnim(crawlAnim);
    }
    prevGroundHeight = pos.y;
    setSteering(*this, 0.6f, 0.8f);

    if (!Stick::of(*this).pointsDown()) return setState(S_STAND);
    if (kPressA == 1 && mayAttack()) return swing(*this, S_LOWATTACK);
    if (kPressB == 1) return jump(*this, S_JUMP, item->jumpVelY);

    if (isGrounded()) vel.y = 0;
    if (vel.length() > walkSpeed * 0.1f) {
        angle = heading(*this);
        setAnimSpeed(crawlAnim, 1);
    } else if (stateFrame > 1) {
        // Speed 0 freezes the crawl clip where it is, so the fighter stays low and moves on from
        // the same pose.
        setAnimSpeed(crawlAnim, 0);
    }
    face(isPlatformer ? dirX * kPi * 0.5f : angle);
    reportWalk(*this, S_CRAWLTO);
}

void Player::doWalk() {
    glide(*this, walkAnim);
}

void Player::doCrawlTo() {
    glide(*this, crawlAnim);
}

// Serves the jump, the double jump, the drop and the flying kick, told apart by state.
void Player::doJump() {
    if (stateFrame == 1) beginJump(*this);
    if (stateFrame == kFlipSteps) doAnim(jumpAnim, 0);
    if (state == S_FLYKICKFORWARD) {
        if (stateFrame == kFlyKickStep) doAnim(jumpAnim, 0.8f);
    } else if (isHuman) {
        // Only S_JUMP allows this, so there is no third jump.
        if (kPressB == 1 && state == S_JUMP) return jump(*this, S_DOUBLEJUMP, 0.2f);
        if (kPressA == 1 && state != S_DROP) return kickInAir(*this);
    }
    // On the first step the feet may still touch the floor, which would end the jump at once.
    if (stateFrame > 1 && isGrounded()) land(*this);
    if (state != S_FLYKICKFORWARD) reportWalk(*this, state, 0.1f);
}

void Player::doJumpAttack() {
    if (stateFrame == 1) {
        tuckBody(*this, kJumpBoxHeight);
        grav.y = -0.009f;
        setSteering(*this, 0.9f, 0.8f);
        doAnim(jumpAnim);
    }
    // Keeps the kick going for at least ten steps, even close to the ground.
    if (stateFrame > 10 && isGrounded()) setState(defaultState);
}

void Player::doClimb() {
    const Object* ladder = objLadder ? &objLadder->object() : nullptr;
    if (stateFrame == 1) {
        canFlip = false;
        lockSteer = true;
        // Raised to the ladder's foot, a fighter who grabs it from slightly below is not taken for
        // one who has climbed off the bottom.
        if (ladder) pos.y = std::max(pos.y, ladder->position().y);
    }
    steer = {walkSpeed * 0.7f, walkSpeed * 0.7f, 0};

    if (ladder) {
        const Vec3 foot = ladder->position();
        const bool isOffTheBottom = pos.y < foot.y;
        object().setRotation(ladder->rotation());
        // Depth is locked to the ladder. Below its foot the fighter is put half a unit in front,
        // so a ladder at z 3 leaves it at 2.5.
        moveTo({pos.x, pos.y, isOffTheBottom ? foot.z - 0.5f : foot.z});
        if (isOffTheBottom) return setState(defaultState);
    } else {
        stepOverTheTop(*this);
    }
    if (kPressB == 1) {
        objLadder = nullptr;
        return takeOff(*this, S_JUMP, 0.18f);
    }

    if (vel.length() > 0.01f)
        doAnim(climbAnim);
    else if (stateFrame > 1)
        stopClips(*this);
    reportWalk(*this, S_CLIMB);
}

void Player::doRebound() {
    playArmedClip(*this, reboundAnim);
    // Used up by one rebound, so the next plays no clip unless a new one is set; the landing and
    // launch clips are kept.
    if (stateFrame == 1) reboundAnim.reset();
}

void Player::doLand() {
    playArmedClip(*this, landAnim);
}

void Player::doLaunch() {
    playArmedClip(*this, launchAnim);
}
