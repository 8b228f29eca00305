#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/render/shapes.h"

namespace engine::render {
namespace {

constexpr Vec3 kTowardsCamera = -kForward;
constexpr int kMostCorners = 64;
constexpr int kStarPoints = 5;
constexpr float kStarDents = 0.45f;
/// The steps in which a soft shape fades from its middle to its rim.
constexpr int kFadeSteps = 4;
/// Of a quarter of a soft disc's rim.
constexpr int kLeastSoftSegments = 3, kMostSoftSegments = 5;
/// Of an opacity, far less than a level of 255: a ring whose fade strays from straight by no more is left out.
constexpr float kStraightFade = 1e-4f;

/// 1 in the middle and 0 at a distance of 1, level at both ends.
float fade(float distance) {
    return 0.5f + 0.5f * std::cos(distance * kPi);
}

Surface quad(Vec2 half, bool soft) {
    const int lines = soft ? 2 * kFadeSteps + 1 : 2;
    Surface surface;
    for (int row = 0; row < lines; ++row)
        for (int column = 0; column < lines; ++column) {
            const float x = 2.f * column / (lines - 1) - 1, y = 2.f * row / (lines - 1) - 1;
            surface.add({x * half.x, y * half.y, 0}, kTowardsCamera, soft ? fade(x * x) * fade(y * y) : 1);
        }
    surface.grid(0, lines, lines);
    return surface;
}

/// Joins the ring of `inner` corners from `first` to the one of `outer` corners after it, each closed by a copy of its
/// first corner, by the order of their corners round the middle.
void joinRings(Surface& surface, int first, int inner, int outer) {
    const int second = first + inner + 1;
    for (int in = 0, out = 0; in < inner || out < outer;) {
        // Cross-multiplied, so that corners at one angle compare as equal.
        if (out == outer || (in < inner && (in + 1) * outer <= (out + 1) * inner)) {
            surface.triangle(first + in, first + in + 1, second + out);
            ++in;
        } else {
            surface.triangle(first + in, second + out, second + out + 1);
            ++out;
        }
    }
}

/// Rings from the hole to the rim, with a corner at the top. Every second corner lies at `dents` of the radius. A soft
/// one fades from its middle to `rimOpacity` at the rim, which has `rimCorners` corners if more than the others. Its
/// opacity runs straight from one ring to the next, so a ring where the fade runs straight on from the ring inside it
/// to the one outside is left out: the triangles between those two give every point the opacity it had, with fewer
/// triangles for the driver to set up (the middle ring of a disc, and two of a ring's).
Surface rings(Vec2 half, int corners, float hole, float dents, bool soft, float rimOpacity = 0, int rimCorners = 0) {
    const int steps = soft ? kFadeSteps : 1;
    rimCorners = std::max(rimCorners, corners);
    const auto opacityAt = [&](int ring) {
        const float across = static_cast<float>(ring) / steps;
        return soft ? rimOpacity + (1 - rimOpacity) * fade(hole > 0 ? 2 * across - 1 : across) : 1;
    };
    std::vector<int> kept{0};
    for (int ring = 1; ring < steps; ++ring) {
        const int inside = kept.back();
        const float straightOn = opacityAt(inside) + (opacityAt(ring + 1) - opacityAt(inside)) *
                                                         static_cast<float>(ring - inside) / (ring + 1 - inside);
        if (std::abs(opacityAt(ring) - straightOn) > kStraightFade) kept.push_back(ring);
    }
    kept.push_back(steps);
    Surface surface;
    for (const int ring : kept) {
        const float across = static_cast<float>(ring) / steps;
        const int around = ring == steps ? rimCorners : corners;
        for (int corner = 0; corner <= around; ++corner) {
            const float angle = 2 * kPi * (corner % around) / around;
            const float radius = (hole + (1 - hole) * across) * (corner % 2 == 1 ? dents : 1);
            surface.add(Vec3{std::sin(angle) * half.x, std::cos(angle) * half.y, 0} * radius, kTowardsCamera,
                        opacityAt(ring));
        }
    }
    const int rows = static_cast<int>(kept.size());
    if (rimCorners == corners) {
        surface.grid(0, rows, corners + 1);
    } else {
        surface.grid(0, rows - 1, corners + 1);
        joinRings(surface, (rows - 2) * (corners + 1), corners, rimCorners);
    }
    return surface;
}

/// What lies at or above height `line`: each triangle that the line crosses is cut along it, and the points on the cut
/// take the position and opacity that the edge had there, so what is kept looks as it did.
Surface keptAbove(const Surface& whole, float line) {
    const auto isAbove = [&](std::uint32_t point) { return whole.points[point].position.y >= line; };
    Surface kept;
    std::vector<int> keptPoint(whole.points.size(), -1);
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> cuts;
    const auto pointAt = [&](std::uint32_t point) {
        if (keptPoint[point] < 0) {
            const Surface::Point& it = whole.points[point];
            keptPoint[point] = kept.add(it.position, it.normal, it.opacity);
        }
        return keptPoint[point];
    };
    const auto cutAt = [&](std::uint32_t a, std::uint32_t b) {
        const auto edge = std::minmax(a, b);
        const auto found = cuts.find(edge);
        if (found != cuts.end()) return found->second;
        const Surface::Point &from = whole.points[edge.first], &to = whole.points[edge.second];
        const float along = (line - from.position.y) / (to.position.y - from.position.y);
        const int point = kept.add(from.position + (to.position - from.position) * along, from.normal,
                                   from.opacity + (to.opacity - from.opacity) * along);
        cuts.emplace(edge, point);
        return point;
    };
    for (std::size_t first = 0; first < whole.indices.size(); first += 3) {
        int corners[4], count = 0;
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const std::uint32_t here = whole.indices[first + corner], next = whole.indices[first + (corner + 1) % 3];
            if (isAbove(here)) corners[count++] = pointAt(here);
            if (isAbove(here) != isAbove(next)) corners[count++] = cutAt(here, next);
        }
        for (int corner = 2; corner < count; ++corner) kept.triangle(corners[0], corners[corner - 1], corners[corner]);
    }
    return kept;
}

Surface whole(const Part& part, float tolerance) {
    const Vec2 half{part.size.x / 2, part.size.y / 2};
    const int sides = std::min(part.sides, kMostCorners);
    if (part.shape == Shape::Quad) return quad(half, part.soft);
    if (part.shape == Shape::Star)
        return rings(half, 2 * (sides >= 2 ? sides : kStarPoints), 0, part.inner > 0 ? part.inner : kStarDents,
                     part.soft);
    // A soft rim fades to nothing, so it may stray as far as the tolerance; a hard one shows a third of that.
    const float radius = std::max(half.x, half.y);
    const int smooth = part.soft ? std::clamp(quarterSegments(radius, tolerance), kLeastSoftSegments, kMostSoftSegments)
                                 : std::max(2, quarterSegments(radius, tolerance / 3));
    return rings(half, sides >= 3 ? sides : 4 * smooth, part.inner, 1, part.soft, part.rimOpacity,
                 std::min(part.rimSides, kMostCorners));
}

Surface front(const Part& part, float tolerance) {
    Surface surface = whole(part, tolerance);
    return part.above > -part.size.y / 2 ? keptAbove(surface, part.above) : surface;
}

}  // namespace

Surface flatSurface(const Part& part, float tolerance, FlatSides sides) {
    Surface surface = front(part, tolerance);
    if (sides == FlatSides::Front) return surface;
    Surface back = surface;
    back.transform(Affine::of({}, {}, {1, 1, -1}));
    for (const std::uint32_t index : back.indices) surface.indices.push_back(index + surface.points.size());
    surface.points.insert(surface.points.end(), back.points.begin(), back.points.end());
    return surface;
}

}  // namespace engine::render
