#pragma once

namespace engine::render {

/// False for Display::None, and while the display is closed.
bool canDraw();
/// Whether the frames go to a window, or are timed as if they did, where they have to be on time, and not to files,
/// where they have to be whole.
bool isWatched();
bool drawsInSoftware();
/// Sets a software rasteriser's threads to work on what has been drawn so far, while this one goes on. A graphics card
/// is left to choose its own time.
void handOverDrawing();
/// Shows the bound framebuffer in the window. Offscreen it waits for the drawing to finish.
void showFrame(int width, int height);

}  // namespace engine::render
