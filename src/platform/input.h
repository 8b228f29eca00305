#pragma once

#include <string_view>
#include <vector>

#include "platform/math.h"

// "Went down" and "went up" are each seen by exactly one frame and by exactly one step. A press too short to span a
// frame or a step still counts as held for the one that sees it go down.
namespace engine {

// clang-format off
/// Letters are named for their place on an English keyboard.
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Up, Down, Left, Right, Space, Return, Escape, Backspace, Tab, LeftShift, RightShift, LeftControl,
    Count,
};
// clang-format on

bool keyHeld(Key key);
bool keyWentDown(Key key);
bool keyWentUp(Key key);
bool anyKeyWentDown();

/// Pixels from the bottom-left corner.
Vec2 mousePosition();
/// These three are about the left button.
bool mouseHeld();
bool mouseWentDown();
bool mouseWentUp();

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// The lowest number from 0 that was free when the finger came down.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    /// Pixels from the bottom-left corner.
    Vec2 position;
};

/// The fingers of this frame, oldest first; inside a step, as steps see them. Each is Began once and Ended once.
const std::vector<Touch>& touches();

/// Controllers take slots 0 to 3 in the order they appear. An empty or unknown slot holds nothing.
constexpr int kControllerSlots = 4;
bool isControllerConnected(int slot);

/// The actions are "BtnA", "BtnB", "BtnX", "BtnY" (the face buttons), "UP", "DOWN", "LEFT", "RIGHT" (the pad or the
/// left stick), "SELECT" (the same button as "BtnA"), "BACK" (the same as "BtnB"), "PAUSE" (start), "SL" and "SR"
/// (the shoulders).
bool actionHeld(int slot, std::string_view action);
bool actionWentDown(int slot, std::string_view action);
bool actionWentUp(int slot, std::string_view action);
bool anyActionWentDown(int slot);
bool anyActionWentUp(int slot);
/// "Move Horizontal" or "Move Vertical", from -1 to 1 with right and up positive: the left stick or the pad.
float controllerAxis(int slot, std::string_view axis);

}  // namespace engine
