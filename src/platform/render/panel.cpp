/*
 * Turns a panel's look into coloured triangles for the batch, with the smooth edge, the border and
 * the gradient all held in vertex colours. `addPanel` finds the size of a screen pixel in the
 * panel's units, `contoursOf` lists insets from the edge, outermost first, and `roundedOutline`
 * gives the points of each. `trianglesOf` joins them by index alone, so every contour needs the
 * same number of points in the same order.
 */
#include "platform/render/panel.h"

#include <algorithm>
#include <vector>

#include "platform/render/batch.h"
#include "platform/render/shapes.h"

namespace engine::render {
namespace {

constexpr float kCornerErrorInPixels = 0.15f;
constexpr int kBlurSteps = 4;

/// A panel is a nest of contours with colours blended between them, so that its pixels need no shader of their own.
struct Contour {
    float inset;
    /// 1 in the border and 0 in the fill.
    float border;
    float coverage;
};

std::vector<Contour> contoursOf(const paint::Panel& look, float pixel) {
    const float blur = std::max(look.softness, pixel), border = look.border > 0 ? 1 : 0;
    // The insets are centred on the edge, where coverage is one half. A softness of 8 at a pixel
    // of 1 gives insets -4, -2, 0, 2 and 4 with coverages 0, 0.16, 0.5, 0.84 and 1; a sharp edge
    // takes just -0.5 and 0.5.
    const int steps = look.softness > 2 * pixel ? kBlurSteps : 1;
    std::vector<Contour> contours;
    for (int step = 0; step <= steps; ++step) {
        const float t = static_cast<float>(step) / steps;
        contours.push_back({(t - 0.5f) * blur, border, t * t * (3 - 2 * t)});
    }
    if (look.border > 0) {
        // Border turns to fill over one pixel, but no further out than the last contour of the
        // blur, or the bands would fold over each other.
        const float inner = std::max(look.border - pixel / 2, blur / 2);
        contours.push_back({inner, 1, 1});
        contours.push_back({inner + pixel, 0, 1});
    }
    return contours;
}

/// Around the origin, with the same number of points at every inset.
std::vector<Vec2> roundedOutline(Vec2 half, float radius, float inset, int segments) {
    constexpr Vec2 kCorners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    // Past the radius an arc shrinks to a single place, yet all its points are still added to keep
    // the count.
    const float rounding = std::max(radius - inset, 0.f);
    const Vec2 core{std::max(half.x - inset - rounding, 0.f), std::max(half.y - inset - rounding, 0.f)};
    std::vector<Vec2> points;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= segments; ++i) {
            const float angle = kPi / 2 * (corner + static_cast<float>(i) / segments);
            points.push_back(core * kCorners[corner] + Vec2{std::cos(angle), std::sin(angle)} * rounding);
        }
    return points;
}

/// Bands between the contours, and level strips across the innermost.
std::vector<std::uint32_t> trianglesOf(std::uint32_t contours, std::uint32_t count) {
    std::vector<std::uint32_t> indices;
    const auto quad = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    };
    const std::uint32_t innermost = (contours - 1) * count;
    for (std::uint32_t first = 0; first < innermost; first += count)
        for (std::uint32_t i = 0; i < count; ++i)
            quad(first + i, first + (i + 1) % count, first + count + (i + 1) % count, first + count + i);
    const std::uint32_t bottom = count / 4;
    // Point `bottom` is the lowest on the left and the one before it the lowest on the right.
    // Walking up both sides pairs points of equal height, so the gradient runs straight down. With
    // 8 points the first strip is 2, 3, 0, 1.
    for (std::uint32_t i = 0; i + 1 < count / 2; ++i)
        quad(innermost + bottom + i, innermost + bottom + i + 1, innermost + (bottom + count - i - 2) % count,
             innermost + (bottom + count - i - 1) % count);
    return indices;
}

}  // namespace

void addPanel(const Affine& plane, Rect area, const paint::Panel& look) {
    // A width of 100 with a slant of 20 leaves 80, which is shifted 10 to the right at the top and
    // 10 to the left at the bottom.
    const Vec2 half{(area.width - std::fabs(look.slant)) / 2, area.height / 2};
    const float pixel = 2 / (plane.x.length() + plane.y.length());
    // Negated so that a NaN is turned away too, as is a plane without size, whose pixel is
    // infinite.
    if (!(half.x > 0 && half.y > 0 && std::isfinite(pixel))) return;
    const float radius = std::clamp(look.radius, 0.f, std::min(half.x, half.y));
    const int segments = quarterSegments((radius + look.softness / 2) / pixel, kCornerErrorInPixels);

    const std::vector<Contour> contours = contoursOf(look, pixel);
    std::vector<batch::Point> points;
    for (const Contour& contour : contours)
        for (const Vec2 point : roundedOutline(half, radius, contour.inset, segments)) {
            const float down = point.y / area.height, strength = contour.coverage * look.opacity;
            const Color fill =
                mix(premultiplied(look.top), premultiplied(look.bottom), std::clamp(down + 0.5f, 0.f, 1.f));
            const Color color = mix(fill, premultiplied(look.borderColor), contour.border);
            const Vec2 place = area.center() + Vec2{point.x - down * look.slant, point.y};
            points.push_back({plane.point({place.x, place.y, 0}), {}, toBytes(mix({0, 0, 0, 0}, color, strength))});
        }
    batch::addTriangles({}, points, trianglesOf(contours.size(), 4 * (segments + 1)));
}

}  // namespace engine::render
