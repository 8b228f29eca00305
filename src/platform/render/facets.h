#pragma once

#include <array>
#include <cstdint>

#include "platform/render/shapes.h"

namespace engine::render {

/// As a vertex holds it: half the normal, so that a hull's corners can hold a longer one, in steps of 1/127.
std::array<std::int8_t, 4> packedNormal(Vec3 normal);

struct Facets {
    /// What is drawn smooth, with the points of the surface that it uses.
    Surface curved;
    /// Drawn flat, a triangle takes the colour of its last corner, so only that corner has to face its way, and
    /// faces can share the rest: a sharp box needs 8 corners where it had 24, and the cap of a cylinder 1 more than
    /// its rim where it had twice that. Each corner lies exactly where it did, and each triangle winds as it did.
    Surface flat;
};

/// Parts the triangles whose three corners are drawn alike, facing one way with one opacity, and touch only such
/// triangles, from the rest. Points that are drawn alike in one place are made one.
Facets splitFacets(const Surface& surface);

}  // namespace engine::render
