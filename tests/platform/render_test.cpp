/*
 * Checks the renderer in two ways. The first tests need no picture: they project points, build
 * surfaces, measure text and read SVG sizes, and compare the results with figures worked out here.
 * The rest use a fixture that opens an offscreen screen of 640 by 360, clones a template written
 * as asset text, and reads the pixel at a point of the world. Each such reading runs a frame, so
 * where a test counts draw calls or waits for something to be kept, the number and order of
 * readings matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/assets.h"
#include "platform/bitmap.h"
#include "platform/graphics.h"
#include "platform/gui.h"
#include "platform/paths.h"
#include "platform/render/draw_list.h"
#include "platform/render/gl.h"
#include "platform/render/painter.h"
#include "platform/render/shapes.h"
#include "platform/render/svg_size.h"
#include "tools/common/game_run.h"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

Camera& placeCamera(Vec3 position, Vec3 target) {
    Object& rig = createObject("camera");
    rig.setPosition(position);
    rig.lookAt(target);
    return rig.add<Camera>();
}

// Opacity is not compared. The distance in RGB may reach 0.04, about ten steps of 255, which takes
// up the rounding of blended colours.
testing::AssertionResult looksLike(Color seen, Color expected) {
    if (Vec3{seen.r - expected.r, seen.g - expected.g, seen.b - expected.b}.length() < 0.04f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the pixel is " << seen.r << ", " << seen.g << ", " << seen.b;
}

TEST(Projection, CountsFromTheBottomLeftAndKeepsItsWidthOnANarrowScreen) {
    openEngine();
    const Camera& camera = placeCamera({0, 0, -30}, {});
    // The camera sees 7.5 degrees above and below its axis, so 30 units off half the view is about
    // 3.95 high and, at 16 to 9, 7.02 wide.
    const float halfHeight = 30 * std::tan(7.5f * kDegToRad), halfWidth = halfHeight * 16 / 9;

    const Vec3 corner = camera.worldToScreen({halfWidth, halfHeight, 0});
    EXPECT_NEAR((corner - Vec3{1280, 720, 30}).length(), 0, 0.01);
    setScreenSize(960, 720);
    // On the narrower screen the width is kept: the scale falls to 960 / 1280 = 0.75, so the
    // corner stands 360 * 0.75 = 270 above the middle row of 360, at 630.
    EXPECT_NEAR((camera.worldToScreen({halfWidth, halfHeight, 0}) - Vec3{960, 630, 30}).length(), 0, 0.01);
    setScreenSize(1680, 720);
    // On the wider one the height is kept: the corner stays 640 to the right of the middle, which
    // is now at 840, and so lands on 1480.
    EXPECT_NEAR((camera.worldToScreen({halfWidth, halfHeight, 0}) - Vec3{1480, 720, 30}).length(), 0, 0.01);
}

TEST(Shapes, EverySolidIsClosedFacesOutwardsAndStaysInItsBox) {
    const Vec3 size{2, 1, 4};
    // The box of 2 by 1 by 4 holds 8, and the other volumes are shares of it: a pyramid a third, a
    // ball pi / 6, a cylinder pi / 4, one of four sides and a wedge a half. The torus has a tube
    // of radius 0.5 on a ring of radius 0.5, which gives pi * pi / 4, doubled because z is twice
    // as long as x.
    const std::pair<Part, float> volumes[] = {
        {{.shape = Shape::Box}, 8},
        {{.shape = Shape::Box, .round = 0.25f}, 7.64f},
        // Its flat sides along y are narrower than the tolerance, so left out.
        {{.shape = Shape::Box, .round = 0.499f}, 6.67f},
        {{.shape = Shape::Box, .taper = 0}, 8.f / 3},
        {{.shape = Shape::Ball}, 8 * kPi / 6},
        {{.shape = Shape::Cylinder}, 2 * kPi},
        {{.shape = Shape::Cylinder, .sides = 4}, 4},
        {{.shape = Shape::Cylinder, .taper = 0}, 2 * kPi / 3},
        {{.shape = Shape::Wedge}, 4},
        {{.shape = Shape::Torus}, kPi * kPi / 2},
    };
    // The part is taken by value, since the loop writes a placement and a size into it.
    for (auto [part, expected] : volumes)
        for (const float side : {1.f, -1.f}) {
            SCOPED_TRACE(testing::Message() << "volume " << expected << ", side " << side);
            // Away from the origin, a hole or a turned triangle changes the signed volume a lot.
            part.placement = Affine::of({7, 8, 9}, {}, {side, 1, 1});
            part.size = size;
            const render::Surface surface = render::tessellate(part, 0.002f);
            // Sums the signed tetrahedra between the origin and each triangle. The sum is the
            // enclosed volume, and positive, only when the surface is closed and its triangles
            // turn outwards; with side at -1 this also demands that a mirrored part has its
            // triangles turned back.
            double volume = 0;
            const auto corner = [&](std::size_t i) { return surface.points[surface.indices[i]].position; };
            for (std::size_t i = 0; i < surface.indices.size(); i += 3)
                volume += dot(corner(i), cross(corner(i + 1), corner(i + 2))) / 6;
            EXPECT_NEAR(volume, expected, expected * 0.03);
            // Bounds takes half sizes, so 0.501 is the part's own box with a thousandth of its
            // size to spare for rounding.
            const Bounds box{part.placement.origin, size * 0.501f};
            EXPECT_TRUE(std::ranges::all_of(surface.points, [&](auto& point) { return box.contains(point.position); }));
            if (part.shape != Shape::Box || part.taper != 1) continue;
            // And fills it.
            Bounds reached{surface.points.front().position, {}};
            // Grows from the first point rather than from an empty box at the origin, which lies
            // outside the shape and would be counted as reached. Each point is joined as a box of
            // no size.
            for (const auto& point : surface.points) reached = reached.joined({point.position, {}});
            EXPECT_NEAR((reached.extents - size / 2).length(), 0, 1e-4f);
        }
}

TEST(Shapes, CurvesStrayFromTheirTrueShapesByLittleMoreThanTheTolerance) {
    constexpr float kTolerance = 0.01f;
    struct Case {
        const char* name;
        Part part;
        /// In tolerances. The rings of a rounded corner thin out towards its poles, where they stray further.
        float mostStray;
    };
    // The ball and seed are sized in tolerances: 3 of them make a seed of radius 0.015, hardly
    // larger than the error allowed, and 60 a ball of radius 0.3.
    const Case cases[] = {
        {"a seed", {.shape = Shape::Ball, .size = kOne * 3 * kTolerance}, 1},
        {"a ball", {.shape = Shape::Ball, .size = kOne * 60 * kTolerance}, 2},
        {"a box rounded less than the tolerance", {.size = {0.3f, 0.2f, 0.4f}, .round = 0.95f * kTolerance}, 1},
        {"a box rounded a little more", {.size = {0.3f, 0.2f, 0.4f}, .round = 1.5f * kTolerance}, 1},
        {"a well rounded box", {.size = {0.3f, 0.2f, 0.4f}, .round = 0.1f}, 2},
        // Its flat sides are left out, which costs the poles half a tolerance more.
        {"a limb, its sides narrower than the tolerance", {.size = {0.236f, 0.4f, 0.236f}, .round = 0.11f}, 2.5f},
        {"a thin tube", {.shape = Shape::Torus, .size = {0.3f, 0.04f, 0.3f}}, 1},
    };
    for (const auto& [name, part, mostStray] : cases) {
        SCOPED_TRACE(name);
        const Vec3 half = part.size / 2;
        // A ball is treated as a box rounded by its whole half size, so its core shrinks to a
        // point and one formula serves both. The torus returns before this is used.
        const float radius = part.shape == Shape::Ball ? half.x : part.round;
        // From the shape that the part describes: a box's core grown by its rounding, or a ring's tube.
        const auto strayOf = [&](Vec3 point) {
            if (part.shape == Shape::Torus) {
                // The distance from the circle along the middle of the tube, measured flat. For
                // the thin tube that circle has radius 0.15 - 0.02 = 0.13, so a point at x = 0.15
                // and y = 0 is 0.02 from it, the tube's radius, and strays by nothing.
                const float tube = half.y, fromAxis = std::hypot(point.x, point.z) - (half.x - tube);
                return std::fabs(std::hypot(fromAxis, point.y) - tube);
            }
            // How far the point is past the core on each axis, negative within it. The abs folds
            // the eight corners of the symmetric shape into one.
            const Vec3 past = abs(point) - (half - kOne * radius);
            const Vec3 outside{std::max(past.x, 0.f), std::max(past.y, 0.f), std::max(past.z, 0.f)};
            // Outside the core the length of the excess counts; inside it that length is 0 and the
            // least negative axis takes over. A point on the flat top of the well rounded box, at
            // y = 0.1 with a core of no height, is 0.1 past the core, and less the rounding of 0.1
            // that leaves 0.
            return std::fabs(outside.length() + std::min(std::max({past.x, past.y, past.z}), 0.f) - radius);
        };
        const render::Surface surface = render::tessellate(part, kTolerance);
        // Without this an empty surface would pass, as its worst stray would stay 0.
        ASSERT_FALSE(surface.indices.empty());
        float worst = 0;
        for (std::size_t i = 0; i < surface.indices.size(); i += 3) {
            Vec3 middle{};
            for (std::size_t corner = i; corner < i + 3; ++corner) {
                const Vec3 point = surface.points[surface.indices[corner]].position;
                worst = std::max(worst, strayOf(point));
                middle += point / 3;
            }
            // The corners alone would not do: they may lie right on the curve while the flat
            // triangle between them cuts inside it, and its middle shows that.
            worst = std::max(worst, strayOf(middle));
        }
        EXPECT_LE(worst, mostStray * kTolerance);
    }
}

TEST(Shapes, ANarrowFlatSideIsLeftOutOnlyWhereTheRoundingsBesideItHaveSegmentsEnoughToMeetRound) {
    // At a tolerance of 0.01, flat sides 0.016 high between roundings of one segment a quarter, then of two, then
    // sides 0.04 high between those of two.
    const std::pair<Part, bool> keepsSide[] = {
        {{.size = {0.3f, 0.076f, 0.4f}, .round = 0.03f}, true},
        {{.size = {0.4f, 0.236f, 0.5f}, .round = 0.11f}, false},
        {{.size = {0.4f, 0.26f, 0.5f}, .round = 0.11f}, true},
    };
    for (const auto& [part, isKept] : keepsSide) {
        SCOPED_TRACE(testing::Message() << "height " << part.size.y);
        const render::Surface surface = render::tessellate(part, 0.01f);
        // Heights of the points on the side furthest along x. A flat side that was kept has a row
        // of points at its top and another at its foot, while one left out has a single row where
        // the two roundings meet.
        std::vector<float> heights;
        for (const auto& point : surface.points)
            if (point.position.x > part.size.x / 2 - 1e-5f) heights.push_back(point.position.y);
        // Needed before minmax, which must not be given an empty range.
        ASSERT_FALSE(heights.empty());
        const auto [lowest, highest] = std::ranges::minmax(heights);
        EXPECT_EQ(highest - lowest > 1e-3f, isKept);
    }
}

/// The opacity with which a flat surface covers a point of its plane, or nothing where it does not.
std::optional<float> coverAt(const render::Surface& surface, Vec2 at) {
    for (std::size_t i = 0; i < surface.indices.size(); i += 3) {
        const auto corner = [&](std::size_t k) { return surface.points[surface.indices[i + k]]; };
        // Twice the signed area of the triangle a, b and the point, so its sign tells on which
        // side of the edge the point lies.
        const auto side = [&](Vec3 a, Vec3 b) { return (b.x - a.x) * (at.y - a.y) - (b.y - a.y) * (at.x - a.x); };
        const Vec3 a = corner(0).position, b = corner(1).position, c = corner(2).position;
        const float area = side(a, b) + side(b, c) + side(c, a);
        // Each corner's weight is the area opposite it over the whole, so the three add up to 1.
        // Dividing by the signed area makes them positive inside whichever way the triangle turns.
        // For a triangle of no area the weights come out negative or as no number, and it is
        // passed over.
        const float wa = side(b, c) / area, wb = side(c, a) / area, wc = side(a, b) / area;
        // The first triangle that holds the point answers, so an overlap goes unnoticed here;
        // timesCovered in a test below looks for that.
        if (wa >= 0 && wb >= 0 && wc >= 0)
            return wa * corner(0).opacity + wb * corner(1).opacity + wc * corner(2).opacity;
    }
    return std::nullopt;
}

TEST(Shapes, AFlatShapeCutAcrossCoversWhatItDidAboveTheLineAsItDidThereAndNothingBelow) {
    // Each is cut where its part says.
    const std::pair<const char*, Part> cases[] = {
        {"a disc cut through its middle", {.shape = Shape::Disc, .size = {2, 3, 0}, .above = 0}},
        {"a soft disc cut low", {.shape = Shape::Disc, .soft = true, .size = {2, 3, 0}, .above = -1.1f}},
        {"a soft ring cut high", {.shape = Shape::Disc, .soft = true, .size = {3, 2, 0}, .inner = 0.5f, .above = 0.3f}},
        {"a diamond cut a little below its middle",
         {.shape = Shape::Disc, .sides = 4, .size = {1, 4, 0}, .above = -0.1f}},
        {"a soft quad", {.shape = Shape::Quad, .soft = true, .size = {2, 2, 0}, .above = -0.4f}},
        {"a star", {.shape = Shape::Star, .size = {2, 2, 0}, .inner = 0.45f, .above = 0.2f}},
        {"a disc cut below its foot, which is whole", {.shape = Shape::Disc, .size = {2, 3, 0}, .above = -2}},
        {"a disc cut above its top, which is nothing", {.shape = Shape::Disc, .size = {2, 3, 0}, .above = 2}},
    };
    for (const auto& [what, part] : cases) {
        SCOPED_TRACE(what);
        const float above = part.above;
        Part uncut = part;
        // The default of a Part stands for no cut, so the same shape is built whole for
        // comparison.
        uncut.above = Part{}.above;
        const render::Surface whole = render::flatSurface(uncut, 0.01f, render::FlatSides::Front);
        const render::Surface cut = render::flatSurface(part, 0.01f, render::FlatSides::Front);
        // A triangle that the line crosses leaves one or two above it. As the line crosses only
        // some of them, the count must stay within five thirds of the whole, not reach double.
        EXPECT_LE(cut.indices.size(), whole.indices.size() * 5 / 3);
        // Off the grid of the shapes' own corners, so that no sample lies on an edge.
        for (float x = -1.6f; x < 1.6f; x += 0.0413f)
            for (float y = -2.1f; y < 2.1f; y += 0.0371f) {
                const std::optional<float> was = coverAt(whole, {x, y}), is = coverAt(cut, {x, y});
                // Below the line nothing may be left, whatever the whole shape covered there. For
                // the disc cut at 2, whose top is at 1.5, the few samples from 2 up are outside
                // both surfaces, so it must come out empty.
                if (y < above) {
                    EXPECT_FALSE(is) << x << ", " << y;
                    continue;
                }
                // Stops the test on a mismatch, so that reading both values below is sound once
                // the whole shape covers the point.
                ASSERT_EQ(was.has_value(), is.has_value()) << x << ", " << y;
                if (was) {
                    EXPECT_NEAR(*is, *was, 1e-4f) << x << ", " << y;
                }
            }
    }
}

TEST(Shapes, ASoftShapeFadesStraightBetweenItsFourStepsWithoutTheRingsWhereTheFadeRunsStraightOn) {
    // The fade's steps lie a quarter of the way apart from the hole to the rim, with triangles enough for the rings
    // that bend it: a disc's middle one runs straight on, as do the two halfway up each side of a ring's.
    struct Case {
        const char* what;
        Part part;
        int corners;
        std::size_t triangles;
    };
    // Triangles are a fan to the first ring and then two per corner for each band: 12 + 2 * 24 for
    // the disc, whose rings lie at 1/4, 3/4 and the rim. A ring has no fan. The shadow's last band
    // joins 12 corners to 32, which takes 32 + 12 triangles.
    const Case cases[] = {
        {"a disc", {.shape = Shape::Disc, .soft = true, .sides = 12, .size = {2, 2, 0}}, 12, 12 + 2 * 24},
        {"an oval", {.shape = Shape::Disc, .soft = true, .sides = 16, .size = {3, 2, 0}}, 16, 16 + 2 * 32},
        {"a ring", {.shape = Shape::Disc, .soft = true, .sides = 12, .size = {2, 2, 0}, .inner = 0.4f}, 12, 2 * 24},
        {"a star",
         {.shape = Shape::Star, .soft = true, .sides = 5, .size = {2, 2, 0}, .inner = 0.45f},
         10,
         10 + 2 * 20},
        {"a shadow's, to its rim's inner edge",
         {.shape = Shape::Disc, .soft = true, .sides = 12, .size = {2, 2, 0}, .rimOpacity = 0.7f, .rimSides = 32},
         12,
         12 + 24 + 32 + 12},
    };
    for (const auto& [what, part, corners, triangles] : cases) {
        SCOPED_TRACE(what);
        const render::Surface surface = render::flatSurface(part, 0.01f, render::FlatSides::Front);
        EXPECT_EQ(surface.indices.size() / 3, triangles);
        const bool isStar = part.shape == Shape::Star;
        // A star keeps its inner radius in the same field as a ring its hole, but has no hole:
        // there the number draws in the corners between the points.
        const float hole = isStar ? 0 : part.inner, dents = isStar ? part.inner : 1;
        // Corner 0 is at the top and the rest follow clockwise. For a star the odd ones are the
        // dents; otherwise dents is 1 and changes nothing. The remainder lets the last side close
        // on corner 0.
        const auto cornerAt = [&](int k) {
            const float angle = 2 * kPi * (k % corners) / corners;
            return Vec2{std::sin(angle) * part.size.x / 2, std::cos(angle) * part.size.y / 2} * (k % 2 ? dents : 1);
        };
        // What the fade's four steps give at a fraction of the way from the hole to the rim.
        const auto stepped = [&](float across) {
            const float at = std::clamp(across, 0.f, 1.f) * 4;
            // Capped at 3 so that the rim itself, where at is 4, reads as the end of the last step
            // and not as the start of a fifth.
            const int step = std::min(static_cast<int>(at), 3);
            const auto faded = [&](int k) {
                // From 0 at the middle to 1 at the rim for a disc, and from -1 through 0 to 1
                // across a ring. The disc's steps are thus 1, 0.854, 0.5, 0.146 and 0: from 0.854
                // to 0.146 the two drops are equal, which is why the ring between them can be left
                // out.
                const float distance = hole > 0 ? k / 2.f - 1 : k / 4.f;
                return part.rimOpacity + (1 - part.rimOpacity) * (0.5f + 0.5f * std::cos(distance * kPi));
            };
            // Straight between two steps: at 0.375 of the way across a disc, at is 1.5 and the
            // result is halfway between 0.854 and 0.5, or 0.677.
            return faded(step) + (faded(step + 1) - faded(step)) * (at - step);
        };
        for (float x = -1.6f; x < 1.6f; x += 0.0413f)
            for (float y = -1.1f; y < 1.1f; y += 0.0371f) {
                // Between two corners' spokes the point is s of one and t of the other, s + t of the way out.
                for (int k = 0; k < corners; ++k) {
                    const Vec2 a = cornerAt(k), b = cornerAt(k + 1);
                    const float area = a.x * b.y - a.y * b.x;
                    // Solves s * a + t * b for the point. A negative s or t means that it lies in
                    // the wedge between another pair of corners.
                    const float s = (x * b.y - y * b.x) / area, t = (a.x * y - a.y * x) / area;
                    if (s < 0 || t < 0) continue;
                    // Counts the way out from the hole instead of from the middle: in the ring
                    // with a hole of 0.4, s + t = 0.7 is halfway across.
                    const float across = (s + t - hole) / (1 - hole);
                    const std::optional<float> is = coverAt(surface, {x, y});
                    // A rim of its own corners is another test's.
                    if (part.rimSides > 0 && across > 0.75f) break;
                    // A point within a hundredth outside either edge is held to nothing, since
                    // rounding may put it on either side.
                    if (across < -0.01f || across > 1.01f) {
                        EXPECT_FALSE(is) << x << ", " << y;
                    } else if (across > 0 && across < 1) {
                        ASSERT_TRUE(is) << x << ", " << y;
                        EXPECT_NEAR(*is, stepped(across), 1e-4f) << x << ", " << y;
                    }
                    // The point's wedge is found, and a point on the spoke between two wedges need
                    // not be tested in both.
                    break;
                }
            }
    }
}

TEST(Shapes, ASoftDiscWithAHardRimCoversItsRimsCornersOnceAndFadesToTheRimAsAPlainOneFadesToNothing) {
    // Rims of more corners than the rings inside, of as many, and of a count that is no multiple of theirs.
    const std::pair<const char*, Part> cases[] = {
        {"a shadow's",
         {.shape = Shape::Disc, .soft = true, .sides = 12, .size = {2, 2, 0}, .rimOpacity = 0.7f, .rimSides = 32}},
        {"one of as many corners",
         {.shape = Shape::Disc, .soft = true, .sides = 12, .size = {2, 2, 0}, .rimOpacity = 0.4f, .rimSides = 12}},
        {"an oval one of twenty over sixteen",
         {.shape = Shape::Disc, .soft = true, .sides = 16, .size = {3, 2, 0}, .rimOpacity = 0.25f, .rimSides = 20}},
    };
    for (const auto& [what, part] : cases) {
        SCOPED_TRACE(what);
        // The same disc without its hard rim gives the fade to compare with.
        Part plain = part;
        plain.rimOpacity = 0;
        plain.rimSides = 0;
        const render::Surface rimmed = render::flatSurface(part, 0.01f, render::FlatSides::Front);
        const render::Surface faded = render::flatSurface(plain, 0.01f, render::FlatSides::Front);
        // The rim's own polygon, in which every point is covered once.
        const int corners = std::max(part.rimSides, part.sides);
        const auto isInRim = [&](Vec2 at) {
            for (int corner = 0; corner < corners; ++corner) {
                const auto cornerAt = [&](int k) {
                    const float angle = 2 * kPi * (k % corners) / corners;
                    return Vec2{std::sin(angle) * part.size.x / 2, std::cos(angle) * part.size.y / 2};
                };
                const Vec2 a = cornerAt(corner), b = cornerAt(corner + 1);
                // The corners run clockwise, so a point to the left of a side is outside the
                // polygon.
                if ((b.x - a.x) * (at.y - a.y) - (b.y - a.y) * (at.x - a.x) > 0) return false;
            }
            return true;
        };
        const auto timesCovered = [&](Vec2 at) {
            int times = 0;
            for (std::size_t i = 0; i < rimmed.indices.size(); i += 3) {
                const auto corner = [&](std::size_t k) { return rimmed.points[rimmed.indices[i + k]].position; };
                const auto side = [&](Vec3 a, Vec3 b) {
                    return (b.x - a.x) * (at.y - a.y) - (b.y - a.y) * (at.x - a.x);
                };
                const float ab = side(corner(0), corner(1)), bc = side(corner(1), corner(2)),
                            ca = side(corner(2), corner(0));
                // Counts a triangle whichever way it turns. Points on an edge count for both its
                // neighbours, so the samples' odd steps matter: they keep clear of shared edges.
                times += (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
            }
            return times;
        };
        // A little off the middle, where a corner is shared by the whole fan, and still of full
        // opacity. Reading through the optional also needs the point to be covered.
        EXPECT_NEAR(*coverAt(rimmed, {0.0013f, 0.0017f}), 1, 1e-3f);
        for (float x = -1.6f; x < 1.6f; x += 0.0413f)
            for (float y = -1.1f; y < 1.1f; y += 0.0371f) {
                ASSERT_EQ(timesCovered({x, y}), isInRim({x, y}) ? 1 : 0) << x << ", " << y;
                const std::optional<float> is = coverAt(rimmed, {x, y});
                if (!is) continue;
                // Where the plain one has faded out, the rim's corners reach a little further than its own.
                const float fade = coverAt(faded, {x, y}).value_or(0);
                // The fade is squeezed between the rim's opacity and 1: with a rim of 0.7, a plain
                // fade of 0.5 gives 0.85. The tolerance is wider than elsewhere because the rim's
                // polygon and that of the rings do not quite coincide.
                EXPECT_NEAR(*is, part.rimOpacity + (1 - part.rimOpacity) * fade, 0.03f) << x << ", " << y;
            }
    }
}

TEST(TextLayout, WrapsShrinksAndSurvivesBadBytesWithoutADisplay) {
    openEngine();
    const auto widthOf = [](std::string_view text) { return paint::measureText(text, {}, {}).size.x; };
    // One unit wider than two words, so that a third must go to the next line.
    const Vec2 room{widthOf("ONE TWO") + 1, 1000};

    // The room breaks the first line after its second word, and the written break makes the third
    // line.
    EXPECT_EQ(paint::measureText("ONE TWO ONE TWO\nONE", {.wrap = true}, room).lines, 3);
    EXPECT_LE(paint::measureText("AVERYLONGWORDINDEED", {.wrap = true}, room).size.x, room.x);
    for (const bool wrap : {false, true}) {
        const Vec2 size =
            paint::measureText("ONE TWO ONE TWO ONE", {.wrap = wrap, .shrinkToFit = true}, {room.x, 30}).size;
        EXPECT_LE(size.x, room.x);
        EXPECT_LE(size.y, 30);
        // Guards against passing by shrinking the text to next to nothing.
        EXPECT_GT(size.x, room.x / 2);
    }
    // The letter takes two bytes in UTF-8; measured byte by byte it would be about twice as wide.
    EXPECT_NEAR(widthOf("Ñ"), widthOf("N"), 0.5);
    // A byte that can only continue a character, and the first two bytes of one that takes three:
    // each is to be measured as one question mark, not skipped and not read past the end.
    EXPECT_EQ(widthOf("\x80 \xe2\x82"), widthOf("? ?"));
    // Scripts that the game's fonts lack come from fallbacks, not as question marks.
    for (const auto& [name, marks] : {std::pair{"Ωμέγα", "?????"}, {"Жужа", "????"}, {"日本語", "???"}}) {
        SCOPED_TRACE(name);
        const float wanted = widthOf(marks);
        // Differing from the question marks shows that real letters were found, and the next check
        // that they were not simply left out with no width.
        EXPECT_GT(std::fabs(widthOf(name) - wanted), 1.0f);
        EXPECT_GT(widthOf(name), 0.5f * wanted);
    }
}

TEST(SvgSize, IsReadFromTheRootsOpeningTagOnlyWhenGivenInWholePixels) {
    // The tag must be named svg exactly and be closed, and the sizes must be quoted attributes of
    // its own: neither stroke-width nor data-height counts, nor the height of a rect inside it.
    // Units, percentages, fractions and 0 give nothing rather than a guess.
    const std::pair<const char*, std::optional<Vec2>> kHeads[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="80" viewBox="0 0 64 80">)", Vec2{64, 80}},
        {"<?xml version=\"1.0\"?>\n<!-- a badge -->\n<svg\n  height = '7'\n\twidth='12'>", Vec2{12, 7}},
        {R"(<svg stroke-width="3" data-height="9" width="5" height="6">)", Vec2{5, 6}},
        {R"(<svg width="64mm" height="64">)", std::nullopt},
        {R"(<svg width="100%" height="50%">)", std::nullopt},
        {R"(<svg width="2.5" height="3">)", std::nullopt},
        {R"(<svg width="0" height="3">)", std::nullopt},
        {R"(<svg viewBox="0 0 10 10">)", std::nullopt},
        {R"(<svg width=64 height=64>)", std::nullopt},
        {R"(<svgx width="1" height="1">)", std::nullopt},
        {R"(<svg width="64" height="64")", std::nullopt},
        {R"(<svg width="64"><rect height="5"/>)", std::nullopt},
        {"not a picture", std::nullopt},
    };
    for (const auto& [head, size] : kHeads) EXPECT_EQ(render::plainSvgSize(head), size) << head;
}

TEST(SvgSize, ReadFromAShippedSpritesHeadIsTheSizeItRasterisesAt) {
    int read = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assetsFolder())) {
        if (entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().string());
        // One whose head does not tell is rasterised for its size, as it always was.
        const std::optional<Vec2> size = render::plainSvgFileSize(entry.path().string());
        if (!size) continue;
        EXPECT_EQ(*size, render::rasterisedSvgSize(entry.path()));
        ++read;
    }
    // With an empty folder, or a reader that gave nothing for each head, the loop above would
    // compare nothing and pass.
    EXPECT_GT(read, 50);
}

class Drawing : public testing::Test {
protected:
    void SetUp() override { open(false); }

    // Apart from SetUp so that the paced fixture below can open the same scene with pictures drawn
    // over several frames.
    void open(bool isPaced) {
        openEngine({.display = Display::Offscreen, .width = 640, .height = 360, .isPaced = isPaced});
        camera_ = &placeCamera({0, 0, -30}, {});
        liveLighting_ = &createObject("lighting").add<Lighting>();
        // Sky and horizon are given one colour, so that a point with nothing in front of it reads
        // as plain blue wherever the camera looks.
        liveLighting_->sky = liveLighting_->horizon = kBlue;
    }

    // The text must define a template called subject, as that is the one cloned; others in it are
    // there for subject to use.
    static Object& place(const std::string& assets) {
        addAssetText("test.bv", assets);
        return *clone(findTemplate("subject"));
    }

    // Runs a frame of no length, so each call draws the scene as it stands now. What comes back is
    // whatever is nearest on that pixel, not necessarily the thing at the point, and the point
    // must be on the screen.
    Color colorAt(Vec3 point) const {
        runFrame(0);
        const Vec3 pixel = camera_->worldToScreen(point);
        // Screen points count from the bottom and bitmap rows from the top: in 360 rows a point at
        // a height of 100.4 is read from row 259.
        return captureScreen().colorAt(static_cast<int>(pixel.x), screenHeight() - 1 - static_cast<int>(pixel.y));
    }

    Camera* camera_ = nullptr;
    Lighting* liveLighting_ = nullptr;
};

TEST_F(Drawing, AMirroredFigureIsLitAndOutlinedLikeItsOriginalAtEveryQuality) {
    Object& original = place("template subject\n  outline\n  box 2 #f00 at=2,0,1\n");
    Object& twin = *clone(&original);
    twin.setLocalScale({-1, 1, 1});
    EXPECT_EQ(twin.get<MeshRenderer>()->bounds().min(), (Vec3{-3, -1, 0}));
    // Needed for the outline: at 1080 rows a point 30 units away has about 137 pixels to the unit,
    // so 0.014 past the box's edge is two pixels out. At 360 rows it would be less than one.
    setScreenSize(1920, 1080);
    for (const int level : {6, 7, 8}) {
        setQualityLevel(level);
        EXPECT_GT(colorAt({2, 0, 0}).r, 0.7f);
        // The mirror image has its triangles turned the other way; drawn without allowing for
        // that, it would show its inside or the wrong light.
        EXPECT_TRUE(looksLike(colorAt({-2, 0, 0}), colorAt({2, 0, 0})));
        for (const float x : {-2.f, 2.f}) EXPECT_TRUE(looksLike(colorAt({x, 1.014f, 0}), {0.15f, 0.04f, 0.09f}));
    }
}

TEST_F(Drawing, AFigureOfSeveralMeshesShowsItsNearFacesAndOutlineFromEverySideMirroredOrNot) {
    // A box with a knob on top, and a bar so long that it reaches behind the eye of the nearest views.
    Object& figure = *place(
                          "template lump\n  outline\n  box 2 #f00\n  node knob: box .5 #0f0 unlit at=.75,1.25,.75\n"
                          "  node bar: box .5,.5,60 #fff unlit at=2.5,-1.5,0\n"
                          "template subject\n  object lump\n")
                          .children()
                          .front();
    // The lump, its knob and its bar are three meshes of one figure, which is what this test is
    // about.
    ASSERT_EQ(render::gatherScene(1).figures.size(), 3);
    setScreenSize(1920, 1080);
    Object& eye = camera_->object();
    // Each eye with a way across the face that it sees.
    const std::pair<Vec3, Vec3> views[] = {{{0, 0, -20}, {1, 0, 0}},
                                           {{0, 0, 20}, {-1, 0, 0}},
                                           {{-20, 0, 0}, {0, 0, 1}},
                                           {{0, 20, -0.5f}, {1, 0, 0}},
                                           {{0, -20, 0.5f}, {-1, 0, 0}}};
    for (const int level : {6, 7, 8}) {
        setQualityLevel(level);
        for (const bool mirrored : {false, true}) {
            figure.setLocalScale({mirrored ? -1.f : 1.f, 1, 1});
            for (const auto& [at, across] : views) {
                SCOPED_TRACE(testing::Message() << "seen from " << at.x << ", " << at.y << ", " << at.z
                                                << (mirrored ? ", mirrored" : "") << " at quality " << level);
                eye.setPosition(at);
                // Seen from above or below, the sight line runs along the usual up, which then
                // cannot fix the picture's turn, so z is used instead.
                eye.lookAt({}, std::fabs(at.y) > 1 ? Vec3{0, 0, 1} : kUp);
                // The box reaches 1 from the origin on each side, so the unit vector towards the
                // eye ends on, or close to, the face being looked at.
                const Vec3 toEye = at.normalized();
                const Color face = colorAt(toEye);
                // The face is lit differently from each side, so only its redness is asked for,
                // not one exact colour.
                EXPECT_GT(face.r, 0.3f);
                EXPECT_LT(face.g + face.b, 0.2f);
                EXPECT_LT(colorAt(toEye + across * 1.014f).r, 0.2f) << "the outline";
                // Further across, and for the level views also further up, the point is clear of
                // the box, the knob and the bar, so the sky must show.
                EXPECT_TRUE(looksLike(colorAt(toEye + across * 1.3f + Vec3{0, 1.3f, 0} * (at.y == 0)), kBlue));
            }
            // The bar runs from behind the eye to far in front of it.
            eye.setPosition({0, 0, -20});
            eye.lookAt({});
            // The bar spans -1.75 to -1.25 in height, so these are 0.1 inside its two edges on the
            // face towards the middle. Its ends are at z = -30 and 30 and the eye at -20, so
            // triangles that cross the eye's plane have to be cut properly.
            for (const float y : {-1.35f, -1.65f})
                EXPECT_TRUE(looksLike(colorAt({mirrored ? -2.25f : 2.25f, y, -5}), kWhite))
                    << "mirrored " << mirrored << " at quality " << level;
        }
    }
}

TEST_F(Drawing, EveryQualityShowsTheSceneUprightInItsPlace) {
    // Red is up on the left and green down on the right. A picture flipped along one axis would
    // bring a box to the corner that must be blue, and one flipped along both would swap the two
    // colours.
    place("template subject\n  box 1 #f00 unlit at=-4,2,0\n  box 1 #0f0 unlit at=4,-2,0\n");
    for (const int level : {6, 7, 8}) {
        SCOPED_TRACE(level);
        setQualityLevel(level);
        EXPECT_TRUE(looksLike(colorAt({-4, 2, 0}), kRed));
        EXPECT_TRUE(looksLike(colorAt({4, -2, 0}), kGreen));
        EXPECT_TRUE(looksLike(colorAt({4, 2, 0}), kBlue));
    }
}

TEST_F(Drawing, AFadedObjectShowsOnlyItsNearestSurfaceAndGlowAddsLight) {
    place(
        "template subject\n"
        "  node back: box 2 #0f0 at=0,0,3 unlit; MeshRenderer color=#ffffff80\n"
        "  node front: box 2 #f00 unlit; MeshRenderer color=#ffffff80\n"
        "  quad 1 #0f0 at=4,0,0 glow\n");
    // Half red over the blue sky. Had the green box behind been blended in as well, green would
    // read 0.25 here.
    EXPECT_TRUE(looksLike(colorAt({}), {0.5f, 0, 0.5f}));
    // Glow adds its green to the sky's blue instead of covering it.
    EXPECT_TRUE(looksLike(colorAt({4, 0, 0}), {0, 1, 1}));
}

TEST_F(Drawing, BlendedMeshesOneAfterAnotherShareACallAndBlendFromFarToNear) {
    Object& subject = place(
        "template subject\n"
        "  node far at=0,0,2: disc 4,4 #ff000080 unlit\n"
        "  node middle at=0,0,1: disc 4,4 #00ff0080 unlit\n"
        "  node near: disc 4,4 #ffffff40 unlit\n");
    // Moving, so that the scene is drawn anew each frame, and past the first frames' rehearsals.
    auto callsAfterFrames = [&, step = 0]() mutable {
        for (int frame = 0; frame < 8; ++frame) {
            // Alternates between z = 0.01 and 0, too little to change what the colours below
            // should be.
            subject.setPosition({0, 0, ++step % 2 * 0.01f});
            runFrame(0);
        }
        return lastFrameCounts().drawCalls;
    };
    EXPECT_EQ(callsAfterFrames(), 1);
    // From the sky, half red gives (0.5, 0, 0.5), half green over that (0.25, 0.5, 0.25), and a
    // quarter of white (0.44, 0.62, 0.44). Blended in another order the numbers would differ.
    EXPECT_TRUE(looksLike(colorAt({}), {0.44f, 0.62f, 0.44f}));
    subject.find("middle")->setActive(false);
    EXPECT_EQ(callsAfterFrames(), 1);
    // Without the green disc the quarter of white lies straight on (0.5, 0, 0.5).
    EXPECT_TRUE(looksLike(colorAt({}), {0.62f, 0.25f, 0.62f}));
    subject.find("near")->setActive(false);
    EXPECT_TRUE(looksLike(colorAt({}), {0.5f, 0, 0.5f}));
}

TEST_F(Drawing, LongSceneryIsWholeAtTheScreensEdgesAndItsDecalsShow) {
    place(
        "template subject\n"
        "  repeat 300 step=1,0,0\n"
        "    quad .5 #0f0 at=0,0,-.5 unlit\n"
        "    box 1 #f00 unlit\n");
    for (const float x : {20.f, 203.f}) {
        camera_->object().setPosition({x, 0, -30});
        for (const float side : {-1.f, 1.f}) {
            // At this depth the view reaches 6.9 to each side, so 6.65 is close to the screen's
            // edge. It falls on a box just beside its decal: seen from 20, x = 26.65 is in the box
            // from 26.5 and left of the decal from 26.75.
            EXPECT_TRUE(looksLike(colorAt({x + side * 6.65f, 0, -0.5f}), kRed));
            // The decal lies in the very plane of the box's front, at z = -0.5, so it must win
            // where the two depths are equal.
            EXPECT_TRUE(looksLike(colorAt({x + side * 6, 0, -0.5f}), kGreen));
        }
    }
}

TEST_F(Drawing, SceneryComingIntoViewAndGoingOutOfItShowsJustWhatIsThere) {
    // The parts of a map in view go out as one merged call, which is drawn with what was merged for the parts seen
    // before while those in view are among them.
    place(
        "template subject\n"
        "  repeat 300 step=1,0,0\n"
        "    quad .5 #0f0 at=0,0,-.5 unlit\n"
        "    box 1 #f00 unlit\n");
    // Out and back, in steps shorter than a part of the map.
    for (int step = 0; step < 40; ++step) {
        // Goes from 20 to 32 in steps of 0.6 and comes back by the same places.
        const float at = 20 + static_cast<float>(step < 20 ? step : 40 - step) * 0.6f;
        camera_->object().setPosition({at, 0, -30});
        // On a decal, and on its box beside it.
        for (const float offset : {-6.f, -2.f, 0.f, 3.f, 6.f}) {
            // Rounded to the middle of a box, where its decal is. The furthest point read is 0.4 +
            // 6 + 0.4 = 6.8 from the camera's x, still within the 6.9 that it sees.
            const float x = std::round(at) + offset;
            SCOPED_TRACE(testing::Message() << "at " << x << " seen from " << at);
            EXPECT_TRUE(looksLike(colorAt({x, 0, -0.5f}), kGreen));
            EXPECT_TRUE(looksLike(colorAt({x + 0.4f, 0, -0.5f}), kRed));
        }
    }
}

TEST_F(Drawing, AShadowLiesOnTheGroundBelowAJumper) {
    place("template subject\n  box 20,1,20 #fff at=0,-.5,0 unlit solid\n  node jumper at=2,3,0: BlobShadow\n");
    camera_ = &placeCamera({0, 15, -30}, {});
    // The fixture's own camera is still there. The new one must be the one that draws, since
    // colorAt projects through camera_.
    camera_->priority = 1;
    runFrames();
    EXPECT_LT(colorAt({2, 0, 0}).g, 0.8f);
    // Just over half a unit from the point below the jumper the ground is plain again, so the
    // shadow is both in its place and small.
    EXPECT_TRUE(looksLike(colorAt({2.55f, 0, 0}), kWhite));
}

TEST_F(Drawing, AFadedObjectsCardsAreFadedAsItsShapesAre) {
    place("template subject\n  node faded: card: box 2 #f00 unlit; MeshRenderer color=#ffffff80\n");
    // Half red over the blue sky, the same as a faded mesh gives.
    EXPECT_TRUE(looksLike(colorAt({}), {0.5f, 0, 0.5f}));
}

TEST_F(Drawing, CountedCoverageAddsAStepForEveryFragmentHiddenOrNot) {
    place(
        "template subject\n"
        "  box 2 #f00 unlit\n"
        "  box 2 #0f0 unlit at=1,0,3\n"
        "  quad 1 #00f at=4,0,0 glow\n");
    // Each fragment adds one step to the colour, so dividing by the step turns green back into a
    // count; rounding takes up what 8 bits lose.
    const auto countAt = [&](Vec3 point) { return std::lround(colorAt(point).g * 255 / kCoverageStep); };
    setCountingCoverage(true);
    EXPECT_EQ(countAt({-0.5f, 0, 0}), 1);
    EXPECT_EQ(countAt({0.5f, 0, 0}), 2) << "the box behind is counted where the front one hides it";
    // The sight line to this point passes the front box's near face at about x = 1.32, clear of
    // its edge at 1, so the box behind is counted alone.
    EXPECT_EQ(countAt({1.5f, 0, 3}), 1);
    EXPECT_EQ(countAt({4, 0, 0}), 1);
    EXPECT_EQ(countAt({-5, 0, 0}), 0);
    setCountingCoverage(false);
    // Switching the count off must bring the plain colours back, with the front box hiding the one
    // behind.
    EXPECT_TRUE(looksLike(colorAt({0.5f, 0, 0}), kRed));
    EXPECT_TRUE(looksLike(colorAt({-5, 0, 0}), kBlue));
}

TEST_F(Drawing, EachCardShowsItsPartsLitAndWhereTheyStandLetsWhatIsBehindThroughAndMovesWithItsNode) {
    Object& subject = place(
        "template subject\n"
        "  node crowd: repeat 2 step=0,3,0: card:\n"
        "    box 1 #f00 at=-3,-1.5,0; box 1 #f00 at=-1,-1.5,0; box .4 #0f0 unlit at=-3,-1.5,-.7\n"
        "  box 1 #f00 at=3,0,0\n"
        "  box 10,8,1 #fff unlit at=0,0,4\n");
    const render::DrawList list = render::gatherScene(1);
    // The repeat makes one card for each turn, its parts at heights of -1.5 and 1.5.
    EXPECT_EQ(list.cards.size(), 2);
    // The red box on the right and the white wall are the one mesh that remains.
    EXPECT_EQ(list.scenery.size(), 1) << "the cards' parts are no meshes of the scene";
    // Taken from a box that is a mesh, so that the cards' red boxes can be held to the same light
    // without its value being written here.
    const Color lit = colorAt({3, 0.3f, -0.5f});
    EXPECT_GT(lit.r, 0.5f);
    for (const float y : {-1.5f, 1.5f}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(looksLike(colorAt({-3, y + 0.3f, -0.5f}), lit));
        EXPECT_TRUE(looksLike(colorAt({-1, y - 0.3f, -0.5f}), lit));
        // The small box sticks out to z = -0.9, in front of the large one that it shares a card
        // with.
        EXPECT_TRUE(looksLike(colorAt({-3, y, -0.9f}), kGreen));
        // Between the two red boxes the card has nothing, and the white wall must show through.
        EXPECT_TRUE(looksLike(colorAt({-2, y, -0.5f}), kWhite));
    }
    subject.find("crowd")->setPosition({0, 0.8f, 0});
    // The upper box spanned heights of 1 to 2 and now spans 1.8 to 2.8, so 1.4 is bare and 2.6 is
    // covered.
    EXPECT_TRUE(looksLike(colorAt({-1, 1.4f, -0.5f}), kWhite));
    EXPECT_TRUE(looksLike(colorAt({-1, 2.6f, -0.5f}), lit));
}

TEST_F(Drawing, ACardHidesTheFiguresBehindItAndNotThoseInFront) {
    place(
        "template subject\n"
        "  card: box 4 #f00 unlit\n"
        "  node front: outline; box 2 #0f0 unlit at=-2,0,-4\n"
        "  node back: outline; box 2,2,1 #ff0 unlit at=2.5,0,4\n");
    // The green box reaches from x = -3 to -1 and overlaps the card, which starts at -2, so depth
    // has to decide here.
    EXPECT_TRUE(looksLike(colorAt({-1.3f, 0, -5}), kGreen)) << "before the card";
    EXPECT_TRUE(looksLike(colorAt({0, 0, -2}), kRed));
    // The yellow box starts at x = 1.5 and lies behind this point of the card, whose edge is at 2.
    EXPECT_TRUE(looksLike(colorAt({1.65f, 0, -2}), kRed)) << "the card before the figure behind it";
    EXPECT_TRUE(looksLike(colorAt({3.2f, 0, 3.5f}), {1, 1, 0})) << "the figure behind, beside the card";
}

TEST_F(Drawing, ATurnedSecondCopyOfAModelWithCardsShowsItsPartsAsTheyStand) {
    place(
        "template people\n  card: box 1 #f00 unlit\n"
        "template subject\n  object people at=-3,0,0\n  object people at=3,0,0 rot=0,90,0\n");
    // Turned by 90 degrees a cube looks the same, but a card that turned with its model would be
    // seen edge on. The points at 2.6 and 3.4 are 0.1 inside the cube's two edges and would then
    // miss it.
    for (const float x : {-3.4f, 2.6f, 3.4f}) EXPECT_TRUE(looksLike(colorAt({x, 0, -0.6f}), kRed)) << x;
}

TEST_F(Drawing, AStillFigureShownTwiceIsDrawnAsPicturesOfItselfLitOutlinedAndInDepthAsItsMeshes) {
    Object& subject = place(
        "template thing\n  outline\n  box 1 #f00\n  box .3 #0f0 unlit at=0,.2,-.6\n"
        "template subject\n  object thing at=-2,0,0\n  object thing at=2,0,0 rot=0,30,0\n"
        // A post that stands in the first between its middle and its front, and one in front of the second; and a
        // figure's post behind the second, drawn after its picture.
        "  box .3,3,.4 #00f unlit at=-2.2,0,-.1\n  box .2,.2,.2 #fff unlit at=2,-.3,-1.2\n"
        "  node behind: outline; box .3,3,.3 #ff0 unlit at=2.3,0,1\n");
    std::vector<MeshRenderer*> things;
    for (MeshRenderer* renderer : subject.getAllInChildren<MeshRenderer>())
        if (renderer->outline && renderer->object().name != "behind") things.push_back(renderer);
    ASSERT_EQ(things.size(), 2);
    // Sorted by x, so that things[0] is the left one and things[1] the right one in the checks at
    // the end.
    std::ranges::sort(things, {}, [](const MeshRenderer* thing) { return thing->object().position().x; });
    const auto setPicturing = [&](MeshRenderer::Picturing picturing) {
        for (MeshRenderer* thing : things) thing->picturing = picturing;
    };
    // Lit faces and their outlines, the knob, the post in the first, the box in front of the second, the second
    // before the figure's post and that post above it.
    const Vec3 spots[] = {{-2, -0.2f, -0.5f},   {-1.486f, -0.2f, -0.5f}, {-2, 0.2f, -0.75f},   {-2.2f, -0.2f, -0.5f},
                          {-2.2f, 0.8f, -0.1f}, {2.1f, 0.2f, -0.5f},     {2.55f, 0.2f, -0.3f}, {2, -0.3f, -1.3f},
                          {2.3f, -0.2f, -0.5f}, {2.3f, 1.2f, 1}};
    // The colours as meshes are read first, and the pictures are held to them below. Nothing but
    // the way of drawing may differ between the two.
    setPicturing(MeshRenderer::Picturing::Never);
    std::vector<Color> meshes;
    for (const Vec3 spot : spots) meshes.push_back(colorAt(spot));
    // The post is inside the first box, reaching forward to z = -0.3 while the box's front is at
    // -0.5. A picture without depth would let the wrong one of them show.
    EXPECT_TRUE(looksLike(meshes[3], meshes[0])) << "the post stands behind the first's front";
    EXPECT_TRUE(looksLike(meshes[9], {1, 1, 0})) << "the figure's post shows above the second";
    EXPECT_FALSE(looksLike(meshes[8], {1, 1, 0})) << "and is hidden behind it";
    // They are drawn under a cover, and only then.
    setPicturing(MeshRenderer::Picturing::Still);
    setSceneCovered(true);
    // The pictures are made over frames, so several are given to them before the cover lifts.
    for (int frame = 0; frame < 10; ++frame) runFrame(0);
    setSceneCovered(false);
    // The pictures are ready by now, yet things marked as moving must not use them: three figures
    // then, against one figure and two pictures once they are marked still.
    for (const auto& [picturing, pictures] :
         {std::pair{MeshRenderer::Picturing::Moving, 0}, std::pair{MeshRenderer::Picturing::Still, 2}}) {
        setPicturing(picturing);
        const render::DrawList list = render::gatherScene(1);
        EXPECT_EQ(list.pictures.size(), pictures);
        EXPECT_EQ(list.figures.size(), 3 - pictures);
    }
    for (std::size_t i = 0; i < std::size(spots); ++i) EXPECT_TRUE(looksLike(colorAt(spots[i]), meshes[i])) << i;
    // Turned about anything but its upright, or near the camera, it is drawn as meshes.
    things[0]->object().setLocalEulerAngles({20, 0, 0});
    // Ten units from the camera instead of thirty.
    things[1]->object().setPosition({2, 0, -20});
    EXPECT_TRUE(render::gatherScene(1).pictures.empty());
}

TEST_F(Drawing, PicturesShowFromACopyOfTheirPageOnceItSettlesAndLaterOnesAreDrawnOntoTheCopy) {
    Object& subject = place(
        "template thing\n  outline\n  box 1 #f00\n  box .3 #0f0 unlit at=0,.2,-.6\n"
        "template other\n  outline\n  box 1,.6,1 #ff0\n  box .3 #f0f unlit at=.2,0,-.6\n"
        "template subject\n  object thing at=-2,0,0\n  object thing at=2,0,0 rot=0,30,0\n"
        // Posts that stand in the first between its middle and its front, and just before its front: the depth is
        // copied too.
        "  box .3,3,.4 #00f unlit at=-2.2,0,-.1\n  box .2,3,.05 #00f unlit at=-1.7,0,-.56\n"
        "  node later: object other at=-2,3,0; object other at=2,3,0 rot=0,-20,0\n");
    Object& later = *subject.find("later");
    const auto setPicturing = [&](MeshRenderer::Picturing picturing) {
        for (MeshRenderer* renderer : subject.getAllInChildren<MeshRenderer>())
            if (renderer->outline) renderer->picturing = picturing;
    };
    // Lit faces and knobs of both models, the post within the first and above it, and the one before it.
    const Vec3 spots[] = {{-2, -0.2f, -0.5f},   {-2, 0.2f, -0.75f},    {-2.2f, -0.2f, -0.5f},
                          {-2.2f, 0.8f, -0.1f}, {-1.7f, -0.2f, -0.6f}, {2.1f, 0.2f, -0.5f},
                          {-1.8f, 3, -0.75f},   {-2.3f, 3.1f, -0.5f},  {2.1f, 3, -0.5f}};
    // Read while the second model is still shown, as the last three spots are on it; it is
    // switched off only afterwards.
    std::vector<Color> meshes;
    for (const Vec3 spot : spots) meshes.push_back(colorAt(spot));
    // The first six are the first model's.
    const auto shownAsMeshes = [&](std::size_t spotsShown) {
        for (std::size_t i = 0; i < spotsShown; ++i) EXPECT_TRUE(looksLike(colorAt(spots[i]), meshes[i])) << i;
    };
    const auto drawUnderCover = [] {
        // Lifting the cover afterwards matters, since the readings that follow need the scene
        // itself on the screen.
        setSceneCovered(true);
        for (int frame = 0; frame < 10; ++frame) runFrame(0);
        setSceneCovered(false);
    };
    setPicturing(MeshRenderer::Picturing::Still);
    later.setActive(false);
    drawUnderCover();
    ASSERT_EQ(render::gatherScene(1).pictures.size(), 2);
    // This post reaches only about 0.035 further forward than the outer knob's neighbour, the
    // box's front, so a copy that lost or coarsened the depth would hide it.
    EXPECT_TRUE(looksLike(meshes[4], kBlue)) << "the post before the first's front";
    shownAsMeshes(6);
    // The copy has room for the later model's pictures, which go on it as they would have gone on the page.
    later.setActive(true);
    drawUnderCover();
    // Two pictures for each model, both models now being shown.
    ASSERT_EQ(render::gatherScene(1).pictures.size(), 4);
    shownAsMeshes(std::size(spots));
}

TEST_F(Drawing, CardsTooManyForAPageShowWithLessDetailAndACardOfNoSizeGetsNoPicture) {
    place(
        "template subject\n"
        "  repeat 40 step=0,0,.01: card: box .9,.9,.1 #f00 unlit at=0,0,-24\n"
        "  node nothing: card: box 0 #0f0 at=3,0,0\n");
    // Each card stands some 6 units from the camera and fills more than half the screen's height,
    // so forty of them at full detail ask for far more room than one would.
    const render::DrawList list = render::gatherScene(1);
    // Forty and not forty-one: the card of no size is left out, and the outlines below must not
    // carry a division by its size.
    EXPECT_EQ(list.cards.size(), 40);
    for (const render::CardDraw& card : list.cards)
        for (const Vec2 corner : card.outline) EXPECT_TRUE(std::isfinite(corner.x + corner.y));
    // The front of the nearest card, 0.05 before its middle at z = -24.
    EXPECT_TRUE(looksLike(colorAt({0, 0, -24.05f}), kRed));
}

TEST_F(Drawing, PicturesThatALargerWindowOutgrowsAreDrawnAgainAChunkAFrameTheOldOnesShowingMeanwhile) {
    place(
        "template subject\n"
        "  node left: card: box 1 #f00 unlit at=-2,0,0\n"
        "  node right: card: box 1 #f00 unlit at=2,0,0\n");
    // Each call gathers the scene once and so stands for a frame here, which makes the number of
    // calls part of the test.
    const auto texels = [] {
        std::vector<Rect> all;
        for (const render::CardDraw& card : render::gatherScene(1).cards) all.push_back(card.texels);
        return all;
    };
    const std::vector<Rect> small = texels();
    ASSERT_EQ(small.size(), 2);
    setScreenSize(1920, 1080);
    // The two are gathered in the order written, the first frame and then the second after the
    // window has grown.
    const std::vector<Rect> first = texels(), second = texels();
    // The two comparisons must disagree: exactly one of the cards has a new place on its page, and
    // the other still shows its old picture.
    EXPECT_NE(first[0] == small[0], first[1] == small[1]) << "one chunk is drawn again in the first frame";
    EXPECT_TRUE(second[0] != small[0] && second[1] != small[1]);
    for (const float x : {-2.f, 2.f}) EXPECT_TRUE(looksLike(colorAt({x, 0, -0.5f}), kRed));
}

TEST_F(Drawing, AMovingSceneUnderACoverLeavesTheScreenAsItWasAndShowsAsItStandsOnceTheCoverLifts) {
    Object& subject = place("template subject\n  outline\n  box 2 #f00 unlit\n");
    setQualityLevel(8);
    subject.setPosition({-3, 0, 0});
    // Past the first frames on a new target, which each add a shader's rehearsal to the scene.
    for (int frame = 0; frame < 8; ++frame) runFrame(0);
    // What the screen must still hold, to the byte, after ten covered frames.
    const Bitmap uncovered = captureScreen();
    setSceneCovered(true);
    // It moves in every frame, so it is looked at, rehearsed, and then never drawn whole while the cover is up; nor
    // does it hold the cover, as a scene with meshes still to make does.
    for (int frame = 1; frame <= 10; ++frame) {
        // From -3 by 0.6 a frame, so it stands at 3 after the tenth.
        subject.setPosition({-3 + 0.6f * static_cast<float>(frame), 0, 0});
        runFrame(0);
        // The first three are let off, as the scene may still be getting ready in them.
        if (frame > 3) {
            EXPECT_FALSE(isSceneUnmade()) << frame;
        }
    }
    EXPECT_TRUE(captureScreen().bytes == uncovered.bytes);
    setSceneCovered(false);
    // At its new place as soon as the cover lifts, with nothing left at the old one, though the
    // moves between were not shown.
    EXPECT_TRUE(looksLike(colorAt({3, 0, -1}), kRed));
    EXPECT_TRUE(looksLike(colorAt({-3, 0, -1}), kBlue));
}

TEST_F(Drawing, AStillSceneIsShownAgainAndWhateverChangesInItShowsInTheNextFrame) {
    Object& subject = place("template subject\n  box 2 #fff unlit\n");
    MeshRenderer& box = *subject.getInChildren<MeshRenderer>();
    Lighting& lighting = *liveLighting_;
    constexpr Vec3 kBeside{5, 0, 0};
    struct Change {
        const char* what;
        std::function<void()> make;
        Color middle, beside;
    };
    // The changes add up: each is made on what those before it left. The box is still green when
    // it moves aside, and the sky already red when the box is switched off.
    const Change changes[] = {
        {"nothing", [] {}, kWhite, kBlue},
        {"the tint", [&] { box.color = kGreen; }, kGreen, kBlue},
        {"the sky", [&] { lighting.sky = lighting.horizon = kRed; }, kGreen, kRed},
        {"the place", [&] { subject.setPosition(kBeside); }, kRed, kGreen},
        {"the box switched off", [&] { box.setEnabled(false); }, kRed, kRed},
        {"the box switched on", [&] { box.setEnabled(true); }, kRed, kGreen},
    };
    // The smoothed qualities draw the scene into a buffer of its own, which keeps it while the canvases are drawn.
    for (const int level : {8, 6}) {
        setQualityLevel(level);
        // Takes back what the last round changed; the box itself needs nothing, since the list
        // ends with it switched on.
        box.color = kWhite;
        subject.setPosition({});
        lighting.sky = lighting.horizon = kBlue;
        // Past the first frames on a new target, which each add a shader's rehearsal to the scene.
        for (int frame = 0; frame < 8; ++frame) runFrame(0);
        for (const auto& [what, make, middle, beside] : changes) {
            SCOPED_TRACE(testing::Message() << what << " at quality " << level);
            make();
            // Each reading runs a frame, so only the first one at the middle is the very frame of
            // the change. Those after it must show the same from what was kept.
            for (const char* frame : {"changed", "shown again"}) {
                EXPECT_TRUE(looksLike(colorAt({}), middle)) << frame;
                EXPECT_TRUE(looksLike(colorAt(kBeside), beside)) << frame;
            }
        }
    }
}

TEST_F(Drawing, AStillSceneIsDrawnAgainForATextureThatItShowsAndNotForOneMadeElsewhere) {
    place("template subject\n  node crowd: card: box 1 #f00 unlit\n  box 1 #0f0 unlit at=3,0,0\n");
    setQualityLevel(8);
    const auto callsOfNextFrame = [] {
        runFrame(0);
        return lastFrameCounts().drawCalls;
    };
    for (int frame = 0; frame < 8; ++frame) runFrame(0);
    const int shownAgain = callsOfNextFrame();
    // Two frames alike show that the scene has settled, without which the comparisons below would
    // mean nothing.
    ASSERT_EQ(callsOfNextFrame(), shownAgain);
    // As a picture's target, made while a menu's backdrop stands still.
    const render::GlObject elsewhere = render::createTexture(5, 5, GL_RGBA8);
    // Making a texture that the scene does not show must not cost a drawing of the scene.
    EXPECT_EQ(callsOfNextFrame(), shownAgain);
    const std::vector<render::CardDraw> cards = render::gatherScene(1).cards;
    ASSERT_EQ(cards.size(), 1);
    // As the card's picture drawn again onto its page.
    render::noteTextureChange(cards[0].texture);
    // One frame draws the scene again, and the next is back to the lower count.
    EXPECT_GT(callsOfNextFrame(), shownAgain);
    EXPECT_EQ(callsOfNextFrame(), shownAgain);
    EXPECT_TRUE(looksLike(colorAt({}), kRed));
}

TEST_F(Drawing, AFigureMovesBeforeAStillBackdropAsIfItWereDrawnAgainEveryFrame) {
    // As scenery, a wall behind with a pane of glass before it and a pillar in front; then a veil nearer still. An
    // outlined figure walks between them, behind the pillar and the veil.
    addAssetText("backdrop.bv",
                 "template backdrop\n  box 30,20,1 #0f0 unlit at=0,0,5\n  box 2,20,1 #00f unlit at=4,0,-3\n"
                 "  node glass at=-1,0,4: disc 4,4 #ffffff80 unlit\n"
                 "  node veil at=2,0,-1: disc 1.8,1.8 #0000ff80 unlit\n"
                 "template walker\n  outline\n  box 1 #f00 unlit\n");
    MeshRenderer& backdrop = *clone(findTemplate("backdrop"))->getInChildren<MeshRenderer>();
    Object& walker = *clone(findTemplate("walker"));
    // Works out the colour from near to far: the pillar hides what is behind it, the veil tints
    // the walker or the backdrop, and the walker hides the glass and the wall.
    const auto seenAt = [](float x, bool isWalkerThere) {
        if (std::fabs(x - 4) < 0.9f) return kBlue;
        // Half white over the green wall.
        const Color glass{0.5f, 1, 0.5f};
        const Color behind = isWalkerThere ? kRed : std::fabs(x + 1) < 1.8f ? glass : kGreen;
        // The bounds here are a little inside the shapes' own, 0.7 for a veil of radius 0.9, so
        // that points do not fall on their edges.
        if (std::fabs(x - 2) > 0.7f) return behind;
        // The veil is half opaque blue: red behind it gives (0.5, 0, 0.5).
        return Color{behind.r * 0.5f, behind.g * 0.5f, behind.b * 0.5f + 0.5f};
    };
    // Out and back, and out again further away, where what stood nearer before must not hide it.
    constexpr float kWalk[] = {-4, -2.5f, -1, 0.5f, 2, 4, 2, 0.5f, -1, -2.5f, -4, -2.5f, -1, 0.5f, 2, 4};
    for (const int level : {8, 7, 6}) {
        setQualityLevel(level);
        backdrop.color = kWhite;
        // Long enough for the backdrop to be kept and then brought back, frame after frame.
        for (std::size_t step = 1; step < std::size(kWalk); ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step << " at quality " << level);
            // From the eleventh move on the walker is 2 units further off, still before the glass
            // and the wall. If the depth it had left nearer by were kept, it would be hidden.
            const auto depth = [](std::size_t at) { return at > 10 ? 2.f : 0.f; };
            const Vec3 was{kWalk[step - 1], 0, depth(step - 1)}, is{kWalk[step], 0, depth(step)};
            walker.setPosition(is);
            // The place just left must show the backdrop again, with no trace of the walker. The
            // stops are at least 1.5 apart, so the walker, 1 wide, is clear of it.
            EXPECT_TRUE(looksLike(colorAt(was), seenAt(was.x, false)));
            EXPECT_TRUE(looksLike(colorAt(is), seenAt(is.x, true)));
        }
        // Kept a band at a time, every row of it comes back as it was drawn: the screen is the same to the byte as
        // once the backdrop has changed and changed back, and so is drawn anew.
        runFrame(0);
        const Bitmap brought = captureScreen();
        backdrop.color = kRed;
        // The frame in between is needed: a change taken back before a frame ran would leave the
        // scene as it was, and the kept backdrop would be compared with itself.
        runFrame(0);
        backdrop.color = kWhite;
        runFrame(0);
        const Bitmap drawn = captureScreen();
        ASSERT_EQ(brought.bytes.size(), drawn.bytes.size());
        int differing = 0;
        // Goes pixel by pixel, so that the count is of pixels and not of bytes.
        for (std::size_t at = 0; at < drawn.bytes.size(); at += Bitmap::kChannels)
            differing += !std::equal(&drawn.bytes[at], &drawn.bytes[at] + Bitmap::kChannels, &brought.bytes[at]);
        EXPECT_EQ(differing, 0) << "pixels at quality " << level;
        backdrop.color = kRed;
        // A red tint leaves nothing of the green wall, so black shows that the kept backdrop was
        // dropped as soon as its colour changed.
        EXPECT_TRUE(looksLike(colorAt({0, 3, 0}), {0, 0, 0})) << "at quality " << level;
    }
}

TEST_F(Drawing, ASceneGatheredWithNoTimeLeftForMakingLeavesOutOnlyWhatHasNoMeshYet) {
    Object& subject =
        place("template subject\n  node made: box 2 #f00 unlit\n  node unmade at=4,0,0: box 2 #0f0 unlit\n");
    Object& unmade = *subject.find("unmade");
    // Switched off for the first gathering, so that only the other node's mesh is made by it.
    unmade.setActive(false);
    const auto gather = [](std::optional<std::chrono::steady_clock::time_point> makeUntil) {
        return render::gatherScene(1, makeUntil);
    };
    ASSERT_EQ(gather(std::nullopt).scenery.size(), 1);
    unmade.setActive(true);
    // A deadline already gone by, so no mesh can be made in time, while those made before may
    // still be used.
    const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const render::DrawList partial = gather(past);
    EXPECT_TRUE(partial.isPartial);
    ASSERT_EQ(partial.scenery.size(), 1);
    // The one that is left stands at the origin, so it is the node whose mesh existed; the other
    // is at x = 4.
    EXPECT_EQ(partial.scenery.front().instance.toWorld.origin, (Vec3{}));
    // No deadline, so this makes the missing mesh. The gathering after it has the past deadline
    // again and must still be whole.
    EXPECT_FALSE(gather(std::nullopt).isPartial);
    const render::DrawList whole = gather(past);
    EXPECT_FALSE(whole.isPartial);
    EXPECT_EQ(whole.scenery.size(), 2);
}

TEST_F(Drawing, APictureGatheredWithNoTimeLeftPutsOffItsMeshesAndMakesThemAsIfGatheredWhole) {
    Object& subject = place(
        "template subject\n"
        "  node wall: box 4,2,.1 #f00 unlit\n"
        "  node figure at=1,0,0\n"
        "    outline\n"
        "    box .8 #0f0\n"
        "  node ghost at=-1,0,-1: box 1 #00f; MeshRenderer color=#ffffff80\n"
        "  node glass at=0,1,2: disc 1,1 #ffffff80 unlit\n"
        "  node camera at=0,0,-10: Camera\n");
    const auto now = std::chrono::steady_clock::now();
    const auto past = now - std::chrono::seconds(1), later = now + std::chrono::minutes(1);
    render::DrawList putOff = render::gatherPicture(subject, {64, 64}, 1, past);
    // The wall, the figure, the ghost and the glass: a picture gathered late lists what it lacks,
    // so that makeUnmade can finish it.
    EXPECT_EQ(putOff.unmade.size(), 4);
    EXPECT_TRUE(putOff.isEmpty());
    // With the deadline gone by it must report that work is left, and the next call, with a minute
    // to spare, that none is.
    EXPECT_FALSE(render::makeUnmade(putOff, past));
    EXPECT_TRUE(render::makeUnmade(putOff, later));
    // Gathered only after the other list was finished, so that it cannot have made the meshes for
    // it.
    const render::DrawList whole = render::gatherPicture(subject, {64, 64}, 1);
    using Drawn = std::vector<std::pair<const render::Mesh*, Vec3>>;
    // Compares the meshes by address, so the two lists must share the same meshes and not just
    // equal ones, in the same order.
    const auto drawn = [](const std::vector<render::MeshDraw>& draws) {
        Drawn all;
        for (const render::MeshDraw& draw : draws) all.emplace_back(draw.mesh, draw.instance.toWorld.origin);
        return all;
    };
    const auto blended = [&](const render::DrawList& list) {
        std::vector<std::pair<std::size_t, float>> all;
        // The index tells which kind of blended thing it is. As the pairs are compared in order,
        // the sorting by depth must agree too.
        for (const render::BlendedDraw& draw : list.blended) all.emplace_back(draw.what.index(), draw.depth);
        return all;
    };
    EXPECT_EQ(drawn(putOff.scenery).size(), 1);
    EXPECT_EQ(drawn(putOff.scenery), drawn(whole.scenery));
    EXPECT_EQ(drawn(putOff.figures), drawn(whole.figures));
    EXPECT_EQ(blended(putOff).size(), 2) << "the ghost and the glass";
    EXPECT_EQ(blended(putOff), blended(whole));
}

class Poster : public Component {
public:
    void onGui() override {
        // Lets only the left half of the picture through, which is 100 wide.
        paint::setClip(Rect{0, 0, 50, 100});
        paint::sprite({0, 0, 100, 100}, *findSprite("poster"));
        // Painted after the picture, to show that drawing a picture leaves painting able to go on.
        fillRect({200, 0, 10, 10}, kGreen);
    }
};

TEST_F(Drawing, APictureIsUprightCutOutAndMayBeDrawnInTheMiddleOfPainting) {
    addAssetText("test.bv",
                 "picture poster size=64,64\n"
                 "  quad 10,2 #f00 at=0,1,0 unlit\n"
                 "  image poster 1,1 at=0,-1,0\n"
                 "  node camera at=0,0,-10: Camera\n");
    createObject("poster").add<Poster>();
    runFrame(0);
    const Bitmap screen = captureScreen();
    // Rows count from the top here. The red quad fills the upper half of the picture, so red at 25
    // and blue at 75 mean that it is upright.
    EXPECT_TRUE(looksLike(screen.colorAt(25, 25), kRed));
    EXPECT_TRUE(looksLike(screen.colorAt(25, 75), kBlue));
    // Level with the red but right of the clip's edge at 50.
    EXPECT_TRUE(looksLike(screen.colorAt(75, 25), kBlue));
    EXPECT_TRUE(looksLike(screen.colorAt(205, 5), kGreen));
}

/// Rectangles and pictures, side by side along the top and stacked further down.
class Mosaic : public Component {
public:
    void onGui() override {
        if (!drawn) return;
        for (int i = 0; i < 10; ++i) {
            // Each rectangle ends where the next picture begins, so the row of twenty touches but
            // does not overlap and may be drawn in any order.
            fillRect({40.f * i, 0, 20, 20}, kGreen);
            paint::sprite({40.f * i + 20, 0, 20, 20}, *findSprite("poster"));
        }
        // These three overlap on row 230: green from 0, the picture from 20, red from 40, each
        // over the last. They cannot be regrouped by material without changing what shows.
        fillRect({0, 200, 60, 60}, kGreen);
        paint::sprite({20, 200, 60, 60}, *findSprite("poster"));
        fillRect({40, 220, 20, 20}, kRed);
    }

    bool drawn = true;
};

TEST_F(Drawing, PaintingThatOverlapsNothingSharesCallsAndWhatOverlapsKeepsItsOrder) {
    addAssetText("test.bv",
                 "picture poster size=16,16\n"
                 "  quad 20,20 #00f unlit\n"
                 "  node camera at=0,0,-10: Camera\n");
    Mosaic& mosaic = createObject("mosaic").add<Mosaic>();
    // Past the frames that keep the scene's backdrop, which draw more than the frames after them.
    for (int frame = 0; frame < 8; ++frame) runFrame(0);
    const auto callsAfterFrames = [] {
        // A frame's counts close before its last painting is drawn.
        for (int frame = 0; frame < 3; ++frame) runFrame(0);
        return lastFrameCounts().drawCalls;
    };
    const int withMosaic = callsAfterFrames();
    // Taken before the mosaic is switched off, as the colours below are read from it.
    const Bitmap screen = captureScreen();
    mosaic.drawn = false;
    // The calls are counted again without the mosaic, so the difference is what its pieces cost,
    // whatever the scene itself takes.
    EXPECT_LE(withMosaic - callsAfterFrames(), 4) << "twenty-three pieces in two materials";
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(looksLike(screen.colorAt(40 * i + 10, 10), kGreen));
        EXPECT_TRUE(looksLike(screen.colorAt(40 * i + 30, 10), kBlue));
    }
    EXPECT_TRUE(looksLike(screen.colorAt(10, 230), kGreen));
    EXPECT_TRUE(looksLike(screen.colorAt(30, 230), kBlue)) << "the picture lies over the rectangle it was drawn after";
    EXPECT_TRUE(looksLike(screen.colorAt(50, 230), kRed)) << "and under the one drawn after it";
}

/// A tall bar of a capital, plain on the left and with the widest outline but a little on the right.
class Letters : public Component {
public:
    // The two letters are alike but for the outline and lie kApart from each other, so their ink
    // can be compared by adding that distance.
    static constexpr float kSize = 100, kOutline = 20, kApart = 300;

    void onGui() override {
        const GuiStyle style{.fontSize = static_cast<int>(kSize), .textColor = kWhite};
        drawLabel({100, 100, 200, kSize}, "I", style);
        drawLabel({100 + kApart, 100, 200, kSize}, "I", style, kOutline, kBlack);
    }
};

TEST_F(Drawing, ALettersOutlineReachesAsWideAsAskedAroundAllOfItsInk) {
    createObject("letters").add<Letters>();
    for (int frame = 0; frame < 3; ++frame) runFrame(0);
    const Bitmap screen = captureScreen();
    // Where the row through the bar's middle first and last shows something other than the sky, and its ink.
    struct Span {
        // A first of -1 means that nothing was found; the width then comes to 0, which the check
        // for a bar below does not let pass.
        int first = -1, last = -1;
        void add(int x) {
            if (first < 0) first = x;
            last = x;
        }
    };
    const auto spansFrom = [&](int from, int to) {
        std::pair<Span, Span> drawn;
        for (int x = from; x < to; ++x) {
            // The labels start at row 100 and are 100 high, so row 150 crosses the bar at half its
            // height.
            const Color seen = screen.colorAt(x, 150);
            if (!looksLike(seen, kBlue)) drawn.first.add(x);
            // Only nearly white pixels count as ink. The smoothed ones at the edge are neither ink
            // nor sky, hence the tolerances of a pixel or two.
            if (seen.r > 0.9f && seen.g > 0.9f && seen.b > 0.9f) drawn.second.add(x);
        }
        return drawn;
    };
    const auto [plain, plainInk] = spansFrom(0, 320);
    const auto [outlined, outlinedInk] = spansFrom(320, 640);
    ASSERT_GT(plainInk.last - plainInk.first, 5) << "no bar on the row";
    EXPECT_NEAR(plain.first, plainInk.first, 2) << "no outline on the plain letter";
    // An outline that ate into the letter would make the ink narrower than that of the plain one.
    EXPECT_NEAR(outlinedInk.first, plainInk.first + Letters::kApart, 1.5f) << "ink as wide with an outline";
    EXPECT_NEAR(outlinedInk.last, plainInk.last + Letters::kApart, 1.5f);
    EXPECT_NEAR(outlinedInk.first - outlined.first, Letters::kOutline, 2) << "the outline's left";
    EXPECT_NEAR(outlined.last - outlinedInk.last, Letters::kOutline, 2) << "the outline's right";
}

/// The layers of a HUD: a tag clipped to itself with a mark on it, a translucent plate, a gauge over it clipped to its
/// fill, a badge over the gauge, and a sign apart from them that comes and goes.
class Hud : public Component {
public:
    void onGui() override {
        // Layers are painted for the repaint only, as onGui is called for other events as well.
        if (guiEvent() != GuiEvent::Repaint || !isShown) return;
        paint::beginKeeping();
        // A name marks where a layer begins, and it runs to the next one. The order of the layers
        // is the order in which they lie over each other.
        paint::nextLayer("tag");
        paint::setClip(Rect{500, 10, 60, 40});
        paint::rect({490, 0, 80, 60}, kRed);
        // Taken off again, or the layers that follow would be cut to the tag.
        paint::setClip(std::nullopt);
        paint::nextLayer("mark");
        paint::rect({520, 20, 20, 20}, mark);
        paint::nextLayer("plate");
        paint::panel({10, 10, 100, 40}, {.top = plate, .bottom = plate, .radius = 12});
        paint::nextLayer("gauge");
        // The gauge's rectangle stays the same and only its clip changes with the fill, so a
        // change of clip alone must be noticed too.
        paint::setClip(Rect{10, 10, fill, 40});
        paint::rect({10, 10, 100, 40}, kRed);
        paint::setClip(std::nullopt);
        paint::nextLayer("badge");
        paint::rect({15, 25, 10, 10}, badge);
        if (isSignShown) {
            paint::nextLayer("sign");
            paint::rect({200, 10, 40, 40}, kRed.withAlpha(0.5f));
        }
        paint::endKeeping();
    }

    Color mark = kWhite;
    Color plate{0, 1, 0, 0.5f};
    float fill = 100;
    Color badge = kWhite;
    bool isSignShown = true;
    bool isShown = true;
};

TEST_F(Drawing, AHudKeptWhileItStandsStillShowsEachChangeOnTheFrameItIsPaintedInAndKeepsItsOrder) {
    Hud& hud = createObject("hud").add<Hud>();
    // The colour painted over the blue sky: half green gives (0, 0.5, 0.5).
    const auto over = [](Color painted) {
        return Color{painted.r * painted.a, painted.g * painted.a, painted.b * painted.a + 1 - painted.a};
    };
    for (const int level : {8, 6}) {
        setQualityLevel(level);
        // The round before left these changed, and the frames are counted from 0 again.
        hud.mark = kWhite;
        hud.plate = {0, 1, 0, 0.5f};
        hud.badge = kWhite;
        for (int frame = 0; frame < 30; ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << " at quality " << level);
            // The gauge drains for some frames and then stands, the badge over it turns green, the plate under both
            // turns white as the mark on the tag far from it turns green, and the sign goes for a frame.
            hud.fill = 100 - 10.0f * std::min(frame, 7);
            if (frame == 15) hud.badge = kGreen;
            if (frame == 18) hud.plate = {1, 1, 1, 0.5f};
            if (frame == 18) hud.mark = kGreen;
            // Gone for one frame and back in the next, so both the layer's leaving and its return
            // must show at once.
            hud.isSignShown = frame != 20;
            runFrame(0);
            const Bitmap screen = captureScreen();
            const auto seen = [&](int x, int y) { return screen.colorAt(x, y); };
            // At first the end is 110, the plate's own, so beyond it is sky; from the first step
            // down the plate shows there instead.
            const int end = 10 + static_cast<int>(hud.fill);
            EXPECT_TRUE(looksLike(seen(12, 15), kRed));
            EXPECT_TRUE(looksLike(seen(end - 3, 15), kRed)) << "the gauge's fill";
            EXPECT_TRUE(looksLike(seen(end + 3, 15), end + 3 < 110 ? over(hud.plate) : kBlue)) << "beyond its fill";
            EXPECT_TRUE(looksLike(seen(20, 30), hud.badge)) << "the badge over the gauge";
            // The least fill ends at 40, so the badge, from 15 to 25, and this point are over the
            // gauge in each frame.
            EXPECT_TRUE(looksLike(seen(28, 30), kRed)) << "the gauge beside the badge";
            EXPECT_TRUE(looksLike(seen(530, 30), hud.mark)) << "the mark";
            EXPECT_TRUE(looksLike(seen(510, 30), kRed)) << "the tag beside it";
            EXPECT_TRUE(looksLike(seen(495, 30), kBlue)) << "beyond the tag's clip";
            EXPECT_TRUE(looksLike(seen(220, 30), hud.isSignShown ? over(kRed.withAlpha(0.5f)) : kBlue)) << "the sign";
        }
    }
}

/// Draws another picture in each frame, each into a new texture, none of them one that a HUD shows.
class PostersInTurn : public Component {
public:
    void onGui() override {
        // Counted on a repaint only, so that other events do not use up posters; forty are defined
        // for the nineteen frames that the test runs.
        if (guiEvent() == GuiEvent::Repaint)
            paint::sprite({300, 200, 40, 40}, *findSprite("poster" + std::to_string(shown++)));
    }

    int shown = 0;
};

TEST_F(Drawing, AHudThatStandsStillIsKeptWhilePicturesAreMadeBesideIt) {
    std::string posters;
    for (int i = 0; i < 40; ++i)
        posters += "picture poster" + std::to_string(i) + " size=16,16\n  quad 20,20 #00f unlit\n" +
                   "  node camera at=0,0,-10: Camera\n";
    addAssetText("test.bv", posters);
    Hud& hud = createObject("hud").add<Hud>();
    createObject("posters").add<PostersInTurn>();
    const auto callsAfterFrames = [](int frames) {
        for (int frame = 0; frame < frames; ++frame) runFrame(0);
        return lastFrameCounts().drawCalls;
    };
    // Enough frames for the HUD to have stood still and been kept.
    const int withHud = callsAfterFrames(16);
    hud.isShown = false;
    // The posters go on in both counts, so the difference is the HUD's alone: six layers that now
    // cost one call at most.
    EXPECT_LE(withHud - callsAfterFrames(3), 1) << "set over the scene from its picture, not painted again";
}

/// As in a window, where pictures are drawn over frames.
class PacedDrawing : public Drawing {
protected:
    void SetUp() override { open(true); }
};

class WholePoster : public Component {
public:
    void onGui() override { paint::sprite({0, 0, 100, 100}, *findSprite("poster")); }
};

TEST_F(PacedDrawing, APictureDrawnOverFramesFadesInWithEveryPartInItsPlace) {
    // Sixty bars, each its own mesh, are more than one piece; the outlined box is a figure, drawn after them.
    addAssetText("test.bv",
                 "picture poster size=64,64\n"
                 "  repeat 60 step=.1,0,0 as=i\n"
                 "    node \"bar$i\" at=-2.95,1,0\n"
                 "      box .1,2,.1 #f00 unlit\n"
                 "  node figure at=1,-1,0\n"
                 "    outline\n"
                 "    box .8 #0f0 unlit\n"
                 "  node camera at=0,0,-10: Camera\n");
    createObject("poster").add<WholePoster>();
    // Runs a frame and returns the bar, the figure and the empty corner, in the order in which
    // they are taken apart below.
    const auto colorsAt = [] {
        runFrame();
        const Bitmap screen = captureScreen();
        return std::array{screen.colorAt(25, 25), screen.colorAt(75, 75), screen.colorAt(25, 75)};
    };
    EXPECT_TRUE(looksLike(colorsAt()[0], kBlue)) << "drawn in the frame that asked for it";
    bool hasFaded = false;
    // The condition runs one frame and the body another. The loop ends when the bars are fully
    // red, or after sixty rounds if they never get there.
    for (int frame = 0; frame < 60 && !looksLike(colorsAt()[0], kRed); ++frame) {
        const Color bar = colorsAt()[0];
        // Some red and some blue at once means that the picture is partly see-through over the
        // sky, so it was caught between absent and whole.
        hasFaded = hasFaded || (bar.r > 0.05f && bar.r < 0.9f && bar.b > 0.1f && bar.b < 0.95f);
    }
    const auto [bar, figure, sky] = colorsAt();
    EXPECT_TRUE(hasFaded);
    EXPECT_TRUE(looksLike(bar, kRed));
    EXPECT_TRUE(looksLike(figure, kGreen));
    EXPECT_TRUE(looksLike(sky, kBlue));
}

}  // namespace
