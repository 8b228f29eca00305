#pragma once

#include <span>
#include <vector>

#include "platform/render/draw_list.h"

namespace engine::render {

/// One layer of several meshes in one buffer, each vertex naming which of the meshes it came from, so that the
/// meshes can move apart and still be drawn in one call.
class MergedMesh {
public:
    MergedMesh() = default;
    MergedMesh(std::span<const Mesh* const> meshes, Mesh::Layer layer);

    explicit operator bool() const { return static_cast<bool>(array_); }
    /// One instance for each mesh, in their order. Either all of them mirror or none does.
    void draw(std::span<const Instance> instances, Shading shading) const;

private:
    GlObject array_, vertices_, slots_, indices_;
    /// Its indices are those drawn smooth, then those drawn flat.
    GLsizei smoothCount_ = 0, flatCount_ = 0;
};

/// Once a scene: lets go of the merged meshes that recent scenes have not drawn.
void forgetUnusedMerges();
/// Draws one layer of each draw; draws that share a mesh go out as one call.
void drawInstanced(std::vector<MeshDraw> draws, Mesh::Layer layer);
/// Draws one layer of each draw. The meshes of one object tree go out as one call, and the meshes that are alone
/// in theirs as one call for each mesh. `handOver`, if given, runs once the trees' smooth calls are made, and again
/// halfway through their flat ones.
void drawGathered(std::vector<MeshDraw> draws, Mesh::Layer layer, void (*handOver)() = nullptr);

}  // namespace engine::render
