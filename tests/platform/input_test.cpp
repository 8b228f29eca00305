/*
 * Drives simulated keys, mouse, controllers and fingers through whole frames and checks what a
 * component is told of them. The component counts in steps and in frames separately, since a frame
 * may hold no step or several, and a press must be seen once by both. The fixture starts the
 * engine and plugs in one controller, which takes slot 0, before a test's body runs.
 */
#include <gtest/gtest.h>

#include "platform/games_service.h"
#include "platform/scene.h"
#include "platform/virtual_input.h"
#include "tools/common/game_run.h"

namespace {

using namespace engine;
using namespace engine::virtual_input;

struct Tally {
    // The order matters: the tests build a Tally in braces, so the fourth and fifth numbers are
    // touches begun and ended and the sixth is held.
    int keys = 0, clicks = 0, actions = 0, began = 0, ended = 0, held = 0;

    bool operator==(const Tally&) const = default;
    void look() {
        keys += keyWentDown(Key::N);
        clicks += mouseWentDown();
        actions += actionWentDown(0, "BtnA");
        // A key pressed and let go between two frames must still read as held in the one that sees
        // the press, or this falls behind keys.
        held += keyWentDown(Key::N) && keyHeld(Key::N);
        began += std::ranges::count(touches(), TouchPhase::Began, &Touch::phase);
        ended += std::ranges::count(touches(), TouchPhase::Ended, &Touch::phase);
    }
};

struct Watcher : Component {
    Tally steps, frames;

    void onStep() override { steps.look(); }
    void onFrame() override { frames.look(); }
};

struct Input : testing::Test {
    Watcher* watcher = nullptr;
    int pad = 0;

    void SetUp() override {
        openEngine();
        watcher = &createObject("watcher").add<Watcher>();
        pad = plugController();
        runFrames(2);
    }

    void setAll(bool down) {
        setKey(Key::N, down);
        setMouseButton(down);
        setButton(pad, PadButton::A, down);
        (down ? fingerDown : fingerUp)(7, {10, 10});
    }
};

TEST_F(Input, EachPressIsSeenByOneFrameAndOneStepAtAnyFrameRate) {
    for (const int framesPerSecond : {30, 60, 144}) {
        for (const int heldFrames : {0, 1, 7}) {
            watcher->steps = watcher->frames = {};
            for (int press = 0; press < 5; ++press) {
                setAll(true);
                for (int i = 0; i < heldFrames; ++i) runFrame(1.0f / framesPerSecond, false);
                setAll(false);
                for (int i = 0; i < 7; ++i) runFrame(1.0f / framesPerSecond, false);
            }
            SCOPED_TRACE(std::to_string(framesPerSecond) + " a second, held for " + std::to_string(heldFrames));
            EXPECT_EQ(watcher->steps, (Tally{5, 5, 5, 5, 5, 5}));
            EXPECT_EQ(watcher->frames, (Tally{5, 5, 5, 5, 5, 5}));
        }
    }
}

TEST_F(Input, PressesWhileTimeIsStoppedAreNotSavedUp) {
    setTimeScale(0);
    setAll(true);
    setAll(false);
    runFrames(3);
    setTimeScale(1);
    runFrames(3);
    EXPECT_EQ(watcher->frames, (Tally{1, 1, 1, 1, 1, 1}));
    // Steps that run once time goes on again must not be given the old press.
    EXPECT_EQ(watcher->steps, Tally{});
}

TEST_F(Input, ThePressThatClosesAServiceScreenNeverReachesTheGame) {
    showAchievements();
    runFrames(2);
    setKey(Key::N, true);
    setKey(Key::N, false);
    runFrame(0.001f, false);
    runFrames(2);
    EXPECT_EQ(watcher->frames.keys + watcher->steps.keys, 0);
    setKey(Key::N, true);
    runFrames();
    EXPECT_EQ(watcher->steps.keys, 1);
}

TEST_F(Input, ControllersKeepTheirSlotsAndLetGoWhenUnplugged) {
    const int second = plugController(), third = plugController();
    setButton(second, PadButton::B, true);
    setButton(third, PadButton::X, true);
    runFrames(2);
    unplugController(second);
    runFrames();
    EXPECT_FALSE(isControllerConnected(1) || actionHeld(1, "BtnB"));
    EXPECT_TRUE(actionHeld(2, "BtnX"));

    setStick(plugController(), {0, 1});
    plugController();
    setButton(plugController(), PadButton::Y, true);
    runFrames();
    EXPECT_FLOAT_EQ(controllerAxis(1, "Move Vertical"), 1);
    // From one below the slots to one past them, so numbers out of range must read as not held
    // too.
    for (int slot = -1; slot <= kControllerSlots; ++slot)
        EXPECT_FALSE(actionHeld(slot, "BtnY")) << "a fifth has no slot";
}

TEST_F(Input, ATremblingStickMakesOneMove) {
    int moves = 0;
    // The dips to 0.55 and 0.5 must not let go, while the fall to 0.1 must, so that 0.9 makes the
    // second move.
    for (const float lean : {0.3f, 0.65f, 0.55f, 0.7f, 0.5f, 1.0f, 0.1f, 0.9f}) {
        setStick(pad, {lean, 0});
        runFrames();
        moves += actionWentDown(0, "RIGHT");
    }
    EXPECT_EQ(moves, 2);
}

TEST_F(Input, FingersKeepTheirNumbersAndCountFromTheBottom) {
    fingerDown(50, {100, 20});
    fingerDown(60, {200, 20});
    runFrames();
    fingerUp(50, {100, 20});
    fingerMove(60, {300, 700});
    runFrames();
    EXPECT_EQ(touches().at(1).phase, TouchPhase::Moved);
    // Finger 60 is still number 1. The new finger takes number 0, which 50 gave up, yet stands
    // second in the list. At 700 from the top of 720 rows, the first is 20 from the bottom.
    fingerDown(70, {5, 5});
    runFrames();
    ASSERT_EQ(touches().size(), 2u);
    EXPECT_EQ(touches()[0].fingerId, 1);
    EXPECT_NEAR(touches()[0].position.y, 20, 0.01);
    EXPECT_EQ(touches()[1].fingerId, 0);
}

}  // namespace
