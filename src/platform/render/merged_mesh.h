#pragma once

#include <cstdint>
#include <future>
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
    void draw(std::span<const Instance> instances, Shading shading, bool culled = true) const;
    /// Its vertices moved by their meshes' instances, on any thread, for `drawPlaced`.
    void place(std::span<const Instance> instances, std::vector<Vertex>& placed) const;
    /// Draws vertices that `place` moved; `placing` tells them from others that it was handed last.
    void drawPlaced(std::span<const Vertex> placed, std::uint64_t placing, const Instance& first,
                    Shading shading) const;

private:
    GlObject array_, vertices_, slots_, indices_;
    /// Its indices are those drawn smooth, then those drawn flat.
    GLsizei smoothCount_ = 0, flatCount_ = 0;
    std::vector<Vertex> unplaced_;
    std::vector<std::uint8_t> slotOf_;
    /// Made when first drawn placed.
    mutable GlObject placedArray_, placedVertices_;
    mutable std::uint64_t handedPlacing_ = 0;
};

/// Draws as `drawGathered` does, but the merged meshes go out with their vertices placed already, by a thread that
/// starts on them when this is made: looking each vertex's placement up costs a software driver's vertex shader about
/// a millisecond a frame, and the calling thread meanwhile draws what comes before.
class PlacedDraws {
public:
    PlacedDraws(std::vector<MeshDraw> draws, Mesh::Layer layer);
    PlacedDraws(const PlacedDraws&) = delete;
    PlacedDraws& operator=(const PlacedDraws&) = delete;
    ~PlacedDraws();
    void draw(void (*handOver)());

private:
    struct Merged {
        const MergedMesh* mesh;
        std::vector<Instance> instances;
        std::vector<Vertex> placed;
        /// All of its instances have one tint and outline.
        bool isPlaced;
        /// Counts up over all placings.
        std::uint64_t serial;
    };
    std::vector<Merged> merged_;
    std::vector<MeshDraw> alone_;
    Mesh::Layer layer_;
    std::future<void> placing_;
};

/// The smooth triangles of one layer of the draws, in their order, as one call: at most `mostSlots()` of them, all
/// mirroring or none. Unless `culled`, their triangles show from either side.
void drawMerged(std::span<const MeshDraw> draws, Mesh::Layer layer, bool culled);
/// Once a scene: lets go of the merged meshes that recent scenes have not drawn.
void forgetUnusedMerges();
/// Draws one layer of each draw; draws that share a mesh go out as one call.
void drawInstanced(std::vector<MeshDraw> draws, Mesh::Layer layer);
/// Draws one layer of each draw. The meshes of one object tree go out as one call, and the meshes that are alone
/// in theirs as one call for each mesh. `handOver`, if given, runs once the trees' smooth calls are made, and again
/// halfway through their flat ones.
void drawGathered(std::vector<MeshDraw> draws, Mesh::Layer layer, void (*handOver)() = nullptr);

}  // namespace engine::render
