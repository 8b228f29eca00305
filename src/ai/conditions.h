#pragma once

#include "ai/move_rule.h"

// The words in which move lists say when a move applies.
namespace ai {

namespace measures {
float gapX(const Situation&);
float gapY(const Situation&);
float gapZ(const Situation&);
float rise(const Situation&);
float groundDistance(const Situation&);
float distance(const Situation&);
float shotDistance(const Situation&);
float shotGapSoon(const Situation&);
float shotGapLater(const Situation&);

bool isInReachX(const Situation&);
bool isInReachZ(const Situation&);
bool isInReach(const Situation&);
bool isInOtherLane(const Situation&);
bool isOnOtherLevel(const Situation&);
bool isOutOfLine(const Situation&);
bool isShotIncoming(const Situation&);
bool hasJustGotUp(const Situation&);
bool hasJustReturned(const Situation&);
bool isBehindCamera(const Situation&);
bool isTargetRested(const Situation&);
bool isSuperCharged(const Situation&);
bool hasSuper(const Situation&);
bool hasAirCombo(const Situation&);
bool hasGrab(const Situation&);
}  // namespace measures

// To the target, along one axis.
constexpr Measure gapX{measures::gapX}, gapY{measures::gapY}, gapZ{measures::gapZ};
/// How far the target is above the fighter.
constexpr Measure rise{measures::rise};
constexpr Measure groundDistance{measures::groundDistance};
constexpr Measure distance{measures::distance};

// To the nearest hostile projectile; without one they are below nothing.
constexpr Measure shotDistance{measures::shotDistance};
/// Along x three steps from now, for a shot at the fighter's height and depth.
constexpr Measure shotGapSoon{measures::shotGapSoon};
/// Along x six steps from now, for a shot at the fighter's depth.
constexpr Measure shotGapLater{measures::shotGapLater};

constexpr Condition closerThan(float limit) {
    return below(groundDistance, limit);
}
constexpr Condition between(float low, float high) {
    return between(groundDistance, low, high);
}
constexpr Condition window(float x, float z) {
    return below(gapX, x) & below(gapZ, z);
}
constexpr Condition window(float fromX, float toX, float z) {
    return between(gapX, fromX, toX) & below(gapZ, z);
}
constexpr Condition atHeight(float height, float tolerance) {
    return between(rise, height - tolerance, height + tolerance);
}

// The character's own attack range: along x, along x and z, and over the ground.
constexpr Condition inReachX = fact<measures::isInReachX>;
constexpr Condition inAttackWindow = inReachX & fact<measures::isInReachZ>;
constexpr Condition inReach = fact<measures::isInReach>;

constexpr Condition inOtherLane = fact<measures::isInOtherLane>;
constexpr Condition onOtherLevel = fact<measures::isOnOtherLevel>;
/// Either of the two above.
constexpr Condition outOfLine = fact<measures::isOutOfLine>;

/// Still out of reach in two steps, but near in five.
constexpr Condition shotIncoming = fact<measures::isShotIncoming>;
constexpr Condition justGotUp = fact<measures::hasJustGotUp>;
/// The first step back from any action.
constexpr Condition justReturned = fact<measures::hasJustReturned>;
constexpr Condition behindCamera = fact<measures::isBehindCamera>;
/// The target has not been hit for a second.
constexpr Condition targetRested = fact<measures::isTargetRested>;

constexpr Condition hasSuper = fact<measures::hasSuper>;
constexpr Condition superReady = hasSuper & fact<measures::isSuperCharged>;
constexpr Condition hasAirCombo = fact<measures::hasAirCombo>;
constexpr Condition hasGrab = fact<measures::hasGrab>;

}  // namespace ai
