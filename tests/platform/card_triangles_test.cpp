/*
 * Checks how a convex outline is cut into triangles: corner indices stay in range, the triangles
 * run counterclockwise and cover the outline once, and the total length of the cuts, measured
 * after scaling, is no longer than that of a fan from any corner. The helpers measure areas and
 * cuts on their own, from the three corner indices that `trianglesOf` returns for each triangle.
 */
#include "platform/render/card_triangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

using namespace engine;
using engine::render::trianglesOf;

namespace {

float area(Vec2 a, Vec2 b, Vec2 c) {
    // Half the cross product of two sides, so positive only if the corners run counterclockwise;
    // the facing check relies on that sign.
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

float areaOf(std::span<const Vec2> outline) {
    float total = 0;
    for (std::size_t i = 2; i < outline.size(); ++i) total += area(outline[0], outline[i - 1], outline[i]);
    return total;
}

float length(Vec2 a, Vec2 b, Vec2 scale) {
    return std::hypot((a.x - b.x) * scale.x, (a.y - b.y) * scale.y);
}

/// The sides of all the triangles less the outline's own, so each cut once.
float cutsOf(std::span<const Vec2> outline, std::span<const std::uint32_t> triangles, Vec2 scale) {
    // A cut borders two triangles and is counted twice, hence the half at the end. The two
    // triangles of a unit square have sides of 4 + 2√2; less the outline's 4 and halved, that
    // leaves the one diagonal, √2.
    float total = 0;
    for (std::size_t i = 0; i < triangles.size(); i += 3)
        for (int side = 0; side < 3; ++side)
            total += length(outline[triangles[i + side]], outline[triangles[i + (side + 1) % 3]], scale);
    for (std::size_t i = 0; i < outline.size(); ++i)
        total -= length(outline[i], outline[(i + 1) % outline.size()], scale);
    return total / 2;
}

float fanCuts(std::span<const Vec2> outline, std::size_t from, Vec2 scale) {
    float total = 0;
    // The corners next to `from` are joined to it by the outline itself, so a fan over n corners
    // has n - 3 cuts: none for a triangle, one for a square.
    for (std::size_t step = 2; step + 1 < outline.size(); ++step)
        total += length(outline[from], outline[(from + step) % outline.size()], scale);
    return total;
}

struct Case {
    std::string name;
    std::vector<Vec2> outline;
    // Stretches x and y before lengths are compared. At {0.1, 3} the band is 0.4 wide and at least
    // 3 high, so cuts along x become the cheap ones.
    Vec2 scale;
};

}  // namespace

TEST(CardTriangles, CoverTheOutlineOnceCounterclockwiseAlongItsShortestCuts) {
    std::vector<Vec2> band;  // long and low, bulging a little so that no three corners lie in a line
    for (int i = 0; i < 5; ++i) band.push_back({i - 2.f, -0.5f - 0.02f * (4 - (i - 2.f) * (i - 2.f))});
    for (int i = 4; i >= 0; --i) band.push_back({i - 2.f, 0.5f + 0.02f * (4 - (i - 2.f) * (i - 2.f))});
    const std::vector<Vec2> person{{-0.1f, -0.5f}, {0.1f, -0.5f}, {0.3f, -0.2f}, {0.5f, 0.3f},
                                   {0.2f, 0.5f},   {-0.2f, 0.5f}, {-0.5f, 0.3f}, {-0.3f, -0.2f}};
    const Case cases[] = {
        {"a triangle", {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, {1, 1}},
        {"a square", {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {1, 1}},
        {"a long band", band, {1, 1}},
        {"the band stood on end by its texels", band, {0.1f, 3}},
        {"a person's hull, taller than wide", person, {40, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint32_t> triangles = trianglesOf(c.outline, c.scale);
        // The band's ten corners, for example, make 8 triangles and so 24 indices.
        ASSERT_EQ(triangles.size(), 3 * (c.outline.size() - 2));
        float covered = 0;
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            for (int corner = 0; corner < 3; ++corner) ASSERT_LT(triangles[i + corner], c.outline.size());
            const float own = area(c.outline[triangles[i]], c.outline[triangles[i + 1]], c.outline[triangles[i + 2]]);
            EXPECT_GT(own, 0) << "triangle " << i / 3 << " faces away or has no area";
            covered += own;
        }
        // Each counterclockwise within a convex outline, so they overlap nowhere if their areas sum to its own.
        EXPECT_NEAR(covered, areaOf(c.outline), 1e-4f);
        const float cuts = cutsOf(c.outline, triangles, c.scale);
        // A fan is one valid way to cut a convex outline, so the shortest cuts can't exceed it.
        for (std::size_t from = 0; from < c.outline.size(); ++from)
            EXPECT_LE(cuts, fanCuts(c.outline, from, c.scale) + 1e-4f) << "a fan from corner " << from;
    }
    // Across the band, where every fan has cuts along it.
    float bestFan = INFINITY;
    for (std::size_t from = 0; from < band.size(); ++from) bestFan = std::min(bestFan, fanCuts(band, from, {1, 1}));
    EXPECT_LT(cutsOf(band, trianglesOf(band, {1, 1}), {1, 1}), 0.8f * bestFan);
    // Stood on end, the cuts run the other way.
    EXPECT_GT(cutsOf(band, trianglesOf(band, {1, 1}), {0.1f, 3}),
              cutsOf(band, trianglesOf(band, {0.1f, 3}), {0.1f, 3}) + 1e-3f);
}
