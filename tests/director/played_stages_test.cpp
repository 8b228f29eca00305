/*
 * Lets bots play a mob, a duel and a rumble stage to the end: alone, with four controllers, and
 * without fighting back. beginFight starts a new run for each test and run.play() carries it to
 * its outcome, after which the screen and the furthest unlocked stage are checked.
 */
#include "director/mailbox.h"
#include "platform/assets.h"
#include "tests/director/in_stage.h"
#include "world/player.h"

namespace {

struct StageCase {
    int stageID;
    int nextScreen;
};

void PrintTo(const StageCase& stage, std::ostream* out) {
    *out << "stage" << stage.stageID;
}

class PlayedStage : public testing::TestWithParam<StageCase> {
protected:
    void expectClear(int players) {
        StageRun& run = beginFight({.stageID = GetParam().stageID, .players = players});
        EXPECT_EQ(std::ssize(GameUI::playerList), players);
        ASSERT_EQ(run.play(), StageRun::Outcome::Clear) << describeStage();
        EXPECT_EQ(GameUI::state, GetParam().nextScreen);
        // Clearing stage 8, for example, must leave 9 as the furthest unlocked.
        EXPECT_EQ(record().unlockedStageID[0], GetParam().stageID + 1);
        EXPECT_GT(GameUI::stageDamage, 0);
        EXPECT_EQ(engine::assetErrors(), std::vector<std::string>{});
    }
};

TEST_P(PlayedStage, IsClearedAlone) {
    expectClear(1);
}

TEST_P(PlayedStage, IsClearedWithFourControllers) {
    expectClear(4);
}

TEST_P(PlayedStage, IsLostByAPlayerWhoNeverFights) {
    StageRun& run = beginFight({.stageID = GetParam().stageID, .passive = true});
    ASSERT_EQ(run.play(), StageRun::Outcome::Lost) << describeStage();
    EXPECT_EQ(GameUI::msgBoxStatus, mail::kContinueAsking);
    EXPECT_TRUE(engine::findObject("btnContinue"));
    // A loss unlocks nothing, so the entry still names the stage just played.
    EXPECT_EQ(record().unlockedStageID[0], GetParam().stageID);
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayedStage,
                         testing::Values(StageCase{kMobStage, GameUI::ST_STORY0 + 2},
                                         StageCase{kDuelStage, GameUI::ST_RESULT},
                                         StageCase{kRumbleStage, GameUI::ST_STORY0 + 3}));

}  // namespace
