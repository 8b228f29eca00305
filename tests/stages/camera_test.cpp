/*
 * Drives small maps through the stage fixture and checks how the camera, the zones and the rolling
 * scenery answer to where fighters stand. A test opens a stage, loads a map, joins or moves
 * fighters, steps the game and then reads the static state of MapManager, MyCamera and
 * CameraBound. That state outlives a test, so openStage and loadMap come before anything that
 * depends on it.
 */
#include "tests/stages/fixture.h"

namespace {

Vec3 followedPoint() {
    return MyCamera::scenePosition() - MapManager::camOffset;
}

/// Walks no faster than the camera, which would otherwise drag the fighter back.
void carry(Player& fighter, float x) {
    // The condition does the walking itself: stepsUntil calls it before each step, so the fighter
    // gains at most 0.1 a step and 400 steps cover about 40 units. A longer way would end short
    // without a failure, as the result is not read.
    stepsUntil(
        [&] {
            fighter.moveTo(fighter.pos + kRight * std::clamp(x - fighter.pos.x, -0.1f, 0.1f));
            return std::fabs(fighter.pos.x - x) < 0.01f;
        },
        400);
    runSteps(3);
}

TEST(Camera, CreepsToTheMiddleOfThePlayersAndStaysInItsZone) {
    openStage();
    loadMap("zone 1 -20 20");
    Player &first = joinPlayer({0, 0, 0}), &second = joinPlayer({0, 0, -4});
    runSteps(5);
    second.moveTo({6, 0, -4});
    runSteps(10);
    // The players stand at 0 and 6, so the middle is 3. Ten steps at 0.1 bring the camera only to
    // 1, and thirty more would take it to 4 if it did not stop at the middle.
    EXPECT_NEAR(followedPoint().x, 1, 0.01f);
    EXPECT_NEAR(MapManager::scrollVel.x, 0.1f, 0.001f);
    runSteps(30);
    EXPECT_TRUE(isNear(followedPoint(), {3, 0, 0}, 0.1f));

    defeat(second);
    carry(first, 30);
    // The fighter is at 30, but the zone ends at 20 and holds the camera at 14. Once a script is
    // set, ten steps at 0.1 take it on to 15.
    EXPECT_NEAR(followedPoint().x, 14, 0.01f);
    CameraBound::current->setTransition("unknown");
    runSteps(10);
    EXPECT_NEAR(followedPoint().x, 15, 0.01f) << "a script frees the camera";
}

TEST(Camera, FramesBothDuellists) {
    openStage(9);
    loadMap("zone 1 -20 20; fighter paul 9", 29);
    joinPlayer({-3, 0, 0});
    runSteps(70);
    EXPECT_NEAR(followedPoint().x, (Player::player->pos.x + opponents()[0]->pos.x) / 2, 0.2f);
    EXPECT_GT(followedPoint().x, 1);
}

TEST(Camera, ScrollsByItselfOnTheHighway) {
    openStage();
    loadMap("zone 1 0 40 spawn=9 height=8", GameUI::kHighwayMap);
    runSteps(100);
    EXPECT_TRUE(isNear(MyCamera::scenePosition(), {9.5f, 8, -30}));
    // No player has joined, so the motion is the map's own: about 24.6 units in 600 steps, while
    // the height sinks from 8 to 6.5.
    runSteps(600);
    EXPECT_TRUE(isNear(MyCamera::scenePosition(), {34.08f, 6.5f, -30}, 0.07f));
}

TEST(Camera, TeleportsThePlayerUnlessItIsThereAlready) {
    openStage();
    loadMap("zone 1 -20 20");
    const Player& me = joinPlayer({0, 0, 0});
    runSteps(5);
    // A goal 1.9 away counts as reached and leaves the player at 0, so the goal of 4 is measured
    // from 0 too. The request is cleared in both cases.
    for (const auto& [goal, reached] : {std::pair{1.9f, 0.f}, {4.f, 4.f}}) {
        MapManager::teleportPos = {goal, 0, 0};
        runSteps(2);
        EXPECT_NEAR(me.pos.x, reached, 0.01f);
        EXPECT_EQ(MapManager::teleportPos, Vec3{});
    }
}

TEST(Zones, OpenOnceTheirEnemiesAreGoneAndNeverLeadBack) {
    openStage();
    loadMap("zone 1 0 20; zone 2 20 40; zone 2.5 40 60 checkpoint=0; fighter paul 1 -3; fighter ricky 59");
    Player& me = joinPlayer({15, 0, 0});
    runSteps(5);
    Player &guard = *opponents()[0], &later = *opponents()[1];
    EXPECT_EQ(later.camBound->boundID, 2.5f);
    carry(me, 20.4f);
    EXPECT_EQ(CameraBound::currentBoundID, 1);

    defeat(guard);
    runSteps(4);
    EXPECT_EQ(CameraBound::currentBoundID, 2);
    EXPECT_TRUE(meshBounds(*CameraBound::current->spawnBound).contains(MapManager::checkPointPos));
    carry(me, 17);
    EXPECT_EQ(me.camBound->boundID, 2);

    carry(me, 40.4f);
    EXPECT_EQ(CameraBound::currentBoundID, 2.5f);
    // Zone 2.5 has checkpoint=0: it becomes current and moves the spawn position on, yet the saved
    // checkpoint stays at 2.
    EXPECT_EQ(CameraBound::checkPointID, 2);
    EXPECT_GT(MapManager::defaultSpawnPos.x, 40);
}

TEST(Zones, TakeInAPartnerWhoComesLateSoThatSleepersWakeForEither) {
    openStage();
    loadMap("zone 1 0 20; zone 2 20 50; fighter paul 40");
    Player &first = joinPlayer({17, 0, 0}), &second = joinPlayer({15, 0, 0});
    carry(first, 20.4f);
    defeat(first);
    carry(second, 37);
    EXPECT_GE(stepsUntil([] { return !opponents().front()->isIdle; }, 100), 0);
}

TEST(Zones, BeyondACheckPointWaitForASecond) {
    openStage();
    CameraBound::checkPointID = 1;
    loadMap("zone 1 0 20; zone 2 20 40");
    joinPlayer({20, 0, 0});
    // Replaces the 1000 from openStage. At 59 zone 2 stays shut however many steps run; at 60 one
    // step opens it.
    GameUI::stateFrame = 59;
    runSteps(5);
    EXPECT_EQ(CameraBound::currentBoundID, 1);
    GameUI::stateFrame = 60;
    runSteps();
    EXPECT_EQ(CameraBound::currentBoundID, 2);
}

TEST(Zones, CutOffAStartScriptButNotAnEndScript) {
    openStage();
    loadMap("zone 1 0 20 start=first; zone 2 20 40 start=second; zone 3 40 60 start=third");
    Player& me = joinPlayer({15, 0, 0});
    runSteps(3);
    const CameraBound& first = *CameraBound::current;
    EXPECT_EQ(CameraBound::currentTransition, "first");
    carry(me, 25);
    EXPECT_EQ(first.myTransition, "");
    EXPECT_EQ(CameraBound::currentTransition, "second");

    CameraBound::current->setTransition("ending");
    carry(me, 45);
    EXPECT_EQ(CameraBound::currentBoundID, 3);
    EXPECT_EQ(CameraBound::currentTransition, "ending");
}

TEST(Scenery, TheHighwayRollsAndItsTrafficComesRound) {
    openStage();
    loadMap(
        "zone start=highway links=@road,@near,@far\nnode road: GameObj\nnode near at=39,0,0: GameObj\n"
        "node far at=-19,0,0: GameObj",
        17);
    joinPlayer({0, 0, 0});
    runSteps(101);
    EXPECT_NEAR(nodeNamed("road").position().x, -40, 0.5f);
    EXPECT_NEAR(nodeNamed("near").position().x, -17, 0.1f);
    EXPECT_NEAR(nodeNamed("far").position().x, 38, 0.1f);
    runSteps(660);
    // At about 0.4 a step the road would be near -300 by now had it not been set back.
    EXPECT_GT(nodeNamed("road").position().x, -10);
}

}  // namespace
