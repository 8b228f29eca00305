#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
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
    /// Room for `place` to work in, kept from one call to the next.
    struct PlacingRoom {
        /// Of each vertex, on the screen.
        std::vector<Vec2> seen;
        struct Corner {
            Vec3 point, along;
            float distance;
            std::uint16_t known = 0, hidden = 0;
        };
        /// Of each vertex of an outline, once asked: where it shows from the eye, and which of its part and the
        /// largest parts are known to hide it.
        std::vector<Corner> corners;
        /// The corners asked of, to be forgotten before the next placing.
        std::vector<std::uint32_t> asked;
    };
    /// Its vertices moved by their meshes' instances into `placed`, on any thread, for `drawPlaced`, and in `kept`
    /// those of its triangles that may show from `eye` through `toClip` when drawn as `drawPlaced` draws them: the
    /// smooth ones, then the flat ones. Returns how many of the indices kept are smooth. Where the instances' outlines
    /// differ in width, the outlines' corners are pushed out here, so that one call draws them all. Left out are those
    /// that face away, and those of an outline that lie wholly behind its own part or one of the largest: a third of an
    /// outline's far side. A software driver shades and sets up every triangle that it is handed before it culls
    /// those that face away or tests their depth, which costs it more than these tests.
    std::size_t place(std::span<const Instance> instances, const Matrix& toClip, Vec3 eye, std::vector<Vertex>& placed,
                      std::vector<std::uint32_t>& kept, PlacingRoom& room) const;
    /// Its triangles, the smooth ones then the flat ones, as `place` numbers their corners.
    std::span<const std::uint32_t> indices() const { return indexList_; }
    /// Whether that corner is an outline's.
    bool isOutline(std::uint32_t corner) const { return unplaced_[corner].traits[1] > 0; }
    /// About how long `place` takes, in vertices and indices.
    std::size_t placingWork() const { return unplaced_.size() + indexList_.size(); }
    /// Draws the triangles that `place` kept of the vertices that it moved, the first `smoothKept` of `kept`
    /// smooth; `placing` tells them from others that it was handed last.
    void drawPlaced(std::span<const Vertex> placed, std::span<const std::uint32_t> kept, std::size_t smoothKept,
                    std::uint64_t placing, const Instance& first, Shading shading) const;

private:
    GlObject array_, vertices_, slots_, indices_;
    /// Its indices are those drawn smooth, then those drawn flat.
    GLsizei smoothCount_ = 0, flatCount_ = 0;
    std::vector<Vertex> unplaced_;
    std::vector<std::uint8_t> slotOf_;
    struct Hider {
        ConvexSolid solid;
        std::uint8_t slot;
    };
    /// The parts of its meshes that have outlines, behind which outlines may lie hidden.
    std::vector<Hider> hiders_;
    /// Of each vertex, 1 more than the index of its own part among the hiders if it is an outline's, or 0.
    std::vector<std::uint16_t> hiderOf_;
    /// The largest of the hiders, largest first, which hide most of the others' outlines.
    std::vector<std::uint16_t> largest_;
    /// As in `indices_`.
    std::vector<std::uint32_t> indexList_;
    /// Made when first drawn placed.
    mutable GlObject placedArray_, placedVertices_, placedIndices_;
    mutable std::uint64_t handedPlacing_ = 0;
};

/// Draws as `drawGathered` does, but the merged meshes go out with their vertices placed already, by threads that
/// start on them when this is made: looking each vertex's placement up costs a software driver's vertex shader about
/// a millisecond a frame, and the calling thread meanwhile draws what comes before. Only the triangles that may show
/// are handed over. A merged mesh that no thread has started on when it is drawn is placed by the caller.
class PlacedDraws {
public:
    /// `toClip` and `eye` are the view's, in which the draws are made.
    PlacedDraws(std::vector<MeshDraw> draws, Mesh::Layer layer, const Matrix& toClip, Vec3 eye);
    PlacedDraws(const PlacedDraws&) = delete;
    PlacedDraws& operator=(const PlacedDraws&) = delete;
    ~PlacedDraws();
    void draw(void (*handOver)());

private:
    /// Places the next of the merged meshes that no thread has started on. False when there was none.
    bool placeNext(MergedMesh::PlacingRoom& room);
    /// Places meshes meanwhile if there are any left to start on.
    void awaitPlaced(std::size_t merged);

    struct Merged {
        const MergedMesh* mesh;
        std::vector<Instance> instances;
        std::vector<Vertex> placed;
        std::vector<std::uint32_t> kept;
        std::size_t smoothKept = 0;
        /// All of its instances have one tint.
        bool isPlaced;
        /// Counts up over all placings.
        std::uint64_t serial;
    };
    std::vector<Merged> merged_;
    std::vector<MeshDraw> alone_;
    Mesh::Layer layer_;
    Matrix toClip_;
    Vec3 eye_;
    /// The next of `merged_` that no thread has started to place.
    std::atomic<std::size_t> nextToPlace_ = 0;
    /// Of each of `merged_`, once its vertices are placed.
    std::unique_ptr<std::atomic<bool>[]> isPlaced_;
    std::vector<std::future<void>> placing_;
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
