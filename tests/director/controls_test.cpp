#include "platform/ui.h"
#include "stages/map_manager.h"
#include "tests/director/in_stage.h"
#include "ui/ui_canvases.h"
#include "world/player.h"

namespace {

namespace devices = engine::virtual_input;
using engine::Key;

void expectStick(int slot, float angle, float distance) {
    runFrames();
    EXPECT_NEAR(GameUI::joyAngle[slot], angle, 1e-3);
    EXPECT_NEAR(GameUI::joyDist[slot], distance, 1e-2);
}

void beginTraining() {
    launchGame();
    enterStage({});
    GameUI::isTraining = true;
    ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_GAME; }, 200));
}

TEST(Sticks, KeysAndAxesPushTheirOwnSlots) {
    beginTraining();
    const int pads[] = {devices::plugController(), devices::plugController()};
    expectStick(0, 0, 0);
    devices::setKey(Key::W, true);
    devices::setKey(Key::Right, true);
    expectStick(0, kPi / 4, 70.71f);
    devices::setKey(Key::Right, false);
    devices::setKey(Key::S, true);
    expectStick(0, kPi, 50);

    devices::setStick(pads[1], {-0.45f, 0});
    expectStick(1, 0, 0);
    devices::setStick(pads[1], {-0.6f, 0});
    expectStick(1, -kPi / 2, 50);
    GameUI::isPaused = true;
    expectStick(1, 0, 0);
}

TEST(Sticks, OneFingerSteersWhileAnotherAttacks) {
    beginTraining();
    const float startX = Player::player->pos.x;
    devices::fingerDown(1, {300, 500});
    expectStick(0, 0, 0);
    devices::fingerMove(1, {320, 500});
    expectStick(0, kPi / 2, 100);
    devices::fingerMove(1, {600, 500});
    expectStick(0, kPi / 2, GameUI::joySize - 20);
    runFrames(10);
    EXPECT_GT(Player::player->pos.x, startX + 0.5f);

    devices::fingerDown(2, engine::screenRect(*engine::findObject("btnGameA")).center());
    runFrames(3);
    EXPECT_EQ(Player::player->state, GameObj::S_ATTACK);
    EXPECT_GT(GameUI::joyDist[0], 100);
    devices::fingerUp(1, {600, 500});
    expectStick(0, 0, 0);
    EXPECT_TRUE(UICanvases::isPressA);

    // A key gives the stick back to the keyboard.
    devices::setKey(Key::A, true);
    expectStick(0, -kPi / 2, 50);
}

TEST(WayOnSign, PointsOnlyWhileThereIsNobodyToFight) {
    beginFight({1});
    const auto isShown = [] { return GameUI::objUI->find("wayon/right")->activeSelf(); };
    ASSERT_TRUE(runUntil(isShown, 1200));
    ASSERT_TRUE(playUntil([] { return MapManager::activeEnemyCount > 0; }));
    runFrames(2);
    EXPECT_FALSE(isShown());
}

TEST(Charge, NeedsTheAttackKeyHeldForMoreThanTwentySteps) {
    beginTraining();
    for (const auto& [steps, charges] : {std::pair{20, false}, std::pair{21, true}}) {
        devices::setKey(Key::N, true);
        runFrames(steps);
        EXPECT_TRUE(Player::player->objCharge);
        devices::setKey(Key::N, false);
        EXPECT_EQ(runUntil([] { return Player::player->state == GameObj::S_CHARGE; }, 60), charges) << steps;
        EXPECT_FALSE(Player::player->objCharge);
    }
}

TEST(MessagePopup, ShowsOnceKeepsTheScreenOutOfReachAndGivesItBack) {
    beginTraining();
    GameUI::showPopupMessage("Not a term");
    GameUI::showPopupMessage("Not a term");
    runFrames(30);
    EXPECT_EQ(engine::findObjects("message", false).size(), 1u);
    EXPECT_EQ(textOf(GameUI::objPopupOverlay, "message"), "Not a term");
    clickOn("btnPause");
    EXPECT_FALSE(GameUI::isPaused);

    devices::setKey(Key::Return, true);
    runFrames(30);
    EXPECT_FALSE(engine::findObject("message"));
    clickOn("btnPause");
    EXPECT_TRUE(GameUI::isPaused);
}

}  // namespace
