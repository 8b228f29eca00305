#pragma once

namespace engine::render {

/// False for Display::None, and while the display is closed.
bool canDraw();
/// Shows the bound framebuffer in the window. Offscreen it waits for the drawing to finish.
void showFrame(int width, int height);

}  // namespace engine::render
