#include "online/tandor_menu.h"
#include "tests/director/in_stage.h"

namespace {

TEST(Difficulty, FollowsTheStageItsModeAndTheRoom) {
    struct Case {
        int stageID, roomSize;
        float think, health, bossHealth, damage, walk, bossStun;
    };
    const Case cases[] = {
        {24, 0, 1.15f, 2.44f, 2.425f, 0.98f, 0.635f, 40},  // a mob
        {24, 1, 2.5f, 1.6f, 1.75f, 0.8f, 0.5f, 100},       // the same, alone in a room
        {41, 0, 0.4f, 2.3f, 2.8f, 1.08f, 0.71f, 40},       // the casino, at the cap
        {16, 0, 2.43f, 2.44f, 3.51f, 1.55f, 1.25f, 40},    // side view
        {40, 0, 0.1f, 2.4f, 4.54f, 2.5f, 2.38f, 40},       // a duel in side view, thinking at the floor
        {12, 0, 3.3f, 0.5f, 2.17f, 1.16f, 0.68f, 40},      // free-for-all
        {14, 0, 4.325f, 0.15f, 1.54f, 1.03f, 0.39f, 100},  // a rumble
    };
    launchGame();
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.stageID);
        GameUI::stageID = expected.stageID;
        GameUI::isMulti = expected.roomSize > 0;
        TandorMenu::playerList.resize(expected.roomSize);
        GameUI::initStage();
        EXPECT_NEAR(GameUI::aiThinkRatio, expected.think, 1e-4);
        EXPECT_NEAR(GameUI::aiHPRatio, expected.health, 1e-4);
        EXPECT_NEAR(GameUI::bossHPRatio, expected.bossHealth, 1e-4);
        EXPECT_NEAR(GameUI::aiDamageRatio, expected.damage, 1e-4);
        EXPECT_NEAR(GameUI::aiWalkRatio, expected.walk, 1e-4);
        EXPECT_NEAR(GameUI::bossStunPercent, expected.bossStun, 1e-4);
    }
}

}  // namespace
