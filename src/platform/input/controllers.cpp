/*
 * Turns SDL's controller events into named actions for a fixed set of slots. A button or axis
 * event changes the raw state of the slot that holds its device, and updateActions() then works
 * out that slot's switches from it. showControllers() hands the switches' edges to a viewer, and
 * the action queries read them by slot and name. controllerAxis() goes past the switches and reads
 * the raw stick and pad.
 */
#include <algorithm>
#include <optional>

#include "platform/input/devices.h"

namespace engine {
namespace {

struct Action {
    std::string_view name;
    SDL_GameControllerButton button;
    /// The way of the left stick that does the same, if any.
    Vec2 stick{};
};

// An entry's place here is also its index in Controller::stickPresses and Controller::actions. An
// entry without a way of the stick has a zero vector, so its lean is 0 and never counts as a
// press.
constexpr Action kActions[] = {
    {"BtnA", SDL_CONTROLLER_BUTTON_A},
    {"BtnB", SDL_CONTROLLER_BUTTON_B},
    {"BtnX", SDL_CONTROLLER_BUTTON_X},
    {"BtnY", SDL_CONTROLLER_BUTTON_Y},
    {"UP", SDL_CONTROLLER_BUTTON_DPAD_UP, {0, 1}},
    {"DOWN", SDL_CONTROLLER_BUTTON_DPAD_DOWN, {0, -1}},
    {"LEFT", SDL_CONTROLLER_BUTTON_DPAD_LEFT, {-1, 0}},
    {"RIGHT", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {1, 0}},
    {"SELECT", SDL_CONTROLLER_BUTTON_A},
    {"BACK", SDL_CONTROLLER_BUTTON_B},
    {"PAUSE", SDL_CONTROLLER_BUTTON_START},
    {"SL", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"SR", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
};
constexpr size_t kActionCount = std::size(kActions);

/// A stick presses further out than it lets go, so that a trembling thumb makes one move.
constexpr float kStickPress = 0.6f, kStickRelease = 0.4f;
// Tested on each axis by itself. Beyond it the value is passed on unscaled, so the output starts
// at about 0.15 and not at 0.
constexpr float kDeadZone = 0.15f;

struct Controller {
    // Empty while the slot is free, which is how plug() finds a vacant one.
    std::optional<SDL_JoystickID> device;
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    Vec2 stick;
    std::array<bool, kActionCount> stickPresses{};
    std::array<input::Switch, kActionCount> actions;

    void updateActions() {
        for (size_t i = 0; i < kActionCount; ++i) {
            // The dot product is how far the stick points the action's way: at (0.5, 0.7) it is
            // 0.7 for "UP" and 0.5 for "RIGHT", so from rest only "UP" is pressed.
            const float lean = stick.x * kActions[i].stick.x + stick.y * kActions[i].stick.y;
            stickPresses[i] = lean > (stickPresses[i] ? kStickRelease : kStickPress);
            // Pad and stick share one switch, so pressing the second while the first is held makes
            // no new edge, and the action goes up only when both are let go.
            actions[i].set(buttons[kActions[i].button] || stickPresses[i]);
        }
    }
};

std::array<Controller, kControllerSlots> controllers;

// A slot out of range gets a blank controller, so that the queries need no check of their own.
const Controller& inSlot(int slot) {
    static const Controller none;
    return slot >= 0 && slot < kControllerSlots ? controllers[slot] : none;
}

// With std::nullopt it finds the lowest free slot; null when nothing matches.
Controller* withDevice(std::optional<SDL_JoystickID> device) {
    const auto found = std::ranges::find(controllers, device, &Controller::device);
    return found == controllers.end() ? nullptr : &*found;
}

const input::Switch& switchOf(int slot, std::string_view action) {
    static const input::Switch none;
    const auto found = std::ranges::find(kActions, action, &Action::name);
    return found == std::end(kActions) ? none : inSlot(slot).actions[found - kActions];
}

// SDL announces a new controller by its place in the device list, which can shift, but names it by
// instance ID in later events, so the ID is what the slot keeps. A virtual number serves as both.
void plug(int index) {
    const bool isVirtual = index >= input::kFirstVirtualController;
    const SDL_JoystickID device = isVirtual ? index : SDL_JoystickGetDeviceInstanceID(index);
    Controller* vacant = withDevice(std::nullopt);
    // The slot is looked for before the device is opened, so that none is opened without a place
    // to keep it. A device that already has a slot is passed over, since unplug() offers every
    // attached one again.
    if (vacant && !withDevice(device) && (isVirtual || SDL_GameControllerOpen(index))) vacant->device = device;
}

// The controller must hold a device: its number is read without a check.
void unplug(Controller& controller) {
    if (*controller.device < input::kFirstVirtualController)
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(*controller.device));
    controller.device.reset();
    controller.buttons = {};
    controller.stick = {};
    // With the raw state cleared, this lets go of whatever was held, so that viewers still see it
    // go up.
    controller.updateActions();
    // One that came while every slot was taken has been waiting for this.
    for (int index = 0; input::hasDevices() && index < SDL_NumJoysticks(); ++index) plug(index);
}

void takeButton(const SDL_ControllerButtonEvent& event) {
    Controller* controller = withDevice(event.which);
    if (!controller || event.button >= SDL_CONTROLLER_BUTTON_MAX) return;
    controller->buttons[event.button] = event.type == SDL_CONTROLLERBUTTONDOWN;
    controller->updateActions();
}

void takeAxis(const SDL_ControllerAxisEvent& event) {
    Controller* controller = withDevice(event.which);
    if (!controller) return;
    // The axis runs from -32768 to 32767, so its lowest value would come out just below -1.
    const float value = std::max(-1.0f, float(event.value) / SDL_JOYSTICK_AXIS_MAX);
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) controller->stick.x = value;
    // SDL counts down as positive, the game up.
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) controller->stick.y = -value;
    controller->updateActions();
}

float axisOf(const Controller& controller, float stick, SDL_GameControllerButton less, SDL_GameControllerButton more) {
    // The pad wins over the stick. Both of its sides pressed give 1 - 1 = 0, and then the stick
    // counts.
    if (const int pad = controller.buttons[more] - controller.buttons[less]) return pad;
    return std::fabs(stick) < kDeadZone ? 0 : stick;
}

}  // namespace

void input::takeControllerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: plug(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (Controller* controller = withDevice(event.cdevice.which)) unplug(*controller);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: takeButton(event.cbutton); break;
        case SDL_CONTROLLERAXISMOTION: takeAxis(event.caxis); break;
        default: break;
    }
}

void input::showControllers(Viewer viewer) {
    // Empty slots are shown too, or the releases made by unplug() would not reach the viewer.
    for (Controller& controller : controllers)
        for (Switch& action : controller.actions) action.show(viewer);
}

bool isControllerConnected(int slot) {
    return inSlot(slot).device.has_value();
}

bool actionHeld(int slot, std::string_view action) {
    return switchOf(slot, action).held();
}

bool actionWentDown(int slot, std::string_view action) {
    return switchOf(slot, action).wentDown();
}

bool actionWentUp(int slot, std::string_view action) {
    return switchOf(slot, action).wentUp();
}

bool anyActionWentDown(int slot) {
    return std::ranges::any_of(inSlot(slot).actions, &input::Switch::wentDown);
}

bool anyActionWentUp(int slot) {
    return std::ranges::any_of(inSlot(slot).actions, &input::Switch::wentUp);
}

float controllerAxis(int slot, std::string_view axis) {
    // A Switch tests this by itself, but the raw stick and pad do not.
    if (input::isHidden()) return 0;
    const Controller& controller = inSlot(slot);
    if (axis == "Move Horizontal")
        return axisOf(controller, controller.stick.x, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                      SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    if (axis == "Move Vertical")
        return axisOf(controller, controller.stick.y, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP);
    return 0;
}

}  // namespace engine
