#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math.h"

namespace engine::render {

/// The triangles of a convex outline, as indices into it in threes, counterclockwise as it goes, cut along the
/// shortest diagonals once stretched by `scale`. A software rasteriser shades every block of pixels that a triangle
/// touches whole, so each block that a cut crosses is shaded once for either side: the ring's crowd, its cards cut as
/// fans from one corner across their whole width, took it 7% longer.
std::vector<std::uint32_t> trianglesOf(std::span<const Vec2> outline, Vec2 scale);

}  // namespace engine::render
