/*
 * Loses real fights and checks what follows: a continue that puts the side back into the same
 * fight, a restart of the stage, or the result of a lost one. The game's state is shared and
 * global, so a test changes the record, the map's objects or the player list, runs frames and
 * reads GameUI::state back. Tests that call press or playUntil start with beginFight, which
 * creates the bots those calls drive; the tests of a leaderless gang enter the stage without bots
 * and advance it with runFrames and runUntil.
 */
#include "core/common.h"
#include "platform/assets.h"
#include "platform/physics.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "tests/director/in_stage.h"
#include "world/player.h"
#include "world/spawning.h"
#include "world/teams.h"

namespace {

TEST(GameOver, AContinueResumesTheSameFightAndIsPaidFor) {
    beginFight({.stageID = kDuelStage});
    record().myContinue = 2;
    record().myCoin = 7;
    // The boss must already be hurt, since his health still being below the maximum after the
    // continue is what tells a resumed fight from one begun again.
    ASSERT_TRUE(playUntil([] { return !GameUI::bossList.empty() && GameUI::getBossHP() < GameUI::getBossMaxHP(); }));
    loseFight();
    const Ref<GameObj> boss = GameUI::bossList.at(0);
    EXPECT_EQ(textOf(GameUI::objOverlay, "txtMoney"), "0007");
    EXPECT_EQ(textOf(GameUI::objOverlay, "btnContinue/num"), "2");

    press(Pad::Button::A);
    EXPECT_EQ(GameUI::state, GameUI::ST_GAME);
    ASSERT_TRUE(Player::player && boss);
    EXPECT_EQ(Player::player->hp, Player::player->maxHP);
    EXPECT_GT(Player::player->invFrame, Common::frameCount);
    EXPECT_LT(boss->hp, boss->maxHP);
    // 99 spoils the copy in memory, so the 1 that loadRecord brings back shows that the payment, 2
    // - 1, was already stored.
    record().myContinue = 99;
    GameUI::loadRecord();
    EXPECT_EQ(record().myContinue, 1);
}

/// How far the nearest standing foe is from the player, along the ground.
float nearestFoe() {
    float nearest = 9999;
    for (const GameObj& obj : MapManager::objectMap)
        if (obj.isChar && obj.teamID != 1 && obj.hp > 0)
            nearest = std::min(nearest,
                               Common::getDist(obj.pos.x - Player::player->pos.x, obj.pos.z - Player::player->pos.z));
    return nearest;
}

TEST(GameOver, AContinueInAStagesOpeningZoneComesBackOnScreenAndClearOfTheFoesThatWon) {
    beginFight({.stageID = 1});
    // The zone's fight is lost with a foe beside the point where the stage began.
    GameObj* foe = nullptr;
    ASSERT_TRUE(playUntil([&] {
        for (GameObj& obj : MapManager::objectMap)
            if (obj.isChar && obj.teamID != 1 && obj.hp > 0 && !obj.isIdle) foe = &obj;
        return foe;
    }));
    // Three units from the spawn, so a fighter brought back at that very point would miss the
    // distance of 6 asked for below.
    foe->moveTo(MapManager::defaultSpawnPos + Vec3{3, 0, 0});
    loseFight();
    press(Pad::Button::A);
    runFrames();
    ASSERT_TRUE(Player::player);
    EXPECT_GE(nearestFoe(), 6);
    const float x = Player::player->pos.x;
    EXPECT_TRUE(CameraBound::bounds.min().x < x && x < CameraBound::bounds.max().x) << x;
    EXPECT_LE(std::abs(x - MyCamera::scenePosition().x), 6.5f) << "off the screen";
    EXPECT_GT(Player::player->invFrame, Common::frameCount);
}

TEST(GameOver, AContinueThatComesBackFarFromTheFoesStopsShortOfAWallOnTheWay) {
    beginFight({.stageID = 1});
    ASSERT_TRUE(playUntil([] { return MapManager::getActiveEnemy() > 0; }));
    // The foes that win stand west of the spawn, and an invisible wall, such as closes a ground, crosses it to the
    // east.
    const Vec3 spawn = MapManager::defaultSpawnPos;
    for (GameObj& obj : MapManager::objectMap)
        if (obj.isChar && obj.isEnemy && !obj.isIdle) obj.moveTo(spawn + Vec3{-2, 0, 0});
    Object& wall = engine::createObject("wall", MapManager::rootRoom);
    wall.layer = 20;
    auto& box = wall.add<engine::BoxCollider>();
    box.center = spawn + Vec3{3, 5, 0};
    // One unit wide around spawn.x + 3, the wall starts at spawn.x + 2.5, which is the bound
    // checked below. With the foes at spawn.x - 2, a fighter past spawn.x + 1 has come back more
    // than 3 units from where they were put.
    box.size = {1, 30, 40};
    loseFight();
    press(Pad::Button::A);
    runFrames(60);
    ASSERT_TRUE(Player::player);
    EXPECT_LT(Player::player->pos.x, spawn.x + 2.5f) << "inside the wall or beyond it";
    EXPECT_GT(Player::player->pos.x, spawn.x + 1) << "still beside the foes";
}

/// A gang of two in a mob stage whose leader has fallen, its partner still fighting.
void loseTheLeader() {
    launchGame();
    enterStage({.stageID = kMobStage});
    record().equipListChar.push_back("charpaul");
    ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_GAME; }, 300));
    // Nobody may fall to a blow here: 1000 frames of protection outlast the 310 and 5 run below
    // and the 362 at most that a caller adds. knockOut works all the same, as it sets the state
    // without a hit.
    for (GameObj* member : GameUI::playerList) member->invFrame = Common::frameCount + 1000;
    runFrames(310);
    knockOut(Player::player);
    runFrames(5);
    ASSERT_EQ(GameUI::state, GameUI::ST_GAME);
}

// Foes still idle are left standing, so the game over that the callers expect must not wait for
// them.
void knockOutTheAwakeFoes() {
    for (GameObj& obj : MapManager::objectMap)
        if (obj.isEnemy && !obj.isIdle) knockOut(&obj);
}

TEST(GameOver, ComesOnceAGangWithoutItsLeaderHasNobodyLeftToFight) {
    loseTheLeader();
    knockOutTheAwakeFoes();
    runFrames(60);
    EXPECT_EQ(GameUI::state, GameUI::ST_GAMEOVER);
}

TEST(GameOver, ComesToALeaderlessGangAlsoWhereAPropThatAFoeThrewLies) {
    loseTheLeader();
    const GameObj* partner = GameUI::playerList.at(1);
    Object* bin = cloneIntoStage(engine::findTemplate("pickupbin"), partner->pos + Vec3{1.5f, 0.5f, 0});
    ASSERT_TRUE(bin);
    GameObj& prop = *bin->get<GameObj>();
    runFrames(2);
    // Thrown as a foe throws it, the prop takes the foe's side and keeps it once it lies still.
    prop.teamID = kFirstEnemyTeam;
    prop.setState(GameObj::S_FLY);
    ASSERT_TRUE(runUntil([&] { return prop.state != GameObj::S_FLY; }, 300));
    // The case needs a live object on the foes' side, one that a count by team and health alone
    // would take for a foe still to be beaten.
    ASSERT_GT(prop.hp, 0);
    ASSERT_EQ(prop.teamID, kFirstEnemyTeam);
    knockOutTheAwakeFoes();
    runFrames(60);
    EXPECT_EQ(GameUI::state, GameUI::ST_GAMEOVER);
}

TEST(GameOver, ComesToALeaderlessGangWhenNobodyHasBeenHurtForTenSeconds) {
    launchGame();
    enterStage({.stageID = kMobStage});
    record().equipListChar.push_back("charpaul");
    ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_GAME; }, 300));
    ASSERT_TRUE(runUntil([] { return MapManager::getActiveEnemy() > 0; }, 900));
    // Partner and foes go on, but none can hurt another, as where they cannot reach each other.
    for (GameObj& obj : MapManager::objectMap)
        if (obj.isChar) obj.invFrame = Common::frameCount + 100000;
    runFrames(310);
    knockOut(Player::player);
    // 500 frames after the leader's fall the fight still goes on, and by 660 it must be over. The
    // 310 frames before the fall do not count towards the limit, or 310 + 500 = 810 would have
    // passed it already.
    runFrames(500);
    ASSERT_GT(MapManager::getActiveEnemy(), 0);
    EXPECT_EQ(GameUI::state, GameUI::ST_GAME);
    runFrames(160);
    EXPECT_EQ(GameUI::state, GameUI::ST_GAMEOVER);
}

TEST(GameOver, AContinueReplacesAFighterWhoIsStillFalling) {
    beginFight({.stageID = kDuelStage});
    runFrames(200);
    Player::player->setState(GameObj::S_DIE);
    Player::player->invFrame = Common::frameCount + 1000;
    Player::player->setDelay(1000);
    loseFight();
    // The fallen fighter must still be there when the button goes down, or there would be nothing
    // to replace.
    ASSERT_TRUE(Player::player);
    press(Pad::Button::A);
    ASSERT_TRUE(Player::player);
    EXPECT_GT(Player::player->hp, 0);
}

TEST(GameOver, WithNoContinueLeftTheStageStartsAgain) {
    beginFight({.stageID = kDuelStage});
    record().myContinue = 0;
    // A Ref turns false once its object is gone, so the check at the end shows that the restart
    // built a new room in place of this one.
    const Ref<Object> firstTry = MapManager::rootRoom;
    loseFight();
    EXPECT_FALSE(engine::findObject("btnContinue"));
    press(Pad::Button::A);
    EXPECT_EQ(GameUI::state, GameUI::ST_READY);
    ASSERT_TRUE(playUntilState(GameUI::ST_GAME));
    EXPECT_FALSE(firstTry);
    EXPECT_TRUE(Player::player);
}

TEST(GameOver, OnceTheCampaignIsBeatenAStageAllowsOneContinue) {
    beginFight({.stageID = kDuelStage});
    record().beatCampaign = true;
    loseFight();
    clickOn("btnContinue");
    runFrames(2);
    // Taken after the first continue is paid, so that the last checks measure the second loss
    // alone: 80 coins for the damage of 500, and no continue spent.
    const int continues = record().myContinue, coins = record().myCoin;
    GameUI::stageDamage = 500;
    loseFight();
    EXPECT_FALSE(GameUI::objOverlay);
    ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_RESULT; }, 241));
    runFrames();
    EXPECT_EQ(textOf(GameUI::objUI, "txtStageCleared"), "YOUR GANG LOST");
    EXPECT_EQ(record().myCoin, coins + 80);
    EXPECT_EQ(record().myContinue, continues);
}

/// A player with no continue left, as the playtest tool plays one between attempts.
struct OutOfContinues {
    const char* name;
    bool isCampaignBeaten;
    /// Where turning the continue down, or waiting for the result, leads.
    int wayBack;
};

class GameOverWithNoContinueLeft : public testing::TestWithParam<OutOfContinues> {};

TEST_P(GameOverWithNoContinueLeft, IsLeftTheWayAPlayerLeavesIt) {
    beginFight({.stageID = kDuelStage});
    record().beatCampaign = GetParam().isCampaignBeaten;
    record().myContinue = 1;
    loseFight();
    // Spends the one continue, so that the second loss meets both profiles with none.
    clickOn("btnContinue");
    runFrames(2);
    loseFight();
    ASSERT_EQ(record().myContinue, 0);
    EXPECT_NO_THROW(leaveLostStage());
    EXPECT_EQ(GameUI::state, GetParam().wayBack);
}

// On the campaign map the screen stays up to be turned down; past it a stage allows one continue, and once that is
// spent no screen opens and the game shows the result by itself.
INSTANTIATE_TEST_SUITE_P(GameOver, GameOverWithNoContinueLeft,
                         testing::Values(OutOfContinues{"OnTheCampaignMap", false, GameUI::ST_READY},
                                         OutOfContinues{"PastIt", true, GameUI::ST_WORLDMAP}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameOver, ABossWhoFallsBehindTheContinueScreenStillLeadsToTheResult) {
    beginFight({.stageID = kDuelStage});
    loseFight();
    runFrames(300);
    winFight();
    EXPECT_FALSE(engine::findObject("btnDontContinue"));
    runFrames(100);
    EXPECT_EQ(GameUI::state, GameUI::ST_STAGECLEAR);
    EXPECT_TRUE(playUntilState(GameUI::ST_RESULT));
}

TEST(GameOver, WaitsForTheLastCoopPlayerAndBringsAllBack) {
    beginFight({.stageID = kDuelStage, .players = 3});
    knockOut(GameUI::playerList[0]);
    knockOut(GameUI::playerList[1]);
    // Protected for as many frames as are run next, the last player cannot be beaten by the foes
    // before the state is checked.
    GameUI::playerList[2]->invFrame = Common::frameCount + 400;
    runFrames(400);
    EXPECT_EQ(GameUI::state, GameUI::ST_GAME);
    loseFight();
    press(Pad::Button::A);
    ASSERT_EQ(GameUI::playerList.size(), 3u);
    // The list must be rebuilt in join order, slot 0 for controller 0 and so on.
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(GameUI::playerList[slot]->controllerID, slot);
}

}  // namespace
