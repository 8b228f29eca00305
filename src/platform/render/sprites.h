#pragma once

#include "platform/gui.h"
#include "platform/render/gl.h"
#include "platform/render/target.h"

namespace engine::render {

/// Pictures are drawn once and kept, so they have the smoothest edges whatever the quality. A software rasteriser
/// doubles them rather than multisample: it compiles the bringing together of samples anew in every process, for 45
/// to 85 ms, and each kind of drawing into such a target too, where a doubled picture uses the screen's own.
Smoothing pictureSmoothing();

struct SpriteTexture {
    /// 0 if the sprite is broken or has to wait for a later frame.
    GLuint name = 0;
    /// Below 1 while one that came late fades in.
    float opacity = 1;
};

/// The sprite at about the size in pixels at which it is to be drawn, with its bottom row first. May draw a picture,
/// so it must not be called in the middle of a scene.
SpriteTexture textureOf(const Sprite& sprite, Vec2 pixels);

/// Drawn from a scene, rather than read from an SVG file.
bool isPicture(const Sprite& sprite);
/// In a window, asks for a picture to be drawn at about that size before it is shown, after those that are shown
/// now, and keeps one drawn already from being dropped. An SVG file is read in a frame or two, and waits to be shown.
void drawAhead(const Sprite& sprite, Vec2 pixels);
/// Whether the sprite would be drawn at that size whole now, faded in.
bool isDrawnWhole(const Sprite& sprite, Vec2 pixels);

/// Renews the time that a frame may spend on making textures, draws on at the pictures that are drawn over frames,
/// and frees large textures that are no longer shown. Called before the frame draws anything.
void beginSpriteFrame();
/// Pictures are drawn in pieces that each wait for the rasteriser to finish all before them.
bool hasPicturesToDraw();

}  // namespace engine::render
