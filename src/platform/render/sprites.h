#pragma once

#include "platform/gui.h"
#include "platform/render/gl.h"
#include "platform/render/target.h"

namespace engine::render {

/// Pictures are drawn once and kept, so they have the smoothest edges whatever the quality.
constexpr Smoothing kPictureSmoothing = Smoothing::Multisampled;

/// The sprite at about the size in pixels at which it is to be drawn, with its bottom row first. 0 if it is broken
/// or has to wait for a later frame. May draw a picture, so it must not be called in the middle of a scene.
GLuint textureOf(const Sprite& sprite, Vec2 pixels);

/// Renews the time that a frame may spend on making textures, and frees large ones that are no longer shown.
void beginSpriteFrame();

}  // namespace engine::render
