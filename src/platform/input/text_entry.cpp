/*
 * Collects typed text while an entry is on and notes when a key or button ends it. The results
 * last until clearTypedText() at the start of the next frame. The end is only reported: events go
 * on being claimed until setTextEntry(false).
 */
#include "platform/input/devices.h"
#include "platform/input/events.h"

namespace engine {
namespace {

bool entering = false;
bool ended = false;
std::string typed;

void takeKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_BACKSPACE: typed += '\b'; break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            // The key that began the entry may still be repeating.
            if (!key.repeat) ended = true;
            break;
        default: break;
    }
}

}  // namespace

bool input::takeTextEvent(const SDL_Event& event) {
    if (!entering) return false;
    switch (event.type) {
        case SDL_TEXTINPUT: typed += event.text.text; return true;
        // Every press is claimed, but releases pass through, so a key held since before the entry
        // can still go up.
        case SDL_KEYDOWN: takeKey(event.key); return true;
        case SDL_CONTROLLERBUTTONDOWN:
            ended |= event.cbutton.button == SDL_CONTROLLER_BUTTON_A || event.cbutton.button == SDL_CONTROLLER_BUTTON_B;
            return true;
        default: return false;
    }
}

void input::clearTypedText() {
    typed.clear();
    ended = false;
}

const std::string& typedText() {
    return typed;
}

bool textEntryEnded() {
    return ended;
}

void setTextEntry(bool active) {
    if (active == entering) return;
    entering = active;
    // Without devices SDL is left alone, but the flag still changes, so events sent by hand can
    // type.
    if (input::hasDevices()) active ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace engine
