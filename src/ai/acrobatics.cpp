/*
 * Drives the computer fighter's jumps, flips, rolls, air moves and grabs, one function per kind of
 * move. Each reads `stateFrame`: step 1 sets up the motion or clip, and later steps time the kick,
 * the flip or the change of state. Steps are compared for equality, so a skipped one would lose
 * its action. Apart from the roll and the grab, the moves end on landing.
 */
#include "ai/situation.h"
#include "ai/states.h"
#include "core/common.h"
#include "director/game_ui.h"
#include "world/fighter/shared.h"

namespace ai {
namespace {

constexpr float kTuckedCenter = 0.8f;
constexpr float kForwardSpeed = 0.07f;
constexpr float kFlightGravity = -0.009f;
/// The kick comes out when the target is level with where the jumper will be this many steps on.
constexpr float kKickLead = 7;
// If the target never comes near, the held clip is released at this step anyway.
constexpr int kLatestKick = 30, kLatestDoubleJumpKick = 60;
constexpr int kRollSteps = 30;
constexpr float kRollSpeed = 0.16f;
constexpr int kAirMoveStep = 10;

// Leaves `vel.x` alone, so sideways speed from before carries on unless the caller sets it.
void launch(Player& self, float speed, float gravity) {
    self.vel.y = speed;
    self.grav.y = gravity;
}

void holdJumpPose(Player& self) {
    self.doAnim(self.jumpAnim, 0);
}

void releaseClip(Player& self) {
    self.setAnimSpeed(self.animName, 1);
}

// Step 1 is left out because the fighter may still be on the ground it jumps from, which would end
// the move at once.
void returnOnLanding(Player& self) {
    if (self.stateFrame >= 2 && self.isGrounded()) self.setState(self.defaultState);
}

// `height` shifts the level compared: rising at 0.1, `doJump` passes 0.7, so with tolerance 1 the
// target may be from 0.3 below to 1.7 above.
bool isTargetNear(const Player& self, float reach, float height, float tolerance) {
    return self.targetObj && Common::getDist3(self.targetObj->pos, self.pos) < reach &&
           std::fabs(self.targetObj->pos.y - (self.pos.y + height)) < tolerance;
}

void takeOff(Player& self) {
    // Speeds grow with the ratio and gravity with its square: the same arc, flown faster.
    const float ratio = GameUI::aiJumpSpeedRatio;
    tuckBody(self, kTuckedCenter);
    self.invFrame = Common::frameCount + 3;
    self.dirX = sideOf(self.object().eulerAngles().y, 180);
    if (self.state == GameObj::AI_SHORTJUMP) {
        self.vel = self.object().forward() * 0.09f * ratio;
        // Follows the line that replaces all of `vel`, which would wipe the lift. At ratio 2 the
        // speed is 0.4 and gravity -0.048: the peak stays near 1.67, reached in half the time.
        launch(self, 0.2f * ratio, -0.012f * ratio * ratio);
    } else {
        if (self.state == GameObj::AIJUMPFORWARD) self.vel.x = self.dirX * kForwardSpeed * ratio;
        launch(self, self.item->jumpVelY * ratio, self.item->jumpGravY * ratio * ratio);
    }
    holdJumpPose(self);
}

// Any state without a case here ends in the air super.
int actionOfAirMove(int state) {
    switch (state) {
        case GameObj::AI_AIRCOMBO: return GameObj::S_AIRCOMBO;
        case GameObj::AI_AIRGESTURE: return GameObj::S_AIRGESTURE;
        default: return GameObj::S_AIRSUPER;
    }
}

}  // namespace

void doJump(Player& self) {
    const Item& item = *self.item;
    if (self.stateFrame == 1) takeOff(self);
    const bool canKick =
        self.stateFrame > item.flyKickFrame && isTargetNear(self, item.aiAttackRange.x, self.vel.y * kKickLead, 1);
    if (canKick || self.stateFrame == kLatestKick) releaseClip(self);
    returnOnLanding(self);
}

void doDoubleJump(Player& self) {
    const bool forward = self.state == GameObj::AI_DOUBLEJUMPFORWARD;
    const int flipStep = forward ? 12 : 16;
    if (self.stateFrame == 1) {
        tuckBody(self, kTuckedCenter);
        launch(self, self.item->jumpVelY, self.item->jumpGravY);
        if (forward) self.vel.x = self.dirX * kForwardSpeed;
        holdJumpPose(self);
    }
    if (self.stateFrame == flipStep) {
        // Replaces the vertical speed rather than adding to it, so the second lift is the same
        // whether the fighter is rising or falling.
        self.vel.y = 0.22f;
        self.doAnim(self.flipAnim);
    }
    if (self.stateFrame == kLatestDoubleJumpKick) releaseClip(self);
    if (self.stateFrame > flipStep && isTargetNear(self, 4, self.item->jumpAttackOffsetY, 2)) {
        // The check keeps the clip from restarting on each step near the target. The switch comes
        // first because `releaseClip` acts on the current clip.
        if (self.animName != self.jumpAnim) self.doAnim(self.jumpAnim);
        releaseClip(self);
    }
    returnOnLanding(self);
}

void doSomersault(Player& self) {
    if (self.stateFrame == 1) {
        tuckBody(self, kTuckedCenter);
        launch(self, 0.2f, kFlightGravity);
        self.vel.x = self.dirX * 0.14f;
        self.doAnim(self.flipAnim);
    }
    returnOnLanding(self);
}

void doRoll(Player& self) {
    if (self.stateFrame == 1) {
        self.doAnim(self.flipAnim);
        launch(self, 0, 0);
        // A fighter already moving keeps its speed; only a still one gets the roll's own.
        if (self.vel.x == 0) self.vel.x = self.dirX * kRollSpeed;
    }
    // Renewed each step, so it stays two frames ahead until the roll ends.
    self.invFrame = Common::frameCount + 2;
    if (self.stateFrame > kRollSteps) self.setState(self.defaultState);
}

// A fighter that lands before step 10 goes back to its default state and the move never comes out.
void doAirMove(Player& self) {
    if (self.stateFrame == 1) {
        launch(self, 0.3f, kFlightGravity);
        holdJumpPose(self);
    }
    if (self.stateFrame == kAirMoveStep) self.setState(actionOfAirMove(self.state));
    returnOnLanding(self);
}

// The clip must carry the event that ends the state, as there is no step limit or landing check
// here.
void doGrab(Player& self) {
    // The clip's events arm the grab and end the state.
    if (self.stateFrame == 1) self.doAnim(self.item->aiGrabAnim);
}

}  // namespace ai
