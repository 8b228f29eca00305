#pragma once

#include <array>
#include <optional>

#include "platform/math.h"

namespace engine {
class Object;
}

namespace engine::physics {

/// A collider in its object's space: a box, or with a radius a sphere, or with `half.y` as well a capsule.
struct Form {
    Vec3 center;
    Quat rotation;
    Vec3 half;
    float radius = 0;

    bool operator==(const Form&) const = default;
};

/// A collider in the world: a box grown by a radius. The box of a round shape is a point or an upright line.
struct Shape {
    Vec3 center;
    std::array<Vec3, 3> axes{kRight, kUp, kForward};
    Vec3 half;
    float radius = 0;

    static Shape of(const Form& form, const Object& owner);

    bool isRound() const { return radius > 0; }
    Vec3 toLocal(Vec3 direction) const {
        return {dot(direction, axes[0]), dot(direction, axes[1]), dot(direction, axes[2])};
    }
    Vec3 toWorld(Vec3 direction) const { return axes[0] * direction.x + axes[1] * direction.y + axes[2] * direction.z; }
    Bounds bounds() const;
};

/// Where a round shape is nearest to an obstacle.
struct Separation {
    /// Negative when they overlap.
    float gap = 0;
    /// Away from the obstacle.
    Vec3 normal;
    /// On the obstacle.
    Vec3 point;
};

struct Hit {
    float distance = 0;
    Vec3 normal, point;
};

Separation separation(const Shape& round, const Shape& obstacle);
/// How far a round shape gets along a unit direction, if the obstacle stops it within `reach`.
std::optional<Hit> sweep(Shape round, Vec3 direction, float reach, const Shape& obstacle);
bool overlap(const Shape& a, const Shape& b);

}  // namespace engine::physics
