#pragma once

#include <string>
#include <string_view>

#include "platform/virtual_input.h"

// A player's hands in the menus. Each call presses and releases through the virtual devices, and runs frames until the
// game is ready for the next press.

void tapKey(engine::Key key);
void tapButton(int device, engine::virtual_input::PadButton button);

/// The control at this path of the screen's canvas, or else the scene's active one of this name. Each is false, and
/// does nothing, when a pointer could not reach it.
bool clickOn(std::string_view path);
bool touchOn(std::string_view path);
/// Clicks an input field, deletes what it holds, types the text and confirms it.
bool typeInto(std::string_view path, const std::string& text);

/// Runs frames until a screen that has just opened has faded in and listens.
void waitForScreen();
