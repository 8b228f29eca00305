#include <algorithm>

#include "platform/physics.h"
#include "platform/physics/proxy.h"
#include "platform/physics/scenery.h"

namespace engine {
namespace physics {
namespace {

/// The capsule travels this far above the ground, clear of the seams between boxes.
constexpr float kClearance = 0.005f;
/// An overlap is left alone up to this depth, so that rounding never pushes a resting capsule about.
constexpr float kAllowedOverlap = 0.002f;
constexpr float kNegligible = 2e-5f;
/// A walker keeps to ground that drops away by no more than a stair.
constexpr float kStairHeight = 0.35f;
/// The least upward normal at which the rim of a ledge bears; a seam in a wall stays below it.
constexpr float kRimNormal = 0.14f;
constexpr float kCeilingNormal = -0.5f;
constexpr int kSlides = 4;

Vec3 level(Vec3 v) {
    return {v.x, 0, v.z};
}

Vec3 along(Vec3 motion, Vec3 normal) {
    return motion - normal * dot(motion, normal);
}

struct Touch : Hit {
    bool isGround = false;
};

/// One attempt at a move. Positions are relative to where the capsule began, which keeps small moves precise.
struct Path {
    Vec3 at;
    bool below = false, sides = false, above = false;
    bool touched = false;
    float groundHeight = 0;
};

class Mover {
public:
    Mover(const CharacterController& controller, Vec3 displacement)
        : capsule_(Proxy::shapeOf(controller)),
          displacement_(displacement),
          stepOffset_(controller.stepOffset),
          groundNormal_(std::cos(controller.slopeLimit * kDegToRad) - kNegligible),
          walking_(controller.isGrounded() && displacement.y <= 0) {
        gatherObstacles(controller.object());
    }

    Path run() const {
        const Path start = leaveOverlaps();
        Path path = travel(start, kClearance);
        if (path.sides && walking_ && stepOffset_ > 0) {
            const Path stepped = travel(start, stepOffset_ + kClearance);
            if (isStepUp(start, stepped, path)) path = stepped;
        }
        if (!path.touched) path.at = displacement_;
        for (float* part : {&path.at.x, &path.at.y, &path.at.z})
            if (path.touched && std::fabs(*part) < kNegligible) *part = 0;
        return path;
    }

private:
    void gatherObstacles(const Object& self) {
        const float margin = displacement_.length() + capsule_.radius;
        const Bounds region{capsule_.center, capsule_.bounds().extents + kOne * margin + kUp * stepOffset_};
        obstacles_.clear();
        for (const Proxy* scenery : sceneryNear(region, layersBlocking(self.layer))) {
            if (scenery->object.isInside(self)) continue;
            obstacles_.emplace_back(scenery->shape).center -= capsule_.center;
        }
    }

    Shape capsuleAt(Vec3 at) const { return {.center = at, .half = capsule_.half, .radius = capsule_.radius}; }

    Path leaveOverlaps() const {
        Path path;
        for (int i = 0; i < kSlides; ++i) {
            Separation deepest;
            for (const Shape& obstacle : obstacles_) {
                const Separation found = separation(capsuleAt(path.at), obstacle);
                if (found.gap < deepest.gap) deepest = found;
            }
            if (deepest.gap > -kAllowedOverlap) break;
            const bool sunk = deepest.normal.y >= groundNormal_ && deepest.normal.y > kRimNormal;
            path.at -= sunk ? kUp * (deepest.gap / deepest.normal.y) : deepest.normal * deepest.gap;
            path.touched = true;
        }
        return path;
    }

    /// A slope that can be walked, or the edge of one.
    bool isGround(const Hit& hit, const Shape& obstacle) const {
        if (hit.normal.y < kRimNormal) return false;
        if (hit.normal.y >= groundNormal_) return true;
        return !obstacle.isRound() && std::ranges::any_of(obstacle.axes, [&](Vec3 axis) {
            const Vec3 face = axis.y < 0 ? -axis : axis;
            return face.y >= groundNormal_ && dot(face, hit.normal) > kRimNormal / 2;
        });
    }

    std::optional<Touch> cast(Vec3 from, Vec3 direction, float reach) const {
        std::optional<Touch> first;
        for (const Shape& obstacle : obstacles_) {
            const auto hit = sweep(capsuleAt(from), direction, reach, obstacle);
            if (hit && (!first || hit->distance < first->distance)) first = Touch{*hit, isGround(*hit, obstacle)};
        }
        return first;
    }

    /// Goes as far as it can, then on with what `deflect` makes of the rest. False if it ends up wedged.
    template <class Deflect>
    bool slide(Path& path, Vec3 motion, Deflect deflect) const {
        for (int i = 0; i < kSlides; ++i) {
            const float length = motion.length();
            if (length < kNegligible) return true;
            const Vec3 direction = motion / length;
            const auto touch = cast(path.at, direction, length);
            path.at += touch ? direction * touch->distance : motion;
            if (!touch) return true;
            path.touched = true;
            motion = deflect(*touch, direction * (length - touch->distance));
        }
        return false;
    }

    void rise(Path& path) const {
        slide(path, kUp * std::max(displacement_.y, 0.0f), [&](const Touch& touch, Vec3 rest) {
            path.above |= touch.normal.y < kCeilingNormal;
            return path.above ? Vec3{} : along(rest, touch.normal);
        });
    }

    void advance(Path& path) const {
        const Vec3 wanted = level(displacement_);
        slide(path, wanted, [&](const Touch& touch, Vec3 rest) {
            rest = level(rest);
            if (touch.isGround && touch.normal.y >= groundNormal_)
                return rest - kUp * (dot(rest, touch.normal) / touch.normal.y);
            path.sides = true;
            rest = along(rest, level(touch.normal).normalized());
            // Turning back would make it shiver in a corner.
            return dot(rest, wanted) > 0 ? rest : Vec3{};
        });
    }

    static void land(Path& path, const Touch& ground) {
        path.below = path.touched = true;
        path.groundHeight = ground.point.y;
    }

    void descend(Path& path, float drop) const {
        const bool free = slide(path, -kUp * drop, [&](const Touch& touch, Vec3 rest) {
            if (touch.isGround) land(path, touch);
            return touch.isGround ? Vec3{} : along(rest, touch.normal);
        });
        // Wedged between steep slopes, it must not fall for ever.
        path.below |= !free;
    }

    void keepToGround(Path& path) const {
        const float stair = std::min(stepOffset_, kStairHeight + level(displacement_).length());
        const auto touch = cast(path.at, -kUp, walking_ ? stair + kAllowedOverlap : kAllowedOverlap);
        if (!touch || !touch->isGround) return;
        path.at.y -= touch->distance;
        land(path, *touch);
    }

    /// Up, across at `lift` above its way, and down again.
    Path travel(Path path, float lift) const {
        rise(path);
        const float height = path.at.y;
        if (level(displacement_) != Vec3{}) {
            const auto ceiling = cast(path.at, kUp, lift);
            path.at.y += ceiling ? ceiling->distance : lift;
            advance(path);
        }
        descend(path, path.at.y - height + std::max(-displacement_.y, 0.0f));
        if (displacement_.y > 0)
            path.below = false;
        else if (!path.below)
            keepToGround(path);
        return path;
    }

    bool isStepUp(const Path& start, const Path& stepped, const Path& blocked) const {
        const float feet = start.at.y - capsule_.half.y - capsule_.radius;
        const float gained = dot(stepped.at - blocked.at, level(displacement_).normalized());
        return stepped.below && stepped.groundHeight <= feet + stepOffset_ + kAllowedOverlap &&
               gained > kAllowedOverlap;
    }

    /// Shared, to spare every move an allocation.
    static inline std::vector<Shape> obstacles_;

    const Shape capsule_;
    const Vec3 displacement_;
    const float stepOffset_;
    const float groundNormal_;
    /// Only a capsule on the ground steps up or down; one in the air would climb walls.
    const bool walking_;
};

}  // namespace
}  // namespace physics

void CharacterController::move(Vec3 displacement) {
    if (!isLive() || !std::isfinite(displacement.length())) return;
    const physics::Path path = physics::Mover(*this, displacement).run();
    below_ = path.below;
    sides_ = path.sides;
    above_ = path.above;
    if (path.at != Vec3{}) object().setPosition(object().position() + path.at);
}

}  // namespace engine
