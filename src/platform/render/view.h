#pragma once

#include <array>

#include "platform/math.h"

namespace engine {
class Camera;
}

namespace engine::render {

/// Column by column, as OpenGL takes it.
using Matrix = std::array<float, 16>;

/// What a camera sees of the world on a surface of some size.
struct View {
    static constexpr float kFarPlane = 3000;

    Vec3 eye;
    Quat rotation;
    Affine fromWorld;
    /// Half the width and half the height seen at a distance of 1.
    Vec2 spread{1, 1};
    Vec2 pixels{1, 1};

    static View of(const Camera& camera, Vec2 pixels);
    /// A screen narrower than 16:9 shows more above and below instead of less to the sides.
    static View ofScreen(const Camera& camera);

    float nearPlane() const;
    Matrix toClip() const;
    bool sees(const Bounds& bounds) const;
    float depthOf(Vec3 point) const { return fromWorld.point(point).z; }
    /// The height of a pixel in world units.
    float pixelAt(float depth) const;
};

/// From pixels, counted from the top-left corner, to clip space.
Matrix pixelsToClip(Vec2 size);

}  // namespace engine::render
