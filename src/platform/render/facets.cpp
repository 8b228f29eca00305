#include "platform/render/facets.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <numeric>
#include <span>
#include <tuple>

namespace engine::render {
namespace {

using Point = Surface::Point;

/// As drawn: the vertex shader sees the packed normal.
std::array<std::uint32_t, 2> lookKey(const Point& point) {
    const std::array<std::int8_t, 4> normal = packedNormal(point.normal);
    return {std::bit_cast<std::uint32_t>(normal), std::bit_cast<std::uint32_t>(point.opacity)};
}

bool looksAlike(const Point& a, const Point& b) {
    return lookKey(a) == lookKey(b);
}

/// Bit for bit, so that a shared corner is drawn exactly where each of its faces had it, but for the sign of a zero.
std::array<std::uint32_t, 3> bitsOf(Vec3 vector) {
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value + 0.f); };
    return {bits(vector.x), bits(vector.y), bits(vector.z)};
}

/// The surface with each set of points that are alike in every way made one, as where a curve closes on itself.
Surface welded(const Surface& surface) {
    Surface one;
    std::map<std::pair<std::array<std::uint32_t, 3>, std::array<std::uint32_t, 2>>, int> made;
    std::vector<int> placeOf;
    placeOf.reserve(surface.points.size());
    for (const Point& point : surface.points) {
        const auto [entry, isNew] = made.try_emplace({bitsOf(point.position), lookKey(point)}, one.points.size());
        if (isNew) one.points.push_back(point);
        placeOf.push_back(entry->second);
    }
    for (const std::uint32_t index : surface.indices) one.indices.push_back(placeOf[index]);
    return one;
}

constexpr int kNone = -1;

/// The points of a surface sorted into the spots where they lie, and its triangles into the ways they face.
struct Layout {
    std::vector<int> spotOf, lookOf;
    /// A point of each look, and one lying on each spot.
    std::vector<int> pointOfLook, pointOnSpot;
    /// The triangles that touch each spot, as runs in one list.
    std::vector<int> firstAt, trianglesAt;

    explicit Layout(const Surface& surface) : spotOf(surface.points.size()) {
        std::map<std::array<std::uint32_t, 3>, int> spots;
        for (std::size_t i = 0; i < surface.points.size(); ++i) {
            const auto [entry, isNew] = spots.try_emplace(bitsOf(surface.points[i].position), pointOnSpot.size());
            if (isNew) pointOnSpot.push_back(static_cast<int>(i));
            spotOf[i] = entry->second;
        }
        std::map<std::array<std::uint32_t, 2>, int> looks;
        const std::size_t triangles = surface.indices.size() / 3;
        for (std::size_t t = 0; t < triangles; ++t) {
            const int first = static_cast<int>(surface.indices[3 * t]);
            const auto [entry, isNew] = looks.try_emplace(lookKey(surface.points[first]), pointOfLook.size());
            if (isNew) pointOfLook.push_back(first);
            lookOf.push_back(entry->second);
        }
        firstAt.assign(pointOnSpot.size() + 1, 0);
        for (const std::uint32_t index : surface.indices) ++firstAt[spotOf[index] + 1];
        std::partial_sum(firstAt.begin(), firstAt.end(), firstAt.begin());
        trianglesAt.resize(surface.indices.size());
        std::vector<int> filled(firstAt.begin(), firstAt.end() - 1);
        for (std::size_t i = 0; i < surface.indices.size(); ++i)
            trianglesAt[filled[spotOf[surface.indices[i]]]++] = static_cast<int>(i / 3);
    }

    std::span<const int> trianglesOn(int spot) const {
        return std::span(trianglesAt).subspan(firstAt[spot], firstAt[spot + 1] - firstAt[spot]);
    }
};

/// The triangles of `surface` with the points they use, in the order in which they first use them.
Surface picked(const Surface& surface, const std::vector<bool>& isPicked) {
    Surface part;
    std::vector<int> placeOf(surface.points.size(), kNone);
    for (std::size_t i = 0; i < surface.indices.size(); ++i) {
        if (!isPicked[i / 3]) continue;
        int& place = placeOf[surface.indices[i]];
        if (place == kNone) {
            place = static_cast<int>(part.points.size());
            part.points.push_back(surface.points[surface.indices[i]]);
        }
        part.indices.push_back(place);
    }
    return part;
}

/// Of a surface whose every triangle is flat.
Surface sharedFacets(const Surface& surface) {
    const Layout layout(surface);
    const std::vector<std::uint32_t>& indices = surface.indices;
    const std::size_t triangles = indices.size() / 3;

    // Each triangle's last corner: a spot that as many of the triangles that face its way share, preferably one that
    // no other way of facing has taken.
    std::vector<int> lastSpot(triangles, kNone), ownerOf(layout.pointOnSpot.size(), kNone);
    for (std::size_t t = 0; t < triangles; ++t) {
        if (lastSpot[t] != kNone) continue;
        const int look = layout.lookOf[t];
        int best = kNone, bestShare = 0;
        for (int corner = 0; corner < 3; ++corner) {
            const int spot = layout.spotOf[indices[3 * t + corner]];
            int share = 0;
            for (const int other : layout.trianglesOn(spot))
                share += layout.lookOf[other] == look && lastSpot[other] == kNone;
            share = 2 * share + (ownerOf[spot] == kNone);
            if (share > bestShare) std::tie(best, bestShare) = std::pair{spot, share};
        }
        if (ownerOf[best] == kNone) ownerOf[best] = look;
        for (const int other : layout.trianglesOn(best))
            if (layout.lookOf[other] == look && lastSpot[other] == kNone) lastSpot[other] = best;
    }

    // The corners, made in the order in which they are first used.
    Surface shared;
    std::map<std::pair<int, int>, int> made;
    std::vector<int> firstMade(layout.pointOnSpot.size(), kNone);
    const auto cornerOf = [&](int spot, int look) {
        const auto [entry, isNew] = made.try_emplace({spot, look}, shared.points.size());
        if (isNew) {
            const Point& like = surface.points[layout.pointOfLook[look]];
            shared.add(surface.points[layout.pointOnSpot[spot]].position, like.normal, like.opacity);
            if (firstMade[spot] == kNone) firstMade[spot] = entry->second;
        }
        return entry->second;
    };
    for (std::size_t t = 0; t < triangles; ++t) {
        const int look = layout.lookOf[t];
        int last = 0;
        while (layout.spotOf[indices[3 * t + last]] != lastSpot[t]) ++last;
        // Turned round so that the chosen corner comes last, which keeps the winding.
        for (const int corner : {last + 1, last + 2}) {
            const int spot = layout.spotOf[indices[3 * t + corner % 3]];
            const int any = firstMade[spot];
            shared.indices.push_back(any != kNone ? any
                                                  : cornerOf(spot, ownerOf[spot] != kNone ? ownerOf[spot] : look));
        }
        shared.indices.push_back(cornerOf(lastSpot[t], look));
    }
    return shared;
}

}  // namespace

std::array<std::int8_t, 4> packedNormal(Vec3 normal) {
    const auto halved = [](float value) { return static_cast<std::int8_t>(value * 63.5f); };
    return {halved(normal.x), halved(normal.y), halved(normal.z), 0};
}

Facets splitFacets(const Surface& given) {
    const Surface surface = welded(given);
    const auto& [points, indices] = surface;
    const std::size_t triangles = indices.size() / 3;
    std::vector<bool> isFlat(triangles), touchesCurve(points.size());
    for (std::size_t t = 0; t < triangles; ++t) {
        const Point& first = points[indices[3 * t]];
        isFlat[t] = looksAlike(first, points[indices[3 * t + 1]]) && looksAlike(first, points[indices[3 * t + 2]]);
        if (!isFlat[t])
            for (int corner = 0; corner < 3; ++corner) touchesCurve[indices[3 * t + corner]] = true;
    }
    // A corner that a curve needs as it is would be made twice.
    for (std::size_t t = 0; t < triangles; ++t)
        for (int corner = 0; corner < 3; ++corner) isFlat[t] = isFlat[t] && !touchesCurve[indices[3 * t + corner]];
    std::vector<bool> isCurved(triangles);
    for (std::size_t t = 0; t < triangles; ++t) isCurved[t] = !isFlat[t];
    return {picked(surface, isCurved), sharedFacets(picked(surface, isFlat))};
}

}  // namespace engine::render
