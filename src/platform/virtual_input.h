#pragma once

#include <string_view>

#include "platform/input.h"

// Devices for bots and tests. Their events take the path of real ones, need no window, and are seen by the next frame.
// Positions are pixels from the top-left corner, as in a Rect.
namespace engine::virtual_input {

void setKey(Key key, bool down);
void typeText(std::string_view text);

void moveMouse(Vec2 position);
void setMouseButton(bool down);
/// Positive scrolls towards the top.
void turnWheel(int notches);

/// `finger` is any number that tells the fingers apart.
void fingerDown(int finger, Vec2 position);
void fingerMove(int finger, Vec2 position);
void fingerUp(int finger, Vec2 position);

enum class PadButton { A, B, X, Y, Start, LeftShoulder, RightShoulder, Up, Down, Left, Right, Count };

/// Gives the new controller's device number. It takes the first free slot.
int plugController();
void unplugController(int device);
void setButton(int device, PadButton button, bool down);
/// From -1 to 1, with right and up positive.
void setStick(int device, Vec2 deflection);

}  // namespace engine::virtual_input
