/*
 * Does the arithmetic for angles, rotations, affine maps and boxes. Angles are degrees at the
 * interface and radians inside. Quat::euler and Quat::eulerAngles share one convention, yaw about
 * y, then pitch about x, then roll about z, each about the axes as already turned. Directions of
 * no length and matrices without an inverse give default values.
 */
#include "platform/math.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

float wrapped(float degrees) {
    if (degrees >= 0 && degrees < 360) return degrees;
    // For -90 the floor is -1, which gives 270. A tiny negative angle can round to exactly 360,
    // which the next line turns into 0.
    const float inRange = degrees - 360 * std::floor(degrees / 360);
    return inRange < 360 ? inRange : 0;
}

/// Rounding must not turn 0 into 359.99997, nor 180 into 179.99998: the game compares angles with both.
float tidyDegrees(float radians) {
    const float degrees = radians * kRadToDeg;
    // 179.99998 is within the tolerance and becomes 180. Adding 0.0f turns a negative zero into a
    // plain one.
    return std::fabs(degrees - std::round(degrees)) < 2e-4f ? std::round(degrees) + 0.0f : degrees;
}

glm::vec3 toGlm(Vec3 v) {
    return {v.x, v.y, v.z};
}

}  // namespace

Vec3 wrapDegrees(Vec3 degrees) {
    return {wrapped(degrees.x), wrapped(degrees.y), wrapped(degrees.z)};
}

Quat Quat::euler(Vec3 degrees) {
    const Vec3 half = degrees * (kDegToRad / 2);
    Quat turn;
    // An axis without a turn is skipped, so three zeros give the default Quat untouched.
    if (half.y != 0) turn = {0, std::sin(half.y), 0, std::cos(half.y)};
    if (half.x != 0) turn = turn * Quat{std::sin(half.x), 0, 0, std::cos(half.x)};
    if (half.z != 0) turn = turn * Quat{0, 0, std::sin(half.z), std::cos(half.z)};
    return turn;
}

Quat Quat::lookingAlong(Vec3 forward, Vec3 up) {
    forward = forward.normalized();
    if (forward == Vec3{}) return {};
    Vec3 right = cross(up, forward).normalized();
    // An up that is parallel to forward gives no right axis. kUp replaces it, or kForward where
    // forward is itself close to vertical.
    if (right == Vec3{}) right = cross(std::fabs(forward.y) < 0.9f ? kUp : kForward, forward).normalized();
    const glm::quat turn = glm::quat_cast(glm::mat3(toGlm(right), toGlm(cross(forward, right)), toGlm(forward)));
    return {turn.x, turn.y, turn.z, turn.w};
}

Vec3 Quat::eulerAngles() const {
    const Affine axes = Affine::of({}, *this, kOne);
    // The horizontal length of the forward axis, never negative, so pitch stays between -90 and 90
    // before wrapping: 30 degrees down reads 30, and 30 degrees up reads 330.
    const float level = std::hypot(axes.z.x, axes.z.z);
    const float pitch = std::atan2(-axes.z.y, level);
    // Looking straight up or down, yaw and roll turn about one axis; yaw takes all of it.
    const bool vertical = level < 1e-4f;
    const float yaw = vertical ? std::atan2(-axes.x.z, axes.x.x) : std::atan2(axes.z.x, axes.z.z);
    const float roll = vertical ? 0 : std::atan2(axes.x.y, axes.y.y);
    return wrapDegrees({tidyDegrees(pitch), tidyDegrees(yaw), tidyDegrees(roll)});
}

Affine Affine::inverse() const {
    // The determinant is zero when the axes lie in one plane, as with a scale of 0 on one of them.
    const float determinant = dot(cross(x, y), z);
    if (std::fabs(determinant) < 1e-20f) return {};
    const Vec3 a = cross(y, z) / determinant, b = cross(z, x) / determinant, c = cross(x, y) / determinant;
    // a, b and c are the rows of the inverse, so they are written across the columns.
    Affine result{{a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z}, {}};
    result.origin = -result.direction(origin);
    return result;
}

bool Bounds::contains(Vec3 point) const {
    return intersects({point, {}});
}

bool Bounds::intersects(const Bounds& other) const {
    const Vec3 gap = abs(center - other.center) - extents - other.extents;
    // Boxes that just touch count: centres 3 apart with extents 1 and 2 leave a gap of 0.
    return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

Bounds Bounds::joined(const Bounds& other) const {
    const glm::vec3 low = glm::min(toGlm(min()), toGlm(other.min())), high = glm::max(toGlm(max()), toGlm(other.max()));
    return between({low.x, low.y, low.z}, {high.x, high.y, high.z});
}

Bounds Bounds::transformed(const Affine& map) const {
    // The result is the upright box around the turned one, so it can grow: extents of 1 turned 45
    // degrees about y reach about 1.41 along x and z.
    return {map.point(center), abs(map.x * extents.x) + abs(map.y * extents.y) + abs(map.z * extents.z)};
}

}  // namespace engine
