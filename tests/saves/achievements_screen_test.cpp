/*
 * Opens the achievements screen over a running game and closes it from the keyboard, mouse, touch
 * and controller in turn. One component in the game counts the presses it can see, and its count
 * must stay at zero throughout.
 */
#include "platform/games_service.h"
#include "platform/services.h"
#include "platform/virtual_input.h"
#include "tests/saves/small_game.h"

namespace {

using AchievementsScreen = SmallGame;
using namespace engine::virtual_input;

// Looks in both steps and frames, so a press that leaks into either one is caught.
struct PressCounter : Component {
    void onStep() override { count(); }
    void onFrame() override { count(); }
    void count() {
        presses += engine::anyKeyWentDown() || engine::mouseWentDown() || engine::anyActionWentDown(0) ||
                   std::ranges::count(engine::touches(), engine::TouchPhase::Began, &engine::Touch::phase) > 0;
    }
    int presses = 0;
};

TEST_F(AchievementsScreen, AnyDeviceClosesItWithAPressThatTheGameNeverSees) {
    const auto& game = engine::createObject("game").add<PressCounter>();
    const int pad = plugController();
    const std::function<void(bool)> devices[] = {
        [](bool down) { setKey(engine::Key::Escape, down); },
        [](bool down) { setMouseButton(down); },
        [](bool down) {
            down ? fingerDown(0, {50, 50}) : fingerUp(0, {50, 50});
        },
        [pad](bool down) { setButton(pad, PadButton::B, down); },
    };
    for (const auto& press : devices) {
        engine::showAchievements();
        runFrames(30);
        EXPECT_TRUE(engine::servicesHoldInput());
        // The release is played too, and frames follow it, so a press reaching the game just after
        // the screen closes would still be counted.
        for (const bool down : {true, false}) {
            press(down);
            runFrames(3);
        }
        EXPECT_FALSE(engine::servicesHoldInput());
        EXPECT_EQ(game.presses, 0);
    }
}

}  // namespace
