#pragma once

#include "platform/render/gl.h"

namespace engine::render {

/// How the edges of a scene are smoothed.
enum class Smoothing {
    None,
    /// Drawn with twice the pixels and shrunk: cheaper than any multisampling that a software rasteriser offers.
    Enlarged,
    Multisampled,
};

/// A texture to draw a scene into, through a finer buffer if its edges are to be smoothed.
class Target {
public:
    Target() = default;
    Target(int width, int height, Smoothing smoothing);

    explicit operator bool() const { return static_cast<bool>(texture_); }
    bool matches(int width, int height, Smoothing smoothing) const {
        return *this && width == width_ && height == height_ && smoothing == smoothing_;
    }
    int width() const { return width_; }
    int height() const { return height_; }

    void beginScene() const;
    /// Brings the scene into the texture and leaves that bound.
    void endScene() const;
    /// For drawing on top of the finished scene, and for reading.
    void bind() const;

    GlObject takeTexture() && { return std::move(texture_); }

private:
    int width_ = 0, height_ = 0, sceneWidth_ = 0, sceneHeight_ = 0;
    Smoothing smoothing_ = Smoothing::None;
    GlObject texture_, flat_, scene_, fineColor_, depth_;
};

}  // namespace engine::render
