// The real window on an X server, worked by real key presses. CTest runs this under xvfb-run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/bitmap.h"
#include "platform/ui.h"
#include "tools/common/game_run.h"
#include "world/player.h"

namespace {

void xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0);
}

void tap(const std::string& key, int framesAfter = 35) {
    xdotool("keydown " + key);
    engine::runFrame();
    runFrames(2);
    xdotool("keyup " + key);
    runFrames(framesAfter);
}

bool tapUntil(const std::string& key, const std::function<bool()>& done, int maxTaps) {
    for (int i = 0; i < maxTaps && !done(); ++i) tap(key);
    return done();
}

bool isOnStartButton() {
    return GameUI::selectedBtn[0] && GameUI::selectedBtn[0]->object().name == "btnStart";
}

bool canFight() {
    return GameUI::state == GameUI::ST_GAME && Player::player && Player::player->state == GameObj::S_STAND &&
           GameUI::freezePlayerFrame < Common::frameCount && GameUI::blockAttackFrame < Common::frameCount;
}

TEST(RealWindow, KeysLeadANewPlayerFromTheTitleIntoTheFirstFight) {
    launchGame({.display = engine::Display::Window});
    xdotool("mousemove 640 10");
    runFrames(90);
    ASSERT_EQ(GameUI::state, GameUI::ST_TITLE);

    tap("Return", 90);
    ASSERT_EQ(GameUI::state, GameUI::ST_SELECT);
    for (int i = 0; i < 12 && !isOnStartButton(); ++i) tap("Right", 4);
    ASSERT_TRUE(tapUntil("Down", isOnStartButton, 4));
    ASSERT_TRUE(tapUntil("Return", canFight, 120)) << "stopped in state " << GameUI::state;

    const Ref<Player> hero = Player::player;
    const float startX = hero->pos.x;
    xdotool("keydown d");
    runFrames(20);
    xdotool("keyup d");
    runFrames(2);
    EXPECT_GT(hero->pos.x, startX + 0.5f);

    tap("n", 1);
    EXPECT_EQ(hero->state, GameObj::S_ATTACK);
    engine::runFrame();
    const engine::Bitmap picture = engine::captureScreen();
    EXPECT_GT(std::set(picture.bytes.begin(), picture.bytes.end()).size(), 200u) << "the window is blank";
    engine::closeApplication();
}

}  // namespace
