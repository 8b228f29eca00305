#pragma once

// The look study: a street brawl of rounded boxes, drawn as barely as OpenGL allows, against which the game's frame
// is measured. It is a reference street of the game's look, with its light, outlines and shadows.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace study {

struct Vertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    std::array<std::uint8_t, 4> color;
    /// As shares of 255: lit, and pushed out as an outline.
    std::array<std::uint8_t, 4> traits;
};

/// The triangles of one draw call.
struct Batch {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t triangles() const { return indices.size() / 3; }
};

struct Scene {
    /// Lit and opaque, without outlines.
    Batch scenery;
    /// Blended: dark shadows and added pools of lamplight.
    Batch spots;
    /// Fighters, crate and bin with their outlines, and the spark.
    Batch figures;
};

/// The same street every time.
Scene buildStreet();

}  // namespace study
