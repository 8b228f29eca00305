/*
 * Checks how summoned copies of the hero affect a fight, both in the training room and in a real
 * duel. The copies are found by scanning the stage, and fighters are felled directly so that the
 * stage's outcome can be read from GameUI::state shortly afterwards.
 */
#include "director/game_ui.h"
#include "stages/map_manager.h"
#include "tests/support/training_fight.h"
#include "tools/common/stage_run.h"

namespace {

// Returns a snapshot of the living doubles, known by the end of their names, so a caller may fell
// them while looping.
std::vector<Player*> doubles() {
    std::vector<Player*> found;
    for (GameObj& obj : MapManager::objectMap)
        if (obj.isChar && obj.hp > 0 && obj.name().ends_with("clone")) found.push_back(obj.as<Player>());
    return found;
}

class Doubles : public TrainingFight, public testing::WithParamInterface<const char*> {
protected:
    // A failed assertion leaves just this function, so callers that depend on the double wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    void summon() {
        hero->chargeRatioY = 1;
        perform(kSpecial);
        ASSERT_FALSE(doubles().empty());
    }

    /// A duel that is past its opening, with a double of the hero's in it.
    void summonInDuel() {
        GameUI::isTraining = false;
        enterStage({.stageID = 25, .fighter = GetParam()});
        ASSERT_TRUE(runUntil([] { return GameUI::objOverlay && GameUI::stateFrame > 60; }, 300));
        press(Key::Return);
        ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_GAME && !GameUI::bossList.empty(); }, 300));
        hero = Player::player;
        // The 330 protected steps cover the 310 that follow, so the hero reaches the summoning
        // unhurt.
        hero->invFrame = Common::frameCount + 330;
        runFrames(310);
        summon();
    }

    static void fell(GameObj& fighter) {
        fighter.hp = 0;
        fighter.setState(fighter.dieState);
    }
};

TEST_P(Doubles, FightByThemselves) {
    playAs(GetParam());
    summon();
    const Player& target = placeTarget(-4);
    EXPECT_TRUE(runUntil([&] { return target.hp < target.maxHP; }, 1200));
}

TEST_P(Doubles, NeitherEndAStageByDyingNorKeepItFromBeingWon) {
    ASSERT_NO_FATAL_FAILURE(summonInDuel());
    hero->invFrame = Common::frameCount + 1000;
    for (Player* twin : doubles()) fell(*twin);
    runFrames(60);
    EXPECT_EQ(GameUI::state, GameUI::ST_GAME);

    // A fresh double is alive when the boss falls, and must not hold back the victory.
    summon();
    fell(*GameUI::bossList.front());
    runFrames(30);
    EXPECT_EQ(GameUI::state, GameUI::ST_STAGECLEAR);
}

TEST_P(Doubles, DoNotPutOffTheGameOver) {
    ASSERT_NO_FATAL_FAILURE(summonInDuel());
    fell(*hero);
    runFrames(10);
    EXPECT_EQ(GameUI::state, GameUI::ST_GAMEOVER);
}

INSTANTIATE_TEST_SUITE_P(Summoners, Doubles, testing::Values("bishop", "gou", "messenger"));

}  // namespace
