// The real window on an X server, worked by real key presses. CTest runs this under xvfb-run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/bitmap.h"
#include "platform/ui.h"
#include "stages/map_manager.h"
#include "tools/common/game_run.h"
#include "world/player.h"
#include "world/teams.h"

namespace {

// A failed ASSERT here returns from this helper only; the test is marked as failed but runs on.
void xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0);
}

// The key is down for three frames, one plus two, before it is released and `framesAfter` more are
// run.
void tap(const std::string& key, int framesAfter = 35) {
    xdotool("keydown " + key);
    engine::runFrame();
    runFrames(2);
    xdotool("keyup " + key);
    runFrames(framesAfter);
}

// `done` is asked before each tap, so nothing is pressed if it already holds, and once more after
// the last one.
bool tapUntil(const std::string& key, const std::function<bool()>& done, int maxTaps) {
    for (int i = 0; i < maxTaps && !done(); ++i) tap(key);
    return done();
}

/// Holds the key down until `done`, for at most that many frames.
bool holdUntil(const std::string& key, const std::function<bool()>& done, int maxFrames) {
    xdotool("keydown " + key);
    const bool reached = runUntil(done, maxFrames);
    // Released on a timeout as well, or the key would stay down through the steps that follow.
    xdotool("keyup " + key);
    runFrames(2);
    return reached;
}

/// The nearest fighter of the enemies' teams that is still standing.
GameObj* nearestFoe(const GameObj& hero) {
    GameObj* found = nullptr;
    for (GameObj& other : MapManager::objectMap) {
        const bool isFoe = other.isChar && other.hp > 0 && other.teamID >= kFirstEnemyTeam;
        // On equal distances the first one found is kept; with no foe standing the result is null.
        if (isFoe && (!found || (other.pos - hero.pos).length() < (found->pos - hero.pos).length())) found = &other;
    }
    return found;
}

bool isOnStartButton() {
    return GameUI::selectedBtn[0] && GameUI::selectedBtn[0]->object().name == "btnStart";
}

bool canFight() {
    // Both frame marks must lie strictly in the past, since a key pressed before then could go
    // unanswered.
    return GameUI::state == GameUI::ST_GAME && Player::player && Player::player->state == GameObj::S_STAND &&
           GameUI::freezePlayerFrame < Common::frameCount && GameUI::blockAttackFrame < Common::frameCount;
}

TEST(RealWindow, KeysLeadANewPlayerFromTheTitleToBlowsThatLandOnTheFirstFoe) {
    launchGame({.display = engine::Display::Window});
    xdotool("mousemove 640 10");
    runFrames(90);
    ASSERT_EQ(GameUI::state, GameUI::ST_TITLE);

    tap("Return", 90);
    ASSERT_EQ(GameUI::state, GameUI::ST_SELECT);
    // Stops early if the start button is reached; otherwise the taps of Down below get there from
    // wherever this ends.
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

    // Only one frame follows the release, so the state is read while the attack is still under
    // way.
    tap("n", 1);
    EXPECT_EQ(hero->state, GameObj::S_ATTACK);
    engine::runFrame();
    const engine::Bitmap picture = engine::captureScreen();
    // Counts distinct byte values, of which there can be 256. A window of one flat colour has only
    // a few, one for each channel at most.
    EXPECT_GT(std::set(picture.bytes.begin(), picture.bytes.end()).size(), 200u) << "the window is blank";

    // A newcomer walks up to the first foe and mashes the attack key, each press held a tenth of a second.
    const Ref<GameObj> foe = nearestFoe(*hero);
    ASSERT_TRUE(foe);
    ASSERT_TRUE(holdUntil(
        "d", [&] { return !foe || foe->pos.x - hero->pos.x < 1.4f; }, 600));
    // The walk also ends when the foe is gone, so it is checked again before its position is read.
    ASSERT_TRUE(foe);
    const char* lane = foe->pos.z > hero->pos.z ? "w" : "s";
    holdUntil(
        lane, [&] { return !foe || std::fabs(foe->pos.z - hero->pos.z) < 0.4f; }, 120);
    const float before = foe->hp;
    for (int press = 0; press < 40 && foe && foe->hp > 0; ++press) {
        const bool isBehind = foe->pos.x < hero->pos.x;
        // A negative product means that the hero faces away: with the foe behind, -1 times a dirX
        // of 1 gives -1, and "a" turns him round.
        if ((isBehind ? -1.0f : 1.0f) * hero->dirX < 0) tap(isBehind ? "a" : "d", 2);
        tap("n", 4);
    }
    // A foe that is gone by now counts as hit.
    EXPECT_TRUE(!foe || foe->hp < before) << "no press landed a blow";
    engine::closeApplication();
}

}  // namespace
