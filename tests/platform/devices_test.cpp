// The road from SDL's own event queue, which the virtual input of the other tests leaves out.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/scene.h"
#include "tools/common/game_run.h"

namespace {

using namespace engine;

// Opens the engine with a window on SDL's offscreen video and dummy audio drivers, so its event
// handling runs without a screen or sound device. The drivers have to be chosen before
// `openEngine`, as SDL reads them when it starts up.
struct Devices : testing::Test {
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A window that nobody sees never has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        openEngine({.display = Display::Window});
        runFrames();
    }
    void TearDown() override { closeApplication(); }
};

SDL_Joystick* attachController() {
    SDL_Joystick* stick = SDL_JoystickOpen(
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0));
    runFrames();
    return stick;
}

void detach(SDL_Joystick* stick) {
    // Detaching goes by device index, which shifts as devices come and go, so the stick is found
    // by its instance id.
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == SDL_JoystickInstanceID(stick)) SDL_JoystickDetachVirtual(index);
    runFrames();
}

void hold(SDL_Joystick* stick, SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(stick, button, SDL_PRESSED);
    runFrames();
}

void push(SDL_Event event) {
    SDL_PushEvent(&event);
}

void pushWindowEvent(SDL_WindowEventID what) {
    push({.window = {.type = SDL_WINDOWEVENT, .event = Uint8(what)}});
    runFrames();
}

TEST_F(Devices, ControllersKeepTheirSlotsAndASpareOneTakesAVacatedSlot) {
    // A real controller would take a slot and shift the numbers below.
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real controller is plugged in";
    std::vector<SDL_Joystick*> sticks;
    // One more than there are slots, so the last has to wait as the spare.
    for (int i = 0; i <= kControllerSlots; ++i) sticks.push_back(attachController());

    // SDL's least value means stick up, which reads as +1 here and also holds the UP action.
    SDL_JoystickSetVirtualAxis(sticks[2], SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    hold(sticks[1], SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(actionWentDown(1, "BtnX"));
    EXPECT_EQ(controllerAxis(2, "Move Vertical"), 1);

    // Unplugging releases the held button, and slot 2 keeps its controller rather than moving
    // down.
    detach(sticks[1]);
    EXPECT_FALSE(actionHeld(1, "BtnX"));
    EXPECT_TRUE(actionHeld(2, "UP"));
    hold(sticks.back(), SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(actionWentDown(1, "PAUSE"));
}

TEST_F(Devices, AFingerIsNoMouseAndIsCancelledWithTheFocus) {
    // SDL gives touches as fractions from the top left: 0.25 of 1280 is 320, and 0.25 down a
    // height of 720 is 540 up from the bottom.
    push({.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = 77, .x = 0.25f, .y = 0.25f}});
    // SDL can also send a mouse event for a touch, marked by this id; it must not count as the
    // mouse.
    push({.button = {.type = SDL_MOUSEBUTTONDOWN, .which = SDL_TOUCH_MOUSEID, .button = SDL_BUTTON_LEFT}});
    runFrames();
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(touches()[0].position, (Vec2{320, 540}));
    EXPECT_FALSE(mouseHeld());

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(touches()[0].phase, TouchPhase::Canceled);
}

struct PauseLog : Component {
    std::vector<bool> heard;

    void onPause(bool paused) override { heard.push_back(paused); }
};

TEST_F(Devices, OnlyMinimisingAndComingBackPauseAndResume) {
    const PauseLog& log = createObject("log").add<PauseLog>();
    // Maximising, and restoring from that, leaves the log alone; the minimise adds true and the
    // restore after it false.
    for (const SDL_WindowEventID what : {SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED,
                                         SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MAXIMIZED})
        pushWindowEvent(what);
    EXPECT_EQ(log.heard, (std::vector{true, false}));
}

}  // namespace
