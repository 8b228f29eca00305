/*
 * Turns a camera and the size of a surface into what drawing needs: a matrix to clip space, a test
 * for boxes out of sight and the size of a pixel at a distance. `View::of` reads the camera, and
 * `ofScreen` widens the result for narrow screens. The other methods work from the stored `spread`
 * and `fromWorld`.
 */
#include "platform/render/view.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/graphics.h"

namespace engine::render {
namespace {

constexpr float kNarrowestAspect = 16.f / 9;
/// Depth precision grows with the distance of the near plane, so that lies where the view is already this high.
constexpr float kNearPlaneHeight = 0.5f;

Matrix toArray(const glm::mat4& matrix) {
    Matrix array;
    std::copy_n(glm::value_ptr(matrix), array.size(), array.begin());
    return array;
}

glm::vec4 column(Vec3 v, float w) {
    return {v.x, v.y, v.z, w};
}

}  // namespace

View View::of(const Camera& camera, Vec2 pixels) {
    const Vec3 eye = camera.object().position();
    const Quat rotation = camera.object().rotation();
    // The clamp keeps the tangent finite and above zero, since `nearPlane` divides by it.
    const float halfHeight = std::tan(std::clamp(camera.fieldOfView, 1.f, 170.f) * kDegToRad / 2);
    return {.eye = eye,
            .rotation = rotation,
            .fromWorld = Affine::of(rotation.inverse() * -eye, rotation.inverse(), kOne),
            .spread = {halfHeight * pixels.x / pixels.y, halfHeight},
            .pixels = pixels};
}

View View::ofScreen(const Camera& camera) {
    View view = of(camera, {static_cast<float>(screenWidth()), static_cast<float>(screenHeight())});
    // At 800 by 600 the factor is 16/9 * 600/800, or 4/3; both halves grow by it, so pixels stay
    // square.
    view.spread = view.spread * std::max(1.f, kNarrowestAspect * view.pixels.y / view.pixels.x);
    return view;
}

// A spread of 0.5 puts the plane at 0.5; below a spread of 0.0625 the cap of 4 holds.
float View::nearPlane() const {
    return std::min(kNearPlaneHeight / (2 * spread.y), 4.f);
}

Matrix View::toClip() const {
    const Vec2 half = spread * nearPlane();
    const glm::mat4 projection = glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearPlane(), kFarPlane);
    return toArray(projection * glm::mat4(column(fromWorld.x, 0), column(fromWorld.y, 0), column(fromWorld.z, 0),
                                          column(fromWorld.origin, 1)));
}

bool View::sees(const Bounds& bounds) const {
    const Vec3 center = fromWorld.point(bounds.center);
    const Vec3 axes[] = {fromWorld.x * bounds.extents.x, fromWorld.y * bounds.extents.y,
                         fromWorld.z * bounds.extents.z};
    // Normals of the four sides and of the plane through the eye; their length is no matter, as
    // only the sign of `reach` counts. A box is dropped only if it lies wholly behind one of them.
    const Vec3 inwards[] = {{1, 0, spread.x}, {-1, 0, spread.x}, {0, 1, spread.y}, {0, -1, spread.y}, kForward};
    return std::ranges::all_of(inwards, [&](Vec3 inward) {
        float reach = dot(center, inward);
        for (const Vec3 axis : axes) reach += std::fabs(dot(axis, inward));
        return reach >= 0;
    });
}

// Points nearer than the near plane, or behind the eye, count as lying on it, so the result stays
// above zero.
float View::pixelAt(float depth) const {
    return 2 * spread.y * std::max(depth, nearPlane()) / pixels.y;
}

Matrix pixelsToClip(Vec2 size) {
    return toArray(glm::ortho(0.f, size.x, size.y, 0.f));
}

}  // namespace engine::render
