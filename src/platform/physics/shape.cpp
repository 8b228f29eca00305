#include "platform/physics/shape.h"

#include <BulletCollision/Gimpact/btBoxCollision.h>

#include <algorithm>
#include <limits>

#include "platform/physics/bullet_math.h"
#include "platform/scene.h"

// Distances are worked out in closed form rather than by an iterative solver: a face then has exactly one normal
// however long its box is, which is what keeps a controller still against a wall and level on a floor.
namespace engine::physics {
namespace {

/// A gap this small is a touch.
constexpr float kTouching = 2e-4f;
/// Motion that closes in more slowly than this runs along the surface.
constexpr float kParallel = 1e-4f;
/// How much less a way out counts when it leads up, so that what is sunk in a floor comes out on top.
constexpr float kUpwardBias = 0.25f;
constexpr int kBisections = 14;
constexpr int kAdvances = 16;

Vec3 clampTo(Vec3 point, Vec3 half) {
    return clamp(point, Vec3{} - half, half);
}

/// The point between `middle - arm` and `middle + arm` that is nearest to a box about the origin.
Vec3 nearestOnLine(Vec3 middle, Vec3 arm, Vec3 half) {
    const auto slope = [&](float t) {
        const Vec3 point = middle + arm * t;
        return dot(point - clampTo(point, half), arm);
    };
    float low = -1, high = 1;
    if (slope(low) >= 0) return middle - arm;
    if (slope(high) <= 0) return middle + arm;
    for (int i = 0; i < kBisections; ++i) {
        const float t = (low + high) / 2;
        (slope(t) < 0 ? low : high) = t;
    }
    return middle + arm * high;
}

/// For a shape whose very axis is inside the obstacle: the face to leave by.
Separation wayOut(const Shape& round, const Shape& obstacle) {
    const float halves[] = {obstacle.half.x, obstacle.half.y, obstacle.half.z};
    Separation best;
    float bestCost = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        for (const Vec3 normal : {obstacle.axes[axis], -obstacle.axes[axis]}) {
            const float depth = halves[axis] + obstacle.radius + round.radius + std::fabs(normal.y) * round.half.y -
                                dot(round.center - obstacle.center, normal);
            const float cost = normal.y > 0.5f ? depth * kUpwardBias : depth;
            if (cost >= bestCost) continue;
            bestCost = cost;
            best = {-depth, normal, round.center};
        }
    }
    return best;
}

bool boxesOverlap(const Shape& a, const Shape& b) {
    const auto boxOf = [](const Shape& shape) {
        btAABB box;
        box.m_min = toBullet(-shape.half);
        box.m_max = toBullet(shape.half);
        return box;
    };
    BT_BOX_BOX_TRANSFORM_CACHE bToA;
    bToA.calc_from_homogenic(poseOf(a), poseOf(b));
    return boxOf(a).overlapping_trans_cache(boxOf(b), bToA, true);
}

}  // namespace

Shape Shape::of(const Form& form, const Object& owner) {
    const Affine& map = owner.toWorld();
    Shape shape{.center = map.point(form.center)};
    if (form.radius > 0) {
        const Vec3 scale = abs(owner.worldScale());
        shape.radius = form.radius * std::max({scale.x, scale.z, form.half.y > 0 ? 0 : scale.y});
        shape.half.y = std::max(0.0f, form.half.y * scale.y - shape.radius);
        return shape;
    }
    const Vec3 x = map.direction(form.rotation * kRight);
    const Vec3 y = map.direction(form.rotation * kUp);
    const Vec3 z = map.direction(form.rotation * kForward);
    shape.half = abs(form.half) * Vec3{x.length(), y.length(), z.length()};
    // Squared up, since a mirror turns the axes inside out and an uneven scale shears them.
    const Vec3 right = x.normalized();
    const Vec3 forward = cross(right, y.normalized()).normalized();
    if (forward != Vec3{}) shape.axes = {right, cross(forward, right), forward};
    return shape;
}

Bounds Shape::bounds() const {
    return {center, abs(axes[0]) * half.x + abs(axes[1]) * half.y + abs(axes[2]) * half.z + kOne * radius};
}

Separation separation(const Shape& round, const Shape& obstacle) {
    const Vec3 onAxis = nearestOnLine(obstacle.toLocal(round.center - obstacle.center),
                                      obstacle.toLocal(kUp * round.half.y), obstacle.half);
    const Vec3 onBox = clampTo(onAxis, obstacle.half);
    const float distance = (onAxis - onBox).length();
    if (distance < kTouching) return wayOut(round, obstacle);
    const Vec3 normal = obstacle.toWorld((onAxis - onBox) / distance);
    return {distance - round.radius - obstacle.radius, normal,
            obstacle.center + obstacle.toWorld(onBox) + normal * obstacle.radius};
}

std::optional<Hit> sweep(Shape round, Vec3 direction, float reach, const Shape& obstacle) {
    // The gap is a convex function of the way gone, so following its tangent never overshoots.
    const Vec3 start = round.center;
    float gone = 0;
    for (int advances = 0;; ++advances) {
        const Separation nearest = separation(round, obstacle);
        const float closing = -dot(direction, nearest.normal);
        if (closing < kParallel) return std::nullopt;
        if (nearest.gap < kTouching || advances == kAdvances) return Hit{gone, nearest.normal, nearest.point};
        gone += nearest.gap / closing;
        if (gone > reach) return std::nullopt;
        round.center = start + direction * gone;
    }
}

bool overlap(const Shape& a, const Shape& b) {
    if (a.isRound()) return separation(a, b).gap <= 0;
    if (b.isRound()) return separation(b, a).gap <= 0;
    return boxesOverlap(a, b);
}

}  // namespace engine::physics
