/*
 * Queues the window's events and lets them act at set moments. handleInputEvent() only stores an
 * event; beginInputFrame() plays the whole queue to the devices and then shows frames the result.
 * Steps get their own edges from beginInputStep(), which also makes them the current viewer until
 * endInputStep().
 */
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/input/devices.h"
#include "platform/input/events.h"
#include "platform/system/backends.h"

namespace engine {
namespace {

std::vector<SDL_Event> arrived;
input::Viewer viewer = input::kFrames;
bool devicesOpen = false;
bool inputHidden = false;
bool touchedLast = false, padPressedLast = false;

/// A stick pushed this far is meant.
constexpr int kStickPush = SDL_JOYSTICK_AXIS_MAX / 2;

void noteDevice(const SDL_Event& event) {
    if (event.type == SDL_FINGERDOWN && event.tfinger.touchId != SDL_MOUSE_TOUCHID) touchedLast = true;
    // A key press clears both flags, while a touch and a pad press leave each other's alone.
    if (event.type == SDL_KEYDOWN) touchedLast = padPressedLast = false;
    if (event.type == SDL_CONTROLLERBUTTONDOWN ||
        (event.type == SDL_CONTROLLERAXISMOTION && std::abs(static_cast<int>(event.caxis.value)) > kStickPush))
        padPressedLast = true;
}

void showDevices(input::Viewer to) {
    input::showKeyboard(to);
    input::showPointers(to);
    input::showControllers(to);
}

}  // namespace

input::Viewer input::currentViewer() {
    return viewer;
}

bool input::isHidden() {
    return inputHidden;
}

void setInputHidden(bool hidden) {
    inputHidden = hidden;
}

bool input::hasDevices() {
    return devicesOpen;
}

void openInput(bool withDevices) {
    devicesOpen = withDevices;
    if (!withDevices) return;
    SDL_StopTextInput();
    // Should this fail, the game is still playable with the keyboard.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void handleInputEvent(const SDL_Event& event) {
    arrived.push_back(event);
}

bool wasTouchedLast() {
    return touchedLast;
}

bool wasPadPressedLast() {
    return padPressedLast;
}

void beginInputFrame() {
    input::clearTypedText();
    input::clearWheel();
    // The queue is emptied before the loop, so an event that arrives during it waits for the next
    // frame.
    for (const SDL_Event& event : std::exchange(arrived, {})) {
        // Comes first, so that a key typed into a text neither reaches the keyboard nor counts as
        // the last device used.
        if (input::takeTextEvent(event)) continue;
        noteDevice(event);
        input::takeKeyboardEvent(event);
        input::takePointerEvent(event);
        input::takeControllerEvent(event);
    }
    showDevices(input::kFrames);
}

void beginInputStep() {
    showDevices(input::kSteps);
    viewer = input::kSteps;
}

void endInputStep() {
    viewer = input::kFrames;
}

void dropStepInput() {
    // Takes the edges waiting for the steps without making them the viewer; the next
    // beginInputStep() replaces them before a step can look.
    showDevices(input::kSteps);
}

}  // namespace engine
