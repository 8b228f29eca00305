#include "platform/render/burial.h"

#include <algorithm>

namespace engine::render {
namespace {

bool isConvexSolid(const Part& part) {
    return part.shape == Shape::Box || part.shape == Shape::Ball || (part.shape == Shape::Cylinder && part.sides < 3);
}

bool overlap(const Bounds& a, const Bounds& b) {
    const Vec3 apart = abs(a.center - b.center), reach = a.extents + b.extents;
    return apart.x < reach.x && apart.y < reach.y && apart.z < reach.z;
}

/// For a point with no negative coordinate.
bool inRoundedBox(Vec3 point, Vec3 half, float round) {
    const float radius = std::min({round, half.x, half.y, half.z});
    const Vec3 beyond = point - half + kOne * radius;
    const Vec3 outside{std::max(beyond.x, 0.f), std::max(beyond.y, 0.f), std::max(beyond.z, 0.f)};
    return dot(outside, outside) <= radius * radius;
}

}  // namespace

Burial::Burial(std::span<const Part* const> parts, float tolerance) {
    for (const Part* part : parts) {
        const Affine& placement = part->placement;
        const Vec3 margin{tolerance / placement.x.length(), tolerance / placement.y.length(),
                          tolerance / placement.z.length()};
        const Vec3 half = abs(part->size) / 2 - margin;
        if (isConvexSolid(*part) && std::min({half.x, half.y, half.z}) > 0)
            solids_.push_back({part, boundsOf(*part), placement.inverse(), half});
    }
}

bool Burial::Solid::contains(Vec3 point) const {
    point = fromModel.point(point);
    if (std::fabs(point.y) >= half.y) return false;
    if (part->shape == Shape::Ball) {
        const Vec3 share{point.x / half.x, point.y / half.y, point.z / half.z};
        return dot(share, share) < 1;
    }
    const float width = std::lerp(1.f, part->taper, 0.5f + point.y / std::fabs(part->size.y));
    point = abs(point * Vec3{1 / width, 1, 1 / width});
    if (part->shape == Shape::Box) return inRoundedBox(point, half, part->round);
    const float radius = std::min(half.x, half.z);
    const float fromAxis = Vec3{point.x / half.x, 0, point.z / half.z}.length() * radius;
    return inRoundedBox({fromAxis, point.y, 0}, {radius, half.y, INFINITY}, part->round);
}

void Burial::dropBuried(Surface& surface, const Part& owner, float push) const {
    const Bounds bounds = boundsOf(owner);
    std::vector<char> inside(surface.points.size());
    std::vector<std::uint32_t>& indices = surface.indices;
    for (const Solid& solid : solids_) {
        if (solid.part == &owner || !overlap(bounds, solid.bounds)) continue;
        for (std::size_t i = 0; i < inside.size(); ++i)
            inside[i] = solid.contains(surface.points[i].position + surface.points[i].normal * push);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            if (inside[indices[i]] && inside[indices[i + 1]] && inside[indices[i + 2]]) continue;
            for (std::size_t corner = i; corner < i + 3; ++corner) indices[kept++] = indices[corner];
        }
        indices.resize(kept);
    }
}

}  // namespace engine::render
