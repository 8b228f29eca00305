/*
 * Plays keyboard, mouse, fingers and controllers by building SDL events and handing them to
 * handleInputEvent(), as for real devices. They are queued there, so nothing changes before the
 * next beginInputFrame(). Positions are in pixels from the top-left corner, as SDL has them, and
 * are turned over when the events are taken.
 */
#include "platform/virtual_input.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/input/devices.h"
#include "platform/input/events.h"

namespace engine::virtual_input {
namespace {

/// In the order of PadButton.
constexpr SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
static_assert(std::size(kPadButtons) == static_cast<size_t>(PadButton::Count));

// Button events carry a position too, so the last one is kept for setMouseButton().
Vec2 mouse;
// Counts up for each controller plugged in, so a number is not used twice.
int nextController = input::kFirstVirtualController;

SDL_Event eventOf(SDL_EventType type) {
    SDL_Event event;
    // The fields left at zero matter: they mark a key as no repeat, end a typed text, and keep
    // mouse and finger events from looking like ones that SDL made from the other kind.
    SDL_zero(event);
    event.type = type;
    return event;
}

void sendFinger(SDL_EventType type, int finger, Vec2 position) {
    SDL_Event event = eventOf(type);
    event.tfinger.fingerId = finger;
    // SDL gives fingers as fractions of the window, and takeFinger() multiplies them back: 200 of
    // 800 pixels is sent as 0.25.
    event.tfinger.x = position.x / screenWidth();
    event.tfinger.y = position.y / screenHeight();
    handleInputEvent(event);
}

void sendDevice(SDL_EventType type, int device) {
    SDL_Event event = eventOf(type);
    // Stands for a device index when added and an instance ID when removed; for virtual
    // controllers both are the same number.
    event.cdevice.which = device;
    handleInputEvent(event);
}

void sendAxis(int device, SDL_GameControllerAxis axis, float value) {
    SDL_Event event = eventOf(SDL_CONTROLLERAXISMOTION);
    event.caxis.which = device;
    event.caxis.axis = axis;
    // The clamp keeps the product within 16 bits: 1 becomes 32767, and 0.5 becomes 16383.
    event.caxis.value = Sint16(std::clamp(value, -1.0f, 1.0f) * SDL_JOYSTICK_AXIS_MAX);
    handleInputEvent(event);
}

}  // namespace

void setKey(Key key, bool down) {
    SDL_Event event = eventOf(down ? SDL_KEYDOWN : SDL_KEYUP);
    // Presses the key only; the text it would type has to be sent with typeText().
    event.key.keysym.scancode = input::scancodeOf(key);
    handleInputEvent(event);
}

void typeText(std::string_view text) {
    // A character of several bytes is split over as many events, and is whole again once
    // takeTextEvent() has appended them in order.
    for (const char byte : text) {
        SDL_Event event = eventOf(SDL_TEXTINPUT);
        event.text.text[0] = byte;
        handleInputEvent(event);
    }
}

void moveMouse(Vec2 position) {
    mouse = position;
    SDL_Event event = eventOf(SDL_MOUSEMOTION);
    event.motion.x = int(mouse.x);
    event.motion.y = int(mouse.y);
    handleInputEvent(event);
}

void setMouseButton(bool down) {
    SDL_Event event = eventOf(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = int(mouse.x);
    event.button.y = int(mouse.y);
    handleInputEvent(event);
}

void turnWheel(int notches) {
    SDL_Event event = eventOf(SDL_MOUSEWHEEL);
    event.wheel.y = notches;
    handleInputEvent(event);
}

void fingerDown(int finger, Vec2 position) {
    sendFinger(SDL_FINGERDOWN, finger, position);
}

void fingerMove(int finger, Vec2 position) {
    sendFinger(SDL_FINGERMOTION, finger, position);
}

void fingerUp(int finger, Vec2 position) {
    sendFinger(SDL_FINGERUP, finger, position);
}

int plugController() {
    sendDevice(SDL_CONTROLLERDEVICEADDED, nextController);
    // This is the device number that the other calls take, not a slot. It comes back even if every
    // slot turns out to be taken when the event is handled.
    return nextController++;
}

void unplugController(int device) {
    sendDevice(SDL_CONTROLLERDEVICEREMOVED, device);
}

void setButton(int device, PadButton button, bool down) {
    SDL_Event event = eventOf(down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP);
    event.cbutton.which = device;
    event.cbutton.button = kPadButtons[static_cast<int>(button)];
    handleInputEvent(event);
}

void setStick(int device, Vec2 deflection) {
    sendAxis(device, SDL_CONTROLLER_AXIS_LEFTX, deflection.x);
    // Up is positive here and negative in SDL; takeAxis() turns it back.
    sendAxis(device, SDL_CONTROLLER_AXIS_LEFTY, -deflection.y);
}

}  // namespace engine::virtual_input
