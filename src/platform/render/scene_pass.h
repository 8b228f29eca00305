#pragma once

#include <chrono>
#include <cstddef>

#include "platform/render/draw_list.h"
#include "platform/render/target.h"

namespace engine::render {

/// What a scene does with its backdrop: its scenery, cards and sky.
enum class Backdrop { Draw, DrawAndKeep, Restore };
/// A backdrop is kept in this many bands of rows, one a frame: drawn again whole in one frame, it took the
/// rasteriser's threads some 70 ms more in it.
constexpr int kBackdropPieces = 4;

/// Leaves the finished scene in the target's texture, which stays bound, with blending on and depth off. With
/// `DrawAndKeep` the band `piece` of the backdrop, of `kBackdropPieces`, and the `bands - 1` above it, are drawn again
/// into the target's copy of it, and the bands below them are brought back from there rather than drawn; `Restore`
/// brings back the whole of it once every band of one backdrop standing still is there.
void drawDrawList(const DrawList& list, const Target& target, Backdrop backdrop = Backdrop::Draw, int piece = 0,
                  int bands = 1);

/// Where the drawing of a scene over several calls has come to: a pass, and the next draw in it.
struct SceneCursor {
    int pass = 0;
    std::size_t next = 0;
};

/// Draws on from the cursor into the finer buffer of a target that keeps its scene, a piece at least and then on until
/// the deadline, each piece finished before the next. True once all of the scene is there, for `Target::showSceneAgain`
/// to bring into the texture. The list must not be empty. Like `drawDrawList`, leaves the texture bound, with blending
/// on and depth off.
bool drawSomeOf(const DrawList& list, const Target& target, SceneCursor& at,
                std::chrono::steady_clock::time_point deadline);

/// A picture's scene drawn a few meshes at a time, over as many calls as it takes, into a target of its own: the
/// largest would hold up a frame for tens of milliseconds if drawn at once. The list must keep what it points to.
class SceneInPieces {
public:
    SceneInPieces(DrawList list, int width, int height, Smoothing smoothing);
    SceneInPieces(const SceneInPieces&) = delete;
    ~SceneInPieces();

    /// Makes the target over the first two calls, its depth buffer at the second, and then the meshes that the list
    /// put off. Then draws on until the deadline has passed, a piece at least, each piece finished before the next,
    /// since what the rasteriser does for it counts as much as handing it over. Once every piece is drawn brings them
    /// into the texture, and is true. Bringing them in is drawing too, which the texture's user waits for.
    bool drawOn(std::chrono::steady_clock::time_point deadline);
    GlObject takeTexture() && { return std::move(target_).takeTexture(); }

    using Cursor = SceneCursor;

private:
    DrawList list_;
    int width_, height_;
    Smoothing smoothing_;
    /// Made at the first call: a large one takes a software driver milliseconds.
    Target target_;
    Cursor cursor_;
    /// Set once every piece has been handed to the driver.
    GLsync drawn_ = nullptr;
};

}  // namespace engine::render
