#include "platform/render/ribbon.h"

#include <algorithm>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/spline.hpp>

#include "platform/graphics.h"
#include "platform/render/batch.h"

namespace engine::render {
namespace {

/// A fast swing turns far in one step, and would leave corners.
constexpr int kPiecesPerStep = 4;
/// How much fainter a trail is at the start of its rungs than at their end.
constexpr float kRootOpacity = 0.2f;

glm::vec3 toGlm(Vec3 v) {
    return {v.x, v.y, v.z};
}

/// `place` counts rungs from the oldest.
Vec3 alongEdge(const std::vector<Trail::Rung>& rungs, Vec3 Trail::Rung::*edge, float place) {
    const int before = static_cast<int>(place), last = static_cast<int>(rungs.size()) - 1;
    const auto knot = [&](int offset) { return toGlm(rungs[std::clamp(before + offset, 0, last)].*edge); };
    const glm::vec3 point = glm::catmullRom(knot(-1), knot(0), knot(1), knot(2), place - before);
    return {point.x, point.y, point.z};
}

}  // namespace

void addRibbon(const Trail& trail) {
    // Clips move the blade after the step in which the newest rung was laid.
    std::vector<Trail::Rung> rungs = trail.rungs;
    if (trail.pointStart && trail.pointEnd) rungs.push_back({trail.pointStart->position(), trail.pointEnd->position()});

    const int pieces = (static_cast<int>(rungs.size()) - 1) * kPiecesPerStep;
    const auto point = [&](int piece, Vec3 Trail::Rung::*edge) {
        const float opacity = trail.color.a * piece / pieces * (edge == &Trail::Rung::end ? 1 : kRootOpacity);
        return batch::Point{alongEdge(rungs, edge, static_cast<float>(piece) / kPiecesPerStep),
                            {},
                            toBytes(premultiplied(trail.color.withAlpha(opacity)))};
    };
    for (int i = 0; i < pieces; ++i)
        batch::addQuad({}, {point(i, &Trail::Rung::start), point(i, &Trail::Rung::end), point(i + 1, &Trail::Rung::end),
                            point(i + 1, &Trail::Rung::start)});
}

}  // namespace engine::render
