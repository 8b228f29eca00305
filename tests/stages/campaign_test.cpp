/*
 * Plays the real campaign map rather than fixture lines: the scripted passages between stages, the
 * intro, and one run from start to finish. The passages share one parameterised test that loads
 * the map at a checkpoint, starts the zone's end script by hand and counts steps until the fight
 * state returns. The step counts and arrival points in the table are exact expectations, so a
 * change to a script's timing or path must be matched there.
 */
#include "tests/stages/fixture.h"
#include "tools/common/stage_run.h"

namespace {

// The checkpoint is written between the two calls because spawnMap picks the starting zone from
// it, and openStage has to set up the stage first.
void loadCampaign(float zoneID) {
    openStage();
    CameraBound::checkPointID = zoneID;
    MapManager::spawnMap();
}

bool isShown(const std::string& section) {
    return nodeNamed(section).activeSelf();
}

struct CutScene {
    const char* script;
    float from, to;
    int steps;
    /// Where the first of the formation stands at its end.
    Vec3 arrival;
    const char *left, *entered;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CutScene; without it a failure would print raw bytes.
void PrintTo(const CutScene& scene, std::ostream* out) {
    *out << scene.script;
}

class CutScenes : public testing::TestWithParam<CutScene> {};

TEST_P(CutScenes, LeaveFourPlayersStandingInTheNextStage) {
    const CutScene& scene = GetParam();
    loadCampaign(scene.from);
    for (int i = 0; i < 4; ++i) joinPlayer();
    runSteps(5);
    CameraBound& zone = *CameraBound::current;
    // opponents() returns a list of its own, so removing fighters from the registry does not
    // disturb this loop.
    for (Player* foe : opponents())
        if (foe->camBound == &zone) MapManager::removeObject(foe);
    ASSERT_EQ(zone.endTransition, scene.script);

    GameUI::state = GameUI::ST_STAGECLEAR;
    zone.setTransition(zone.endTransition);
    // The waits add up to scene.steps: for the station 610, 49 and 1. The overlay must still be up
    // after step 659 and gone after step 660.
    runSteps(scene.steps - 50);
    Player::player->vel = {-0.09f, 0.09f, 0};  // a stray blast
    runSteps(49);
    EXPECT_TRUE(GameUI::objOverlay);
    EXPECT_EQ(GameUI::state, GameUI::ST_STAGECLEAR);
    runSteps();
    EXPECT_FALSE(GameUI::objOverlay);
    EXPECT_EQ(GameUI::state, GameUI::ST_GAME);
    EXPECT_EQ(CameraBound::checkPointID, scene.to);
    EXPECT_TRUE(isNear(Player::player->pos, scene.arrival, 0.05f));

    runSteps(70);
    EXPECT_EQ(CameraBound::currentTransition, "");
    EXPECT_FALSE(isShown(scene.left));
    EXPECT_TRUE(isShown(scene.entered));
    for (const GameObj* fighter : GameUI::playerList) {
        EXPECT_EQ(fighter->camBound->boundID, scene.to);
        EXPECT_NEAR(fighter->pos.y, CameraBound::bounds.min().y, 0.1f);
        EXPECT_LT(fighter->grav.y, 0);
        EXPECT_FALSE(fighter->isPlatformer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Campaign, CutScenes,
    testing::Values(CutScene{"station", 1.8f, 2, 660, {-45, -4.5f, -5.05f}, "rookwynestreet", "rookwynesubwaytrain"},
                    CutScene{"train", 2.6f, 3, 420, {20.51f, -4.5f, 2.8f}, "subway", "train"},
                    CutScene{"forest", 3.6f, 4, 460, {74.81f, -4.5f, 17.7f}, "rookwynesubwaytrain", "rookwynecliff"},
                    CutScene{"base", 4.8f, 5, 600, {179, 11.44f, 17.4f}, "rookwynecliff", "office"}),
    [](const auto& row) { return row.param.script; });

TEST(Campaign, ACutSceneEndsWithNobodyInItAndWithoutItsProps) {
    openStage();
    for (const char* script : {"station", "train", "forest", "base", "basestart"}) {
        loadMap("zone");
        runSteps();
        CameraBound::current->setTransition(script);
        // Zero would mean that the script never took hold and -1 that it never finished, so only a
        // positive count passes.
        EXPECT_GT(stepsUntil([] { return CameraBound::current->myTransition.empty(); }), 0) << script;
    }
    EXPECT_FLOAT_EQ(GameUI::aiDamageRatio, GameUI::aiBaseDamageRatio * 1.7f);
}

TEST(Campaign, TheIntroWalksThePlayersOutOfTheGym) {
    loadCampaign(0);
    const Player &first = joinPlayer(), &second = joinPlayer();
    const Vec3 origin = nodeNamed("intro").position();
    runSteps(100);
    EXPECT_TRUE(isNear(second.pos, origin + Vec3{-4.5f, 0, 7}));
    EXPECT_GT(GameUI::freezeAIFrame, Common::frameCount);

    // The stamp names the frame until which players are frozen. A count of 0 would mean that they
    // were free already, hence the strict comparison.
    ASSERT_GT(stepsUntil([] { return GameUI::freezePlayerFrame < Common::frameCount; }), 0);
    EXPECT_TRUE(isNear(first.pos, origin + Vec3{0.13f, 0, 3.24f}, 0.05f));
    runSteps(3);
    EXPECT_TRUE(first.isGrounded());
}

TEST(Campaign, TheIntroIsSkippedAfterADeath) {
    openStage();
    GameUI::myDeath = 1;
    // This opens the stage a second time, so the death set above passes through initStage before
    // the map is spawned.
    loadCampaign(0);
    runSteps(5);
    EXPECT_LT(GameUI::freezePlayerFrame, Common::frameCount);
    EXPECT_LT(GameUI::freezeAIFrame, Common::frameCount);
    EXPECT_LT(nodeNamed("shutter").localScale().y, 0.1f);
}

TEST(Campaign, IsPlayedFromTheGymToTheLastOffice) {
    // Starts the game without openStage, which would switch off the director that this run needs.
    launchGame();
    StageRun run({.stageID = 1, .players = 2, .wholeMap = true});
    EXPECT_EQ(run.play(), StageRun::Outcome::Clear);
    EXPECT_EQ(CameraBound::checkPointID, 5);
}

}  // namespace
