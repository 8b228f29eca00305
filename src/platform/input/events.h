#pragma once

#include <string>

union SDL_Event;

namespace engine {

/// Takes any event of the window; those that are not about a device (or the loss of the focus) are ignored.
void handleInputEvent(const SDL_Event& event);

/// Whether a finger has come down since the last press of a key.
bool wasTouchedLast();
/// Whether a controller's button or stick, rather than a key, was the last to be pressed.
bool wasPadPressedLast();
/// What was typed for this frame, as UTF-8, with '\b' for each backspace.
const std::string& typedText();
/// Notches turned for this frame; positive is towards the top.
float wheelTurn();
/// While a text is being entered, keys type and the game sees none of them.
void setTextEntry(bool active);
/// Whether Return or Escape ended the text entry in this frame.
bool textEntryEnded();

}  // namespace engine
