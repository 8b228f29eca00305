/*
 * Finds triangles that can't be seen because they lie inside another part of the same model. Each
 * convex part becomes a slightly shrunken solid, and a surface's points are taken into that
 * solid's own space and tested there. A triangle goes only when one solid holds all three of its
 * corners, which, as the solid is convex, means it holds the whole triangle.
 */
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
    // How far the point lies past an inner box that is smaller by the radius. With halves of 1 and
    // a radius of 0.2, (0.95, 0.95, 0) is 0.15 past on two axes, and 0.045 exceeds 0.04, so the
    // rounded edge leaves it out.
    const Vec3 beyond = point - half + kOne * radius;
    const Vec3 outside{std::max(beyond.x, 0.f), std::max(beyond.y, 0.f), std::max(beyond.z, 0.f)};
    return dot(outside, outside) <= radius * radius;
}

}  // namespace

std::optional<ConvexSolid> ConvexSolid::of(const Part& part, float tolerance) {
    const Affine& placement = part.placement;
    // The tolerance is a length in the model's space, so an axis stretched to 2 needs only half of
    // it here.
    const Vec3 margin{tolerance / placement.x.length(), tolerance / placement.y.length(),
                      tolerance / placement.z.length()};
    const Vec3 half = abs(part.size) / 2 - margin;
    if (!isConvexSolid(part) || std::min({half.x, half.y, half.z}) <= 0) return std::nullopt;
    ConvexSolid solid;
    solid.fromModel_ = placement.inverse();
    solid.toModel_ = placement;
    solid.half_ = half;
    solid.shape_ = part.shape;
    solid.round_ = part.round;
    solid.taper_ = part.taper;
    solid.height_ = std::fabs(part.size.y);
    solid.volume_ = std::fabs(dot(cross(placement.x, placement.y), placement.z)) * half.x * half.y * half.z * 8;
    return solid;
}

bool ConvexSolid::containsOwn(Vec3 point) const {
    // Being strict also keeps the width below from reaching 0 at the tip of a part whose taper is
    // 0.
    if (std::fabs(point.y) >= half_.y) return false;
    if (shape_ == Shape::Ball) {
        const Vec3 share{point.x / half_.x, point.y / half_.y, point.z / half_.z};
        return dot(share, share) < 1;
    }
    // Widens the point instead of narrowing the part: at height 2, taper 0.5 and y 0.5 the width
    // is 0.625, so an x of 0.5 is tested as 0.8.
    const float width = std::lerp(1.f, taper_, 0.5f + point.y / height_);
    point = abs(point * Vec3{1 / width, 1, 1 / width});
    if (shape_ == Shape::Box) return inRoundedBox(point, half_, round_);
    const float radius = std::min(half_.x, half_.z);
    const float fromAxis = Vec3{point.x / half_.x, 0, point.z / half_.z}.length() * radius;
    // The infinite half leaves z out of both the radius and the distance.
    return inRoundedBox({fromAxis, point.y, 0}, {radius, half_.y, INFINITY}, round_);
}

std::pair<Vec3, float> ConvexSolid::reachIn(const Affine& toModel) const {
    const Affine toThere = toModel * toModel_;
    const Vec3 middle = toThere.origin;
    // Its corners, a tapered part's at its wider end.
    const float flare = std::fmax(taper_, 1.f);
    float reach = 0;
    for (const float x : {-1.f, 1.f})
        for (const float y : {-1.f, 1.f})
            for (const float z : {-1.f, 1.f})
                reach = std::fmax(reach, toThere.direction(half_ * Vec3{x * flare, y, z * flare}).length());
    return {middle, reach};
}

bool ConvexSolid::hides(Vec3 eye, Vec3 point) const {
    // The point of the sight line nearest the middle, as its size weighs them, is the likeliest inside.
    const Vec3 scale{1 / half_.x, 1 / half_.y, 1 / half_.z};
    const Vec3 from = eye * scale, along = (point - eye) * scale;
    const float length = dot(along, along);
    const float share = length > 0 ? std::clamp(-dot(from, along) / length, 0.f, 1.f) : 0.f;
    return containsOwn(eye + (point - eye) * share);
}

Burial::Burial(std::span<const Part* const> parts, float tolerance) {
    for (const Part* part : parts)
        if (const std::optional<ConvexSolid> solid = ConvexSolid::of(*part, tolerance))
            solids_.push_back({part, boundsOf(*part), *solid});
}

void Burial::dropBuried(Surface& surface, const Part& owner, float push) const {
    const Bounds bounds = boundsOf(owner);
    std::vector<char> inside(surface.points.size());
    std::vector<std::uint32_t>& indices = surface.indices;
    for (const auto& [part, solidBounds, solid] : solids_) {
        // The owner is known by its address, so a copy of it would bury its own triangles.
        if (part == &owner || !overlap(bounds, solidBounds)) continue;
        for (std::size_t i = 0; i < inside.size(); ++i)
            inside[i] = solid.contains(surface.points[i].position + surface.points[i].normal * push);
        // Closes the gaps in place: `kept` never passes `i`, so no index is overwritten before it
        // is read. The points stay, so the remaining indices hold.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            if (inside[indices[i]] && inside[indices[i + 1]] && inside[indices[i + 2]]) continue;
            for (std::size_t corner = i; corner < i + 3; ++corner) indices[kept++] = indices[corner];
        }
        indices.resize(kept);
    }
}

}  // namespace engine::render
