/*
 * Walks a fighter about its target and, now and then, lets it choose a move. `fight` runs the
 * profile's step, `walk` by default, which enters the routine on step 1, plays the clip and hands
 * over to `pursue`. There a plan sets an angle, a distance and a speed, steering turns the angle
 * and distance into `targetPos`, and the walk sets the velocity towards it. These values stay on
 * the `Player` between steps, and the code that uses them needs a live target, which `pursue`
 * checks first.
 */
#include "ai/walker.h"

#include "ai/headway.h"
#include "core/common.h"
#include "director/game_ui.h"
#include "platform/graphics.h"
#include "stages/map_manager.h"

namespace ai {
namespace {

// Plans fall on steps 1, 151, 301 and so on of the state, so a fighter back in its routine plans
// at once.
constexpr int kPlanPeriod = 150;
constexpr int kResyncPeriod = 200;
constexpr float kSinkDepth = 10;
constexpr float kClipSpeedPerUnit = 15;
constexpr float kStrideClipSpeed = 0.8f;
/// A fighter that closes in stops this far inside its reach.
constexpr float kReachMargin = 0.5f;
constexpr float kFlankDepth = 0.2f;
/// In radians.
constexpr float kCircleTurn = 3, kSteerTurn = 1;
constexpr int kBackOffSpread = 6;
// The view shortens depth, so fighters stand closer in it and cross it faster.
constexpr float kDepthSquash = 0.8f, kDepthSpeed = 1.3f;

// Measured from +z towards +x: an offset of (4, 0, 0) gives about 1.57.
float bearingToTarget(const Player& self) {
    const Vec3 offset = self.targetObj->pos - self.pos;
    return std::atan2(offset.x, offset.z);
}

float speedAt(const Player& self, float pace) {
    return self.defaultWalkSpeed * GameUI::aiWalkRatio * pace;
}

// {5, 6} gives whole numbers from 5 to 10; with `fractional`, the float overload also gives the
// values between.
float draw(const Distance& distance) {
    return distance.nearest +
           (distance.fractional ? Common::Rnd(float(distance.spread)) : Common::Rnd(distance.spread));
}

// A small `depth` keeps the angle near a quarter turn, so the fighter comes in from the side: 1
// and 0.3 give about 1.28 radians, where the target's own lane would be 1.57. A reach of 2 gives a
// distance of 1.5.
void closeIn(Player& self, float depth, float pace) {
    self.targetAngle = std::atan2(self.dirX, self.dirZ * depth);
    self.targetDist = self.item->aiAttackRange.x - kReachMargin;
    self.walkSpeed = speedAt(self, pace);
}

bool wantsToCloseIn(Player& self, const Closing& closing) {
    if (closing.onlyIfNearest && MapManager::getClosestEnemy(self.targetObj) != &self) return false;
    return rollBelow(closing.chance.value_or(GameUI::aiPersuePercent), self);
}

/// Takes the flank on its own side, else the far one. Holding one already does not stop it, so it keeps changing sides.
void claimFlank(Player& self, GameObj& target) {
    if (!target.enemyLeft && (self.dirX > 0 || target.enemyRight)) {
        target.enemyLeft = &self;
        self.dirX = 1;
    } else if (!target.enemyRight) {
        target.enemyRight = &self;
        self.dirX = -1;
    }
    if (target.enemyLeft.get() == &self || target.enemyRight.get() == &self) closeIn(self, kFlankDepth, 1);
}

// Later choices override earlier ones. Closing in replaces the angle, distance and speed; circling
// then turns whichever angle stands and sets the speed again, this time without the `aiWalkRatio`
// factor.
void makePlan(Player& self, const Plan& plan) {
    self.dirX = sideOf(self.pos.x, self.targetObj->pos.x);
    self.dirZ = sideOf(self.pos.z, self.targetObj->pos.z);
    self.angle = bearingToTarget(self);
    self.targetAngle = self.angle - 1 + Common::Rnd(2.0f, &self);
    self.walkSpeed = speedAt(self, plan.pace);
    self.targetDist = draw(plan.distance);
    if (self.isPlatformer && plan.sideViewDistance) self.targetDist = draw(*plan.sideViewDistance);
    if (plan.strides) self.doAnim(self.walkAnim, kStrideClipSpeed);

    if (wantsToCloseIn(self, plan.closing)) closeIn(self, plan.closing.depth, plan.closing.pace);
    if (rollBelow(plan.circling.chance.value_or(GameUI::aiCirclePercent), self)) {
        self.walkSpeed = self.defaultWalkSpeed * plan.circling.pace;
        self.targetAngle += kCircleTurn;
    }
}

void steer(Player& self, const Manner& manner) {
    const GameObj& target = *self.targetObj;
    if (target.state == GameObj::S_FALL || (manner.backsOffFromThrown && target.state == GameObj::S_FLY))
        self.targetDist = draw({manner.backOff, kBackOffSpread});
    self.angle = Common::turnTo(self.angle, self.targetAngle, kSteerTurn);
    // The angle has already turned by now; a detour holds back only the new `targetPos`.
    if (manner.keepsDetours && self.aiLockWalkFrame >= Common::frameCount) return;
    self.targetPos = target.pos - Vec3{std::sin(self.angle) * self.targetDist, 0,
                                       std::cos(self.angle) * self.targetDist * kDepthSquash};
}

bool hasArrived(const Player& self) {
    const Vec3 left = abs(self.targetPos - self.pos);
    return left.x < self.walkSpeed && left.z < self.walkSpeed;
}

bool isTooFar(const Player& self) {
    const Vec3 gap = abs(self.targetObj->pos - self.pos);
    return gap.y > self.item->aiRemoveRange.y || gap.x > self.item->aiRemoveRange.x;
}

bool decidesNow(const Player& self) {
    // An interval of 0 means that it never decides, and is tested first because `every` divides by
    // it.
    return self.thinkInterval > 0 && every(self.thinkInterval, self) && self.isGrounded() && isDecidedHere(self);
}

}  // namespace

Object* linkOf(const Player& self) {
    return self.objLink.empty() ? nullptr : self.objLink.front().get();
}

GameObj* linkedPropOf(const Player& self) {
    const Object* link = linkOf(self);
    return link ? link->get<GameObj>() : nullptr;
}

void setVisible(Player& self, bool visible) {
    for (MeshRenderer* renderer : self.object().getAllInChildren<MeshRenderer>()) renderer->setEnabled(visible);
}

void enterRoutine(Player& self, const Entry& entry) {
    self.grav.y = kGravity;
    self.isBlockReady = true;
    if (entry.becomesDefault) self.defaultState = self.state;
    // Measured from the spawn height, so entering the routine again sinks the prop no deeper.
    if (GameObj* prop = entry.sinksLink ? linkedPropOf(self) : nullptr)
        prop->moveTo({prop->pos.x, prop->spawnPos.y - kSinkDepth, prop->pos.z});
    if (entry.showsSelf) setVisible(self, true);
    if (entry.extra) entry.extra(self);
}

void playWalkClip(Player& self) {
    self.doAnim(self.walkAnim, Common::getDist3(self.pos, self.oldPos) * kClipSpeedPerUnit);
}

bool keepPlace(Player& self, const Manner& manner) {
    if (manner.leavesWhenFar && isTooFar(self)) {
        // The fighter is gone from the stage after this, so callers must stop their step on false.
        MapManager::removeObject(&self);
        return false;
    }
    if (manner.resyncs && every(kResyncPeriod, self) && isOwnedHere(self)) self.sendAction();
    if (self.isGrounded()) self.vel.y = manner.groundHold;
    return true;
}

void walkToTargetPos(Player& self) {
    // Within one step's walk of the goal the speed is 0, or the fighter would swing to and fro
    // over it: at speed 0.1, a goal 0.05 away is left alone.
    const auto towards = [speed = self.walkSpeed](float from, float to) {
        return to > from + speed ? speed : to < from - speed ? -speed : 0;
    };
    self.vel.x = towards(self.pos.x, self.targetPos.x);
    self.vel.z = towards(self.pos.z, self.targetPos.z) * kDepthSpeed;
}

void faceTarget(Player& self) {
    self.face(bearingToTarget(self));
}

bool pursue(Player& self, const Profile& profile) {
    if (!hasLiveTarget(self)) {
        self.doAIFollow();
        return false;
    }
    const Manner& manner = profile.manner;
    if (!keepPlace(self, manner)) return false;
    if (every(kPlanPeriod, self)) {
        makePlan(self, profile.plan);
        if (manner.claimsFlanks) claimFlank(self, *self.targetObj);
    }
    // Comes after the plan because both fall due on step 1, and this reads the distance and angle
    // just planned.
    if (every(manner.steerPeriod, self)) steer(self, manner);
    if (self.doPlatformAI()) return false;
    walkToTargetPos(self);
    const bool isThere = hasArrived(self);
    watchHeadway(self, !isThere);
    if (manner.slowsOnArrival && isThere) self.walkSpeed = speedAt(self, 1);
    faceTarget(self);
    return true;
}

bool walk(Player& self, const Profile& profile) {
    if (self.stateFrame == 1) enterRoutine(self, profile.entry);
    playWalkClip(self);
    return pursue(self, profile);
}

void fight(Player& self, const Profile& profile, float depthGap) {
    // A step must return true only with a target set, since the lines below dereference it.
    if (!profile.step(self, profile) || !decidesNow(self)) return;
    if (profile.turnsToDecide) self.dirX = sideOf(self.pos.x, self.targetObj->pos.x);
    chooseMove(profile.moves, {self, *self.targetObj, depthGap});
}

}  // namespace ai
