/*
 * Plays short fights to check what stops game time and what starts it again: the pause menu, a
 * super's freeze and a lost connection. Time counts as running if Common::frameCount grows while a
 * few frames are run, so the checks themselves use up frames of the spans they measure. The freeze
 * and the pause can overlap, and the tests cross them to show that the end of one does not undo
 * the other.
 */
#include "core/common.h"
#include "platform/clock.h"
#include "stages/map_manager.h"
#include "tests/director/in_stage.h"

namespace {

/// As a fighter's super move does.
void freezeForSuper() {
    // Real time, because scaled time stands still once the scale is 0 and could not measure the
    // freeze.
    GameUI::freezeTime = engine::realTime();
    engine::setTimeScale(0);
}

bool stepsRun() {
    const int before = Common::frameCount;
    runFrames(4);
    return Common::frameCount > before;
}

void pressEscape() {
    // Press and release each get frames of their own. The whole call takes 2 * 3 + 15 = 21 frames.
    for (bool down : {true, false}) {
        engine::virtual_input::setKey(engine::Key::Escape, down);
        runFrames(3);
    }
    runFrames(15);
}

TEST(Pause, StopsTimeUntilResumedByKeyOrControllerOrQuit) {
    beginFight({.stageID = kDuelStage});
    runFrames(2);
    pressEscape();
    EXPECT_FALSE(stepsRun());
    EXPECT_FALSE(engine::findObject("btnChange"));
    pressEscape();
    EXPECT_TRUE(stepsRun());

    engine::setApplicationPaused(true);
    engine::setApplicationPaused(false);
    runFrames(20);
    EXPECT_FALSE(stepsRun());
    press(Pad::Button::A);
    EXPECT_TRUE(stepsRun());

    press(Pad::Button::Start);
    runFrames(20);
    press(Pad::Button::Down);
    runFrames(20);
    press(Pad::Button::A);
    EXPECT_EQ(GameUI::state, GameUI::ST_WORLDMAP);
    EXPECT_TRUE(stepsRun());
    EXPECT_FALSE(MapManager::rootRoom);
    EXPECT_FALSE(engine::findObject("btnQuit"));
}

TEST(SuperFreeze, LastsOneSecondButDoesNotRestartTimeUnderThePauseMenu) {
    beginFight({.stageID = kDuelStage});
    runFrames(2);
    freezeForSuper();
    // The check's own 4 frames count too: time still stands after 50 + 4 = 54 frames, and runs
    // again within the 4 that follow frame 62.
    runFrames(50);
    EXPECT_FALSE(stepsRun());
    runFrames(8);
    EXPECT_TRUE(stepsRun());

    freezeForSuper();
    clickOn("btnPause");
    runFrames(90);
    EXPECT_EQ(GameUI::freezeTime, 0);
    EXPECT_FALSE(stepsRun());
    clickOn("btnResume");
    EXPECT_TRUE(stepsRun());
}

TEST(SuperFreeze, TakesThePauseKeysThatItsFlashHoldsFromTheFight) {
    beginFight({.stageID = kDuelStage});
    runFrames(2);
    freezeForSuper();
    pressEscape();
    EXPECT_TRUE(GameUI::isPaused);
    runFrames(90);
    EXPECT_EQ(GameUI::freezeTime, 0);
    EXPECT_FALSE(stepsRun());
    pressEscape();
    EXPECT_TRUE(stepsRun());

    freezeForSuper();
    press(Pad::Button::Start);
    EXPECT_TRUE(GameUI::isPaused);
    runFrames(90);
    EXPECT_FALSE(stepsRun());
    press(Pad::Button::A);
    EXPECT_TRUE(stepsRun());
}

TEST(LostConnection, EndsASuperFreezeAndReachesTheTitleUnanswered) {
    beginFight({.stageID = kDuelStage});
    freezeForSuper();
    GameUI::setState(GameUI::ST_DISCONNECT);
    EXPECT_EQ(GameUI::freezeTime, 0);
    runFrames(590);
    EXPECT_EQ(textOf(GameUI::objOverlay, "txtMsg"), "CONNECTION LOST");
    runFrames(12);
    EXPECT_EQ(GameUI::state, GameUI::ST_TITLE);
}

TEST(LostConnection, EndsTheSlowMotionOfAClear) {
    beginFight({.stageID = kDuelStage});
    winFight();
    runFrames(10);
    // Without this, a scale that had never left 1 would pass the last check.
    ASSERT_EQ(engine::timeScale(), 0.5f);
    GameUI::setState(GameUI::ST_DISCONNECT);
    EXPECT_EQ(engine::timeScale(), 1);
}

}  // namespace
