/*
 * Turns a Situation into the numbers and yes-or-no facts that move rules test. The functions only
 * read: offsets run from the fighter to its target, shots are projected in a straight line, and
 * times are compared with the shared frame count. Where there is no shot, the answer is false or
 * kFar, which passes no upper limit.
 */
#include "ai/conditions.h"

#include "core/common.h"
#include "stages/map_manager.h"

namespace ai::measures {
namespace {

constexpr float kLaneDepth = 2;
constexpr float kLevelHeight = 2.5f;
/// A shot further off than this in height or depth will miss.
constexpr float kShotMiss = 2;
constexpr float kCameraLead = 6;
constexpr int kWakeSteps = 2;
constexpr int kRestSteps = 60;

/// From the fighter to where its nearest shot will be.
Vec3 shotOffset(const Situation& s, float stepsAhead) {
    // Needs a shot, so callers test s.shot() first. The fighter is taken to stand still: a shot 4
    // away along x with vel.x -0.5 is 2.5 away after three steps and 1 after six.
    return s.shot()->pos + s.shot()->vel * stepsAhead - s.self.pos;
}

bool isShotAtHeight(const Situation& s) {
    return s.shot() && std::fabs(shotOffset(s, 0).y) < kShotMiss;
}

bool isShotAtDepth(const Situation& s) {
    return s.shot() && std::fabs(shotOffset(s, 0).z) < kShotMiss;
}

}  // namespace

float gapX(const Situation& s) {
    return std::fabs(s.offset.x);
}

float gapY(const Situation& s) {
    return std::fabs(s.offset.y);
}

float gapZ(const Situation& s) {
    return std::fabs(s.offset.z);
}

float rise(const Situation& s) {
    return s.offset.y;
}

float groundDistance(const Situation& s) {
    return Common::getDist(s.offset.x, s.offset.z);
}

float distance(const Situation& s) {
    return Common::getDist3(s.offset);
}

float shotDistance(const Situation& s) {
    return s.shot() ? Common::getDist3(shotOffset(s, 0)) : kFar;
}

float shotGapSoon(const Situation& s) {
    return isShotAtHeight(s) && isShotAtDepth(s) ? std::fabs(shotOffset(s, 3).x) : kFar;
}

float shotGapLater(const Situation& s) {
    return isShotAtDepth(s) ? std::fabs(shotOffset(s, 6).x) : kFar;
}

bool isInReachX(const Situation& s) {
    return gapX(s) < s.item.aiAttackRange.x;
}

bool isInReachZ(const Situation& s) {
    return gapZ(s) < s.item.aiAttackRange.z;
}

bool isInReach(const Situation& s) {
    // The x range serves as the radius of a circle on the ground; aiAttackRange.z plays no part.
    return groundDistance(s) < s.item.aiAttackRange.x;
}

bool isInOtherLane(const Situation& s) {
    return s.depthGap >= kLaneDepth;
}

bool isOnOtherLevel(const Situation& s) {
    return gapY(s) >= kLevelHeight;
}

bool isOutOfLine(const Situation& s) {
    return isInOtherLane(s) || isOnOtherLevel(s);
}

bool isShotIncoming(const Situation& s) {
    // A shot 8 away closing at 1 a step will be 6 off in two steps and 3 in five, so it counts.
    // From 4 away it would be 2 off in two steps, and does not.
    return isShotAtHeight(s) && Common::getDist3(shotOffset(s, 2)) > 2.5f && Common::getDist3(shotOffset(s, 5)) < 5;
}

bool hasJustGotUp(const Situation& s) {
    return Common::frameCount <= s.self.wakeFrame + kWakeSteps;
}

bool hasJustReturned(const Situation& s) {
    return s.self.stateFrame == 1;
}

bool isBehindCamera(const Situation& s) {
    return s.self.pos.x < MapManager::targetCamPos.x - kCameraLead;
}

bool isTargetRested(const Situation& s) {
    // Hit at frame 100, the target counts as rested from frame 161.
    return Common::frameCount > s.target.hurtFrame + kRestSteps;
}

bool isSuperCharged(const Situation& s) {
    return Common::frameCount > s.self.aiSuperFrame;
}

bool hasSuper(const Situation& s) {
    return s.item.hasSuper;
}

bool hasAirCombo(const Situation& s) {
    return s.item.hasAirCombo;
}

bool hasGrab(const Situation& s) {
    return !s.item.aiGrabAnim.empty();
}

}  // namespace ai::measures
