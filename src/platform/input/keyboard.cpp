/*
 * Keeps a switch for each key and sets it from SDL's scancodes, which stand for places on the
 * keyboard. The same table of scancodes serves both ways: scancodeOf() reads it directly and
 * keyOf() searches through it.
 */
#include <algorithm>

#include "platform/input/devices.h"

namespace engine {
namespace {

constexpr int kKeyCount = static_cast<int>(Key::Count);

/// From Key::Up on, in the order of Key.
constexpr SDL_Scancode kNamedKeys[] = {
    SDL_SCANCODE_UP,    SDL_SCANCODE_DOWN,   SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT,
    SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE,
    SDL_SCANCODE_TAB,   SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LCTRL,
};
// Stops the build when a named key is added to Key without a scancode here. It cannot tell a wrong
// order.
static_assert(std::size(kNamedKeys) == kKeyCount - static_cast<int>(Key::Up));

std::array<input::Switch, kKeyCount> keys;

input::Switch& switchOf(Key key) {
    return keys[static_cast<int>(key)];
}

Key keyOf(SDL_Scancode code) {
    // These two have no Key of their own, so they are matched before the search.
    if (code == SDL_SCANCODE_KP_ENTER) return Key::Return;
    if (code == SDL_SCANCODE_AC_BACK) return Key::Escape;
    for (int key = 1; key < kKeyCount; ++key)
        if (input::scancodeOf(Key(key)) == code) return Key(key);
    return Key::None;
}

}  // namespace

SDL_Scancode input::scancodeOf(Key key) {
    const int number = static_cast<int>(key);
    if (key == Key::None) return SDL_SCANCODE_UNKNOWN;
    // SDL numbers the letters in a row, as Key does: Key::C is 3 and Key::A is 1, which gives
    // SDL_SCANCODE_A + 2.
    if (key <= Key::Z) return SDL_Scancode(SDL_SCANCODE_A + number - static_cast<int>(Key::A));
    return kNamedKeys[number - static_cast<int>(Key::Up)];
}

void input::takeKeyboardEvent(const SDL_Event& event) {
    // A key let go while another window has the focus may send no release here, and would stay
    // held.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        for (Switch& key : keys) key.set(false);
    if ((event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) || event.key.repeat) return;
    const Key key = keyOf(event.key.keysym.scancode);
    if (key != Key::None) switchOf(key).set(event.type == SDL_KEYDOWN);
}

void input::showKeyboard(Viewer viewer) {
    for (Switch& key : keys) key.show(viewer);
}

bool keyHeld(Key key) {
    return switchOf(key).held();
}

bool keyWentDown(Key key) {
    return switchOf(key).wentDown();
}

bool keyWentUp(Key key) {
    return switchOf(key).wentUp();
}

bool anyKeyWentDown() {
    return std::ranges::any_of(keys, &input::Switch::wentDown);
}

}  // namespace engine
