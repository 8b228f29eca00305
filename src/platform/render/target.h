#pragma once

#include "platform/render/gl.h"

namespace engine::render {

/// A texture to draw a scene into, through a multisampled buffer if asked.
class Target {
public:
    Target() = default;
    Target(int width, int height, int samples);

    explicit operator bool() const { return static_cast<bool>(texture_); }
    bool matches(int width, int height, int samples) const {
        return *this && width == width_ && height == height_ && samples == samples_;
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
    int width_ = 0, height_ = 0, samples_ = 0;
    GlObject texture_, flat_, scene_, sampledColor_, depth_;
};

}  // namespace engine::render
