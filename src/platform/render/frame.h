#pragma once

namespace engine::render {

/// Readies OpenGL for the painter: when the scene is drawn, and again after a picture was drawn in between.
void resumePainting();
/// Draws what the painter holds back, and lifts its clip.
void suspendPainting();
void setPainting(bool painting);

/// Makes the screen's buffer the one drawn to.
void bindScreen();

}  // namespace engine::render
