#pragma once

#include <climits>

#include "platform/render/gl.h"

namespace engine::render {

/// How the edges of a scene are smoothed.
enum class Smoothing {
    None,
    /// Drawn with twice the pixels and shrunk: cheaper than any multisampling that a software rasteriser offers.
    Enlarged,
    /// Drawn twice as wide and as high and shrunk, four samples to a pixel as with multisampling.
    Doubled,
    Multisampled,
};

/// A texture to draw a scene into, through a finer buffer if its edges are to be smoothed.
class Target {
public:
    Target() = default;
    /// With `keepsBackdrop`, buffers for `keepBackdrop` too, made with the rest, since making them later would hold
    /// up a frame by the pages that they take.
    Target(int width, int height, Smoothing smoothing, bool keepsBackdrop = false);
    /// One without a depth buffer for its scene until `makeDepth`: for a large picture drawn over frames, whose
    /// finer buffers each took a software driver 5 to 7 ms to make, so that two frames share them.
    static Target withDepthLater(int width, int height, Smoothing smoothing);
    bool hasDepth() const { return static_cast<bool>(depth_); }
    void makeDepth();

    explicit operator bool() const { return static_cast<bool>(texture_); }
    bool matches(int width, int height, Smoothing smoothing) const {
        return *this && width == width_ && height == height_ && smoothing == smoothing_;
    }
    int width() const { return width_; }
    int height() const { return height_; }

    void beginScene() const;
    /// Brings the scene into the texture and leaves that bound.
    void endScene() const;
    /// When the scene is drawn into a finer buffer, which keeps it while more is drawn on top of it in the texture.
    bool keepsScene() const { return smoothing_ != Smoothing::None; }
    /// Brings the scene last drawn into the texture again.
    void showSceneAgain() const {
        beginScene();
        endScene();
    }
    /// For drawing on top of the finished scene, and for reading.
    void bind() const;
    bool keepsBackdrop() const { return static_cast<bool>(backdrop_); }
    /// For drawing a scene's backdrop into colour and depth buffers of the scene's own size, which `restoreBackdrop`
    /// then copies into the scene in place of drawing it again.
    void beginBackdrop() const;
    /// The lowest row of the `piece`th of `pieces` bands of the scene's rows, counted from the bottom. The bands are
    /// whole tiles of a software rasteriser's high, so that it skips a tile whole where a band leaves it out.
    int bandBottom(int piece, int pieces) const;
    /// Keeps what is drawn to the scene's rows from `bottom` up to `top`, in the scene or its backdrop's buffers.
    void scissorRows(int bottom, int top) const;
    /// Copies the backdrop's rows below `top` into the scene, and begins the scene.
    void restoreBackdrop(int top = INT_MAX) const;

    GlObject takeTexture() && { return std::move(texture_); }

private:
    Target(int width, int height, Smoothing smoothing, bool keepsBackdrop, bool hasDepth);

    int width_ = 0, height_ = 0, sceneWidth_ = 0, sceneHeight_ = 0;
    Smoothing smoothing_ = Smoothing::None;
    /// An enlarged or doubled scene is drawn into a texture of its own, a multisampled one into a buffer.
    GlObject texture_, flat_, scene_, fineColor_, fineTexture_, depth_;
    GlObject backdrop_, backdropColor_, backdropDepth_;
};

}  // namespace engine::render
