/*
 * Drives a rider and its mount together through each step of the ride. Thrust follows the mount's
 * heading, and the heading is eased towards targetAngle every few steps, so a turn is ordered by
 * setting targetAngle and takes hold gradually. The rider's endFrame ties the parts together:
 * homeIn arms it once the target has been passed, and steer spends it to turn back.
 */
#include "ai/moves.h"
#include "ai/states.h"
#include "core/common.h"
#include "world/mount.h"

// A rider steers its mount to and fro through its target. `endFrame` is when it next turns round.
namespace ai {
namespace {

// Thrust is the sine of the heading along x and the cosine along z, so this heading drives purely
// towards positive x, and three times it purely towards negative x.
constexpr float kAlongX = kPi / 2;
constexpr int kStraightenStep = 40;
constexpr int kSteerPeriod = 10, kResyncPeriod = 100;
constexpr int kOvershootSteps = 240;
/// The ram is off for the end of each period, so that it can hit the same victim again.
constexpr int kRamPeriod = 100, kRamSteps = 95;

void setOff(Player& rider, Mount& bike) {
    // Already due, so the first steer on a later step aims at the target instead of waiting for a
    // pass.
    rider.endFrame = Common::frameCount;
    rider.fallPoint = 10;
    bike.teamID = rider.teamID;
    bike.damage = rider.baseDamage * 0.7f;
    bike.isInvFall = true;
    bike.fallDamage = 100;
    bike.hurtImpact.x = bike.hurtImpact.y = 0.1f;
    bike.angle = bike.targetAngle = bike.object().eulerAngles().y * kDegToRad;
    bike.vel.x = std::sin(bike.angle) * 0.1f;
}

void steer(Player& rider, Mount& bike) {
    rider.doAnim(rider.rideAnim);
    // Knocked off, it fights on foot.
    rider.defaultState = rider.item->aiList[0];
    if (rider.endFrame > 0 && Common::frameCount > rider.endFrame) {
        rider.endFrame = 0;
        if (const GameObj* target = rider.targetObj; target && target->pos.x != rider.pos.x)
            bike.targetAngle = rider.pos.x < target->pos.x ? kAlongX : 3 * kAlongX;
    }
    bike.face(Common::turnTo(bike.angle, bike.targetAngle, 0.5f));
}

void turnAtEdges(const Player& rider, Mount& bike) {
    const float ground = Common::getGroundHeight(rider.pos + Vec3{rider.dirX * 6, 50, 0});
    if (ground > rider.pos.y + 3 || ground < rider.pos.y - 2) bike.targetAngle = -rider.dirX * kAlongX;
}

void homeIn(Player& rider, Mount& bike, Vec3 offset) {
    // A positive product means the target is still ahead: offset.x -4 with vel.x -0.1 gives 0.4.
    // Only depth is corrected then. Once the target is behind, the countdown starts, and the test
    // for zero keeps it from being restarted.
    if (offset.x * bike.vel.x > 0) {
        if (offset.z != 0) bike.vel.z += sideOf(0, offset.z) * 0.008f;
    } else if (offset.x != 0 && rider.endFrame == 0) {
        rider.endFrame = Common::frameCount + kOvershootSteps;
    }
}

void ram(Player& rider) {
    Object* hitBox = rider.areaAttack;
    if (!hitBox) return;
    // The hit box comes on at step 100, goes off at 195 and is back at 200 under a new
    // areaAttackID.
    if (rider.stateFrame % kRamPeriod == kRamSteps) hitBox->setActive(false);
    if (rider.stateFrame % kRamPeriod != 0) return;
    ++rider.areaAttackID;
    hitBox->setLocalPosition({0, 1, 0.6f});
    hitBox->setLocalScale(kOne);
    hitBox->setLocalRotation({});
    hitBox->setActive(true);
}

}  // namespace

void doRide(Player& self) {
    if (!self.objMount) return decide(self, self.defaultState);
    Mount& bike = *self.objMount;
    if (self.stateFrame == 1) setOff(self, bike);
    if (self.stateFrame == kStraightenStep) {
        self.dirX = sideOf(0, bike.vel.x);
        bike.targetAngle = self.dirX * kAlongX;
    }
    bike.velDamp.x = 0.9f;
    bike.velDamp.z = 0.96f;
    if (every(kSteerPeriod, self)) steer(self, bike);
    if (every(kResyncPeriod, self) && isOwnedHere(self)) {
        bike.sendAction();
        self.sendAction();
    }
    self.object().setLocalPosition({});
    if (bike.vel.x != 0) self.dirX = sideOf(0, bike.vel.x);
    turnAtEdges(self, bike);
    if (self.targetObj) homeIn(self, bike, self.targetObj->pos - self.pos);
    bike.vel.x += std::sin(bike.angle) * 0.018f;
    bike.vel.z += std::cos(bike.angle) * 0.009f;
    ram(self);
}

}  // namespace ai
