#include "ai/states.h"
#include "ai/walker.h"
#include "core/common.h"
#include "world/fighter/shared.h"

namespace ai {
namespace {

constexpr float kChaseSlack = 2;
/// What a chaser keeps to for good, once it has seen its target down.
constexpr float kWaryDistance = 1.5f;
constexpr float kLookAhead = 1.5f;
constexpr float kCarryHeight = 2.2f;
/// About as long as a person holds on to a prop before seeing that nobody is left to throw it at.
constexpr int kIdleCarrySteps = 90;

void runAlongX(Player& self, const GameObj& target) {
    const bool isDown = target.state == GameObj::S_FALL || target.state == GameObj::S_FLY;
    if (isDown && every(30, self)) self.targetDist = kWaryDistance;
    self.dirX = sideOf(self.pos.x, target.pos.x);
    self.targetPos.x = target.pos.x - self.dirX * self.targetDist;
    const float left = self.targetPos.x - self.pos.x;
    self.vel.x = std::fabs(left) > kChaseSlack ? sideOf(0, left) * self.walkSpeed : 0;
    self.vel.z = 0;
}

float groundAhead(const Player& self, Vec3 offset) {
    return Common::getGroundHeight(self.pos + self.object().forward() * kLookAhead + offset);
}

bool canClimbTo(const Player& self, const GameObj& target) {
    const float ledge = self.pos.y + 3;
    return std::fabs(target.pos.x - self.pos.x) < 5 && target.pos.y > ledge && groundAhead(self, {0, 5, 2}) > ledge;
}

}  // namespace

bool chase(Player& self, const Profile& profile) {
    if (self.stateFrame == 1) enterRoutine(self, profile.entry);
    if (!hasLiveTarget(self)) return false;
    playWalkClip(self);
    if (!keepPlace(self, profile.manner)) return false;
    runAlongX(self, *self.targetObj);
    if (every(20, self) && canClimbTo(self, *self.targetObj)) {
        self.setState(GameObj::AIDOUBLEJUMP);
        return false;
    }
    const bool atLedge = every(2, self) && groundAhead(self, kUp * 2) < self.pos.y - 2;
    if (atLedge) self.setState(GameObj::AI_SOMERSAULT);
    faceTarget(self);
    return !atLedge;
}

bool carry(Player& self, const Profile& profile) {
    self.doAnim(self.carryAnim);
    self.grav.y = kGravity;
    GameObj* bomb = heldObject(self);
    if (!bomb || bomb->grabberID != self.objectID) {
        self.setState(self.defaultState);
        return false;
    }
    bomb->moveTo(self.pos + kUp * (kCarryHeight * self.object().localScale().y));
    bomb->object().setRotation(self.object().rotation());
    // Once the fight has moved on, it throws the thing away rather than hold it over its head for good.
    self.aiIdleCarrySteps = self.stateFrame == 1 || hasLiveTarget(self) ? 0 : self.aiIdleCarrySteps + 1;
    if (self.aiIdleCarrySteps > kIdleCarrySteps && isOwnedHere(self)) {
        decide(self, GameObj::S_THROW);
        return false;
    }
    return pursue(self, profile);
}

}  // namespace ai
