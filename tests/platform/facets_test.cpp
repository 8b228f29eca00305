#include "platform/render/facets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace engine::render {
namespace {

/// A corner as it is drawn: where it lies, and the normal, as packed, and opacity that colour it.
using Corner = std::array<float, 7>;
using Triangle = std::array<Corner, 3>;

Corner cornerOf(Vec3 position, const Surface::Point& look) {
    const auto [x, y, z, w] = packedNormal(look.normal);
    return {position.x, position.y, position.z, float(x), float(y), float(z), look.opacity};
}

/// Turned to start at its least corner, which keeps its winding.
Triangle turned(Triangle triangle) {
    std::rotate(triangle.begin(), std::ranges::min_element(triangle), triangle.end());
    return triangle;
}

/// Every triangle, each corner coloured as drawn: a flat one wholly by its last corner.
std::vector<Triangle> drawn(const Surface& surface, bool isFlat) {
    std::vector<Triangle> triangles;
    const auto& [points, indices] = surface;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        Triangle triangle;
        for (int corner = 0; corner < 3; ++corner)
            triangle[corner] =
                cornerOf(points[indices[i + corner]].position, points[indices[isFlat ? i + 2 : i + corner]]);
        triangles.push_back(turned(triangle));
    }
    return triangles;
}

TEST(Facets, EveryTriangleIsDrawnWhereItWasInTheColourItHadWithFewerCorners) {
    const struct {
        const char* what;
        Part part;
        /// Whether any corner is saved, and how many the flat part needs, where that is worth saying.
        bool saves;
        std::size_t flatCorners;
    } cases[] = {
        {"a sharp box, one corner for each of its own", {.size = {2, 1, 3}}, true, 8},
        {"a wedge", {.shape = Shape::Wedge, .size = {2, 1, 3}}, true, 6},
        {"a rounded box, whose flat middles touch curves", {.size = {2, 1, 3}, .round = 0.3f}, false, 0},
        {"a ball, whose seams close", {.shape = Shape::Ball, .size = kOne}, true, 0},
        {"a cylinder with sharp rims", {.shape = Shape::Cylinder, .size = {1, 2, 1}}, true, 0},
        {"a six-sided prism", {.shape = Shape::Cylinder, .sides = 6, .size = {1, 2, 1}}, true, 14},
        {"a disc, seen from both sides", {.shape = Shape::Disc, .size = {1, 1, 0}}, true, 0},
        {"a mirrored star",
         {.shape = Shape::Star, .size = {1, 1, 0}, .placement = Affine::of({}, {}, {-1, 1, 1})},
         true,
         0},
        {"a ring", {.shape = Shape::Torus, .size = {2, 0.5f, 2}}, true, 0},
    };
    for (const auto& [what, part, saves, flatCorners] : cases) {
        SCOPED_TRACE(what);
        const Surface surface = tessellate(part, 0.01f);
        const Facets facets = splitFacets(surface);

        std::vector<Triangle> before = drawn(surface, false), after = drawn(facets.curved, false);
        std::ranges::copy(drawn(facets.flat, true), std::back_inserter(after));
        std::ranges::sort(before);
        std::ranges::sort(after);
        EXPECT_EQ(after, before);

        const std::size_t corners = facets.curved.points.size() + facets.flat.points.size();
        EXPECT_LE(corners, surface.points.size());
        EXPECT_EQ(corners < surface.points.size(), saves) << corners << " corners";
        if (flatCorners) {
            EXPECT_EQ(facets.flat.points.size(), flatCorners);
        }
    }
}

}  // namespace
}  // namespace engine::render
