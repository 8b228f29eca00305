/*
 * Gives the graphics components their behaviour between frames and registers their fields by name.
 * Trails gather rungs step by step, and lights and cameras settle which of several counts;
 * gathering a scene reads these results.
 */
#include <algorithm>

#include "platform/graphics.h"
#include "platform/model.h"
#include "platform/registry.h"
#include "platform/render/view.h"
#include "platform/system/backends.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    return (model ? model->bounds : Bounds{}).transformed(object().toWorld());
}

// Losing either end empties the trail at once. The newest rung is last, where the draw list takes
// the trail's depth from.
void Trail::onStep() {
    if (!pointStart || !pointEnd) return rungs.clear();
    rungs.push_back({pointStart->position(), pointEnd->position()});
    // With 3 steps and 4 rungs the surplus is 1, so the oldest goes; negative steps keep none.
    const auto surplus = std::ssize(rungs) - std::max(steps, 0);
    if (surplus > 0) rungs.erase(rungs.begin(), rungs.begin() + surplus);
}

void Lighting::onEnable() {
    static unsigned enabledSoFar = 0;
    // Enabling a light again gives it the highest number, so it wins over those enabled before.
    liveSince = ++enabledSoFar;
}

Camera* Camera::main() {
    Camera* best = nullptr;
    forEachLive<Camera>([&](Camera& camera) {
        // On equal priority the first one met stays.
        if (!best || camera.priority > best->priority) best = &camera;
    });
    return best;
}

Vec3 Camera::worldToScreen(Vec3 point) const {
    const render::View view = render::View::ofScreen(*this);
    const Vec3 seen = view.fromWorld.point(point);
    if (seen.z == 0) return {};
    // From the middle outwards: x 1 at depth 2, with a spread of 1 and 800 pixels, lands at 600.
    // Negative depths are projected too, so check z.
    return {(1 + seen.x / (seen.z * view.spread.x)) * view.pixels.x / 2,
            (1 + seen.y / (seen.z * view.spread.y)) * view.pixels.y / 2, seen.z};
}

void registerGraphicsComponents() {
    registerBase<Renderer>().field("color", &Renderer::color);
    registerComponent<MeshRenderer>("MeshRenderer")
        .inherits<Renderer>()
        .field("outline", &MeshRenderer::outline)
        .field("billboard", &MeshRenderer::billboard);
    registerComponent<SpriteRenderer>("SpriteRenderer")
        .inherits<Renderer>()
        .field("sprite", &SpriteRenderer::sprite)
        .field("size", &SpriteRenderer::size)
        .field("billboard", &SpriteRenderer::billboard)
        .field("glow", &SpriteRenderer::glow);
    registerComponent<TextMesh>("TextMesh")
        .inherits<Renderer>()
        .field("text", &TextMesh::text)
        .field("height", &TextMesh::height);
    registerComponent<BlobShadow>("BlobShadow").field("radius", &BlobShadow::radius);
    registerComponent<Trail>("Trail")
        .inherits<Renderer>()
        .field("pointStart", &Trail::pointStart)
        .field("pointEnd", &Trail::pointEnd)
        .field("steps", &Trail::steps);
    registerComponent<Lighting>("Lighting")
        .field("shade", &Lighting::shade)
        .field("light", &Lighting::light)
        .field("sky", &Lighting::sky)
        .field("horizon", &Lighting::horizon);
    registerComponent<Camera>("Camera").field("fieldOfView", &Camera::fieldOfView).field("priority", &Camera::priority);
}

}  // namespace engine
