/*
 * Plain value types for vectors, rotations, affine maps, boxes, colours and screen rectangles,
 * with no shared state. A rotation is held as a Quat, and Affine::of joins it with a scale and a
 * position into three axes and an origin. Maps and rotations chain by multiplication, with the
 * right-hand one applied first. Callers keep quaternions at length 1, since the operators shown
 * inline do not normalize them.
 */
#pragma once

#include <algorithm>
#include <cmath>

// Space is left-handed: x right, y up, z away from the camera. Angles of rotations are degrees.
namespace engine {

constexpr float kPi = 3.1415927f;
// The standard trigonometric functions take radians, so degrees are multiplied by this first: 90
// becomes about 1.5708.
constexpr float kDegToRad = kPi / 180;
constexpr float kRadToDeg = 180 / kPi;

struct Vec2 {
    float x = 0, y = 0;

    // Exact comparison with no tolerance, so values that differ only by rounding are unequal, and
    // a NaN is unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator*(float f) const { return {x * f, y * f}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    /// Component by component.
    constexpr Vec3 operator*(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr Vec3 operator*(float f) const { return {x * f, y * f, z * f}; }
    // Dividing by 0 is not caught and gives infinities or NaNs; normalized() tests the length
    // first for that reason.
    constexpr Vec3 operator/(float f) const { return {x / f, y / f, z / f}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(Vec3 o) { return *this = *this * o; }
    constexpr Vec3& operator*=(float f) { return *this = *this * f; }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    /// Zero for a vector too short to have a direction.
    Vec3 normalized() const { return length() > 1e-5f ? *this / length() : Vec3{}; }
};

constexpr Vec3 kOne{1, 1, 1};
constexpr Vec3 kRight{1, 0, 0};
constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kForward{0, 0, 1};

constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order of the operands sets the sign: cross(kRight, kUp) is kForward, and cross(kUp, kRight)
// is its opposite.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
/// Each axis on its own between `low` and `high`.
constexpr Vec3 clamp(Vec3 v, Vec3 low, Vec3 high) {
    // On each axis low must not exceed high, as std::clamp has no defined result otherwise.
    return {std::clamp(v.x, low.x, high.x), std::clamp(v.y, low.y, high.y), std::clamp(v.z, low.z, high.z)};
}

// The default is the identity, which turns nothing.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    /// Applied z, then x, then y.
    static Quat euler(Vec3 degrees);
    static Quat lookingAlong(Vec3 forward, Vec3 up = kUp);

    /// Each angle in [0, 360).
    Vec3 eulerAngles() const;
    // The conjugate, which undoes the rotation only when the quaternion has length 1.
    constexpr Quat inverse() const { return {-x, -y, -z, w}; }

    constexpr bool operator==(const Quat&) const = default;
    // The product turns by `o` first and then by this one, so (a * b) * v equals a * (b * v) up to
    // rounding. Swapping the operands generally gives another rotation.
    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates without building a matrix. For 90 degrees about y, y and w are about 0.707; kForward
    // gives `twice` = (1.414, 0, 0), and the sum (0, 0, 1) + (1, 0, 0) + (0, 0, -1) is kRight.
    constexpr Vec3 operator*(Vec3 v) const {
        const Vec3 axis{x, y, z};
        const Vec3 twice = cross(axis, v) * 2;
        return v + twice * w + cross(axis, twice);
    }
};

/// Brings each angle into [0, 360).
Vec3 wrapDegrees(Vec3 degrees);

/// An affine map: where the three axes and the origin go.
struct Affine {
    Vec3 x = kRight, y = kUp, z = kForward, origin;

    // A point is scaled, then turned, then moved. With no rotation, an x scale of 2 and position
    // (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0).
    static constexpr Affine of(Vec3 position, Quat rotation, Vec3 scale) {
        return {rotation * kRight * scale.x, rotation * kUp * scale.y, rotation * kForward * scale.z, position};
    }

    // Leaves out the origin, so it suits offsets between points; positions need point().
    constexpr Vec3 direction(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr Vec3 point(Vec3 v) const { return direction(v) + origin; }
    // Applies `o` first. Its axes are offsets and go through direction(), while its origin is a
    // position and goes through point().
    constexpr Affine operator*(const Affine& o) const {
        return {direction(o.x), direction(o.y), direction(o.z), point(o.origin)};
    }
    // The sign of the determinant. A scale of (-1, 1, 1) gives -1 and mirrors; two negative axes
    // cancel out, and a flattened map gives 0, which does not count.
    constexpr bool mirrors() const { return dot(cross(x, y), z) < 0; }
    /// The identity for a map that flattens space.
    Affine inverse() const;
};

/// An axis-aligned box.
struct Bounds {
    // The extents are half the size: between (0, 0, 0) and (4, 2, 2) the center is (2, 1, 1) and
    // the extents are (2, 1, 1).
    Vec3 center, extents;

    static constexpr Bounds between(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    constexpr Vec3 size() const { return extents * 2; }
    bool contains(Vec3 point) const;
    bool intersects(const Bounds& other) const;
    Bounds joined(const Bounds& other) const;
    Bounds transformed(const Affine& map) const;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    // Multiplies alpha as well and does not clamp, so channels above 1 stay above 1.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

/// Screen pixels from the top-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const Rect&) const = default;
    // The left and top edges belong to the rectangle, the right and bottom ones do not. Of two
    // rectangles that meet at x = 10, only the right one contains that x, and one without width
    // contains nothing.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

}  // namespace engine
