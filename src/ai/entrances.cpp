/*
 * Plays scripted arrivals, timed by stateFrame, until the fighter is switched to its next state.
 * Some steps trigger a single action, while poses, invFrame and moving props are renewed on each
 * call. The carrier or door tied to a fighter is looked up afresh every step and may be absent, in
 * which case the fighter goes through its part without it.
 */
#include "ai/states.h"
#include "ai/walker.h"
#include "core/common.h"
#include "director/game_ui.h"

namespace ai {
namespace {

constexpr float kWalkInPace = 1.5f;
constexpr int kShortestWalkIn = 11;

constexpr int kEagleAppears = 100, kEagleStops = 480, kEagleFights = 501;
constexpr float kEagleDescent = 0.025f;

constexpr int kSmithDoorSteps = 64, kSmithStepsOut = 80, kSmithFights = 201;
constexpr float kSmithDoorTurn = 2;

void strideForward(Player& self) {
    self.vel = self.object().forward() * self.walkSpeed * kWalkInPace;
}

void holdEaglePose(Player& self) {
    self.invFrame = Common::frameCount + 10;
    self.object().setEulerAngles({0, 210, 0});
}

void showEagle(Player& self, GameObj* carrier) {
    self.isIdle = false;
    if (carrier) carrier->pos.y = carrier->spawnPos.y;
    if (Object* link = linkOf(self)) link->setActive(true);
    setVisible(self, true);
    Common::PlayForcedSound("chareagleintro");
}

void rideDown(Player& self, GameObj& carrier) {
    // Runs on steps 101 to 479, so the carrier sinks 379 times 0.025, about 9.5 units, from the
    // spawn height that showEagle put it back to.
    carrier.pos.y -= kEagleDescent;
    self.pos.y = carrier.pos.y;
    self.pos.z = carrier.pos.z;
}

void startEagleFight(Player& self) {
    self.isPlatformer = true;
    self.pos = self.spawnPos;
    if (self.isBoss) GameUI::setBoss(&self, self.nickName);
    self.setState(self.defaultState);
}

void swingDoor(Player& self, Object& door) {
    // The door turns from where it stands by 2 degrees a step, 128 over the 64 steps; outside them
    // its angles are written back unchanged.
    self.euler = door.eulerAngles();
    // A sleeper that wakes into the entrance runs a step 0 as well.
    if (self.stateFrame >= 1 && self.stateFrame <= kSmithDoorSteps) self.euler.y -= kSmithDoorTurn;
    door.setEulerAngles(self.euler);
}

}  // namespace

void doRumbleEntrance(Player& self) {
    if (self.stateFrame == 1) {
        self.doAnim(self.walkAnim, kWalkInPace);
        self.grav.y = kGravity;
        strideForward(self);
    }
    self.invFrame = Common::frameCount + 30;
    const bool blocked = Common::getDist3(self.oldPos, self.pos) < 0.01f;
    // Standing still is read as having met an obstacle, but only from step 11, so that a slow
    // start does not set off the jump.
    if (blocked && self.stateFrame >= kShortestWalkIn) {
        self.setState(GameObj::AI_DOUBLEJUMPFORWARD);
        strideForward(self);
    }
}

void doEagleWait(Player& self) {
    holdEaglePose(self);
    if (self.objLink.empty()) return self.setState(GameObj::AI_EAGLE);
    self.isIdle = true;
    if (Object* link = linkOf(self)) link->setActive(false);
    setVisible(self, false);
}

void doEagleEntrance(Player& self) {
    GameObj* carrier = linkedPropOf(self);
    holdEaglePose(self);
    if (self.stateFrame == kEagleAppears) showEagle(self, carrier);
    if (carrier && self.stateFrame > kEagleAppears && self.stateFrame < kEagleStops) rideDown(self, *carrier);
    if (self.stateFrame >= kEagleFights) startEagleFight(self);
    // Comes last so that it takes in both the ride down and the return to spawnPos when the fight
    // starts.
    self.moveTo(self.pos);
    if (carrier) carrier->moveTo(carrier->pos);
}

void doSmithEntrance(Player& self) {
    if (self.stateFrame == 1 && self.isEnemy) GameUI::setBoss(&self, self.nickName);
    if (Object* door = linkOf(self)) swingDoor(self, *door);
    if (self.stateFrame == kSmithStepsOut) {
        self.object().setEulerAngles({0, 150, 0});
        self.doAnim(self.walkAnim, 0.5f);
        self.vel.x = -0.003f;
        self.vel.z = -0.03f;
    }
    if (self.stateFrame >= kSmithFights) self.setState(self.defaultState);
}

}  // namespace ai
