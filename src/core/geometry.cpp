/*
 * Works out distances, floor height and turning steps. Each getDist3 reduces to getDist, and
 * turnTo brings both angles into one turn before it chooses a direction. getGroundHeight gives
 * kNoGround when its ray hits nothing.
 */
#include <cmath>

#include "core/common.h"
#include "platform/physics.h"

namespace {

/// The ray starts a little high, so that it finds the floor under feet that rest exactly on it.
constexpr float kRayLift = 0.1f;
constexpr float kRayLength = 1000;

// Corrects by one turn at most, so the input must lie within a turn of the range.
float wrapOnce(float angle) {
    if (angle < 0) angle += Common::kFullTurn;
    if (angle > Common::kFullTurn) angle -= Common::kFullTurn;
    return angle;
}

}  // namespace

float Common::getDist(float distX, float distY) {
    return std::sqrt(distY * distY + distX * distX);
}

float Common::getDist3(const Vec3& vel) {
    return getDist(getDist(vel.x, vel.z), vel.y);
}

float Common::getDist3(const Vec3& pos1, const Vec3& pos2) {
    return getDist3(pos1 - pos2);
}

float Common::getGroundHeight(const Vec3& pos) {
    const auto distance = engine::castRayDown(pos + kUp * kRayLift, kRayLength, layerMask);
    return distance ? pos.y - *distance : kNoGround;
}

float Common::turnTo(float startAngle, float targetAngle, float speed) {
    const float start = wrapOnce(startAngle);
    const float target = wrapOnce(targetAngle);
    const float diff = target - start;
    if (std::abs(diff) * 100 < speed * 100) return target;
    // In degrees, 350 to 10 gives a diff of -340, so the angle rises across the seam; an exact
    // half turn rises too.
    const bool downIsShorter = diff > kHalfTurn || (diff < 0 && diff > -kHalfTurn);
    return downIsShorter ? start - speed : start + speed;
}
