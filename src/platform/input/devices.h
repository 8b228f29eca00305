#pragma once

#include <SDL.h>

#include "platform/input.h"
#include "platform/input/switch.h"

// Each kind of device takes the events that concern it, and shows its changes to one viewer at a time.
namespace engine::input {

/// Virtual controllers have device numbers from here on, which no real one reaches.
constexpr int kFirstVirtualController = 1 << 20;

bool hasDevices();
SDL_Scancode scancodeOf(Key key);

void takeKeyboardEvent(const SDL_Event& event);
void takePointerEvent(const SDL_Event& event);
void takeControllerEvent(const SDL_Event& event);

void showKeyboard(Viewer viewer);
void showPointers(Viewer viewer);
void showControllers(Viewer viewer);

/// True when the event belonged to a text entry, and is not for the game.
bool takeTextEvent(const SDL_Event& event);
void clearTypedText();
void clearWheel();

}  // namespace engine::input
