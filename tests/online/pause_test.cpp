/*
 * Checks that Escape opens and closes the pause menu in a hosted stage without leaving ST_GAME.
 */
#include "tests/online/online_game.h"
#include "tools/common/game_run.h"
#include "tools/common/hands.h"

namespace {

using OnlinePause = OnlineGame;

TEST_F(OnlinePause, EscapeOpensAndClosesTheMenuWhileTheFightGoesOn) {
    hostStage();
    runFrames(60);
    // The third round proves that a closed menu can be opened again.
    for (const bool isOpen : {true, false, true}) {
        tapKey(engine::Key::Escape);
        ASSERT_TRUE(playUntil([&] { return GameUI::isPaused == isOpen && bool(GameUI::objPauseMenu) == isOpen; }))
            << "open " << isOpen;
    }
    EXPECT_EQ(GameUI::state, GameUI::ST_GAME);
}

}  // namespace
