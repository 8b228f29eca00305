/*
 * Plays stages through pretend keys, fingers and controllers, then reads back what the sticks, the
 * fighter, the HUD and the menus made of them. Input stays as it was set until a test changes it,
 * so a key pressed early in a test still counts later on. The game notices a change when frames
 * run, which is why frames are stepped between an input and the check on it.
 */
#include <ranges>

#include "platform/graphics.h"
#include "platform/ui.h"
#include "stages/map_manager.h"
#include "tests/director/in_stage.h"
#include "ui/ui_canvases.h"
#include "world/player.h"

namespace {

namespace devices = engine::virtual_input;
using engine::Key;

// Runs the game before reading, so the input set just before the call has arrived. Angles are in
// radians, clockwise from straight up: right is kPi / 2, down is kPi and left is -kPi / 2.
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
    // Each key pushes 50 along its own axis, so two at right angles give 50 times the square root
    // of 2, which is 70.71.
    expectStick(0, kPi / 4, 70.71f);
    devices::setKey(Key::Right, false);
    // W is still held here, yet the stick points straight down at the full 50: S overrides W
    // rather than cancelling it.
    devices::setKey(Key::S, true);
    expectStick(0, kPi, 50);

    // The second controller drives slot 1. A tilt of 0.45 is ignored, while 0.6 counts as a whole
    // push of 50, like a key.
    devices::setStick(pads[1], {-0.45f, 0});
    expectStick(1, 0, 0);
    devices::setStick(pads[1], {-0.6f, 0});
    expectStick(1, -kPi / 2, 50);
    // The axis is still tilted, so it is the pause that empties the stick.
    GameUI::isPaused = true;
    expectStick(1, 0, 0);
}

TEST(Sticks, OneFingerSteersWhileAnotherAttacks) {
    beginTraining();
    const float startX = Player::player->pos.x;
    // The spot first touched becomes the stick's centre, so touching down pushes nowhere. Moving
    // 20 to the right then gives 100, and moving much further stops at the cap of joySize - 20.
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
    // Lifting the steering finger empties the stick but must not let go of the attack button,
    // which the second finger still holds.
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
        // After 20 steps the wait has to run out without a charge; after 21 it has to end in one.
        // The charge object shows during the hold in both cases, so it does not tell them apart.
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
    // The popup lies over the button, so this click must do nothing. The same click pauses the
    // game once Return has closed the popup.
    clickOn("btnPause");
    EXPECT_FALSE(GameUI::isPaused);

    devices::setKey(Key::Return, true);
    runFrames(30);
    EXPECT_FALSE(engine::findObject("message"));
    clickOn("btnPause");
    EXPECT_TRUE(GameUI::isPaused);
}

}  // namespace

TEST(GameButtons, NameTheKeysOrTheControllersButtonsWhicheverWasPressedLast) {
    beginFight({1});
    const int pad = devices::plugController();
    ASSERT_TRUE(runUntil([] { return GameUI::objUI->activeInHierarchy(); }, 1200));
    // A path that is not found reads as hidden. A misspelt one still fails, since each path is
    // expected to show in one of the two rounds below.
    const auto shown = [](const char* path) {
        const auto* group = GameUI::objUI->find<engine::CanvasGroup>(path);
        return group && group->alpha > 0.5f;
    };
    const char* kKeys[] = {"gamebuttons/l0/btnGameA/keycap", "walking/hint/keys"};
    const char* kPad[] = {"gamebuttons/l0/btnGameA/padcap", "walking/hint/stick"};
    for (const bool usesPad : {true, false}) {
        usesPad ? tapButton(pad, devices::PadButton::Up) : tapKey(Key::Up);
        for (const char* path : kKeys) EXPECT_EQ(shown(path), !usesPad) << path;
        for (const char* path : kPad) EXPECT_EQ(shown(path), usesPad) << path;
    }
    EXPECT_EQ(GameUI::objUI->find<engine::Text>("gamebuttons/l0/btnGameA/padcap/txtKey")->text, "A");
}

TEST(GameButtons, FadeWhileAFighterStandsBehindThem) {
    beginFight({.stageID = kMobStage});
    Object* buttons = GameUI::objUI->find("gamebuttons");
    ASSERT_TRUE(buttons);
    const auto* group = buttons->get<engine::CanvasGroup>();
    const Object* attack = buttons->find("l0/btnGameA");
    const engine::Camera* camera = engine::Camera::main();
    GameObj* foe = nullptr;
    for (GameObj& obj : MapManager::objectMap)
        if (obj.isChar && !obj.isHuman && obj.hp > 0) foe = &obj;
    ASSERT_TRUE(group && attack && camera && foe);

    // The camera follows the player, who stays put; the foe is stood where its feet come nearest the button.
    const Vec2 target = engine::screenRect(*attack).center();
    // worldToScreen measures height from the bottom and screenRect from the top, so the feet are
    // flipped before comparing: on a screen 720 high, feet at 100 lie 620 down.
    const auto pixelsOff = [&](Vec3 at) {
        const Vec3 feet = camera->worldToScreen(at);
        return std::hypot(feet.x - target.x, static_cast<float>(engine::screenHeight()) - feet.y - target.y);
    };
    const Vec3 start = foe->object().position(), centre = Player::player->object().position();
    Vec3 behind = start;
    // Tries a grid of 97 by 97 places around the player, a quarter of a unit apart, and keeps the
    // one nearest the button on screen. The assertion below stops the test if even that one is too
    // far off to cover it.
    for (float x = -12; x <= 12; x += 0.25f)
        for (float z = -12; z <= 12; z += 0.25f)
            if (pixelsOff(centre + Vec3{x, 0, z}) < pixelsOff(behind)) behind = centre + Vec3{x, 0, z};
    ASSERT_LT(pixelsOff(behind), 60);

    for (const auto& [at, faded] : {std::pair{behind, true}, std::pair{start, false}}) {
        for (int frame = 0; frame < 30; ++frame) {
            // The foe is put back on every frame, as it would otherwise walk off before the fade
            // has had time to finish.
            foe->moveTo(at);
            runFrames(1);
        }
        EXPECT_EQ(group->alpha < 0.5f, faded);
    }
}

struct LessonCase {
    const char* fighter;
    bool combo, special, super;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the same namespace as
// LessonCase. Without it, a failure would print the struct as raw bytes.
void PrintTo(const LessonCase& lesson, std::ostream* out) {
    *out << lesson.fighter;
}

class MoveLessonsOf : public testing::TestWithParam<LessonCase> {};

TEST_P(MoveLessonsOf, ThePauseMenuTeachesOnlyTheFightersOwnMoves) {
    const LessonCase& lesson = GetParam();
    launchGame();
    enterStage({.stageID = kMobStage, .fighter = lesson.fighter});
    ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_GAME; }, 1000));
    ASSERT_TRUE(clickOn("btnPause"));
    runFrames(2);
    const Object* rows = GameUI::objPauseMenu ? GameUI::objPauseMenu->find("frame/controls/lessons") : nullptr;
    ASSERT_TRUE(rows);
    const auto shown = [&](const char* row) { return rows->find(row)->activeSelf(); };
    EXPECT_TRUE(shown("charge"));
    EXPECT_EQ(shown("combo"), lesson.combo);
    EXPECT_EQ(shown("special"), lesson.special);
    EXPECT_EQ(shown("super"), lesson.super);
    // The rows close up, so the last one sits as high as the number of rows shown asks.
    const int count = static_cast<int>(std::ranges::count_if(rows->children(), &Object::activeSelf));
    const auto& children = rows->children();
    // Searching from the back skips hidden rows at the end. Rows are 45 apart, so with three shown
    // the last sits 90 below the first.
    const Object* last = *std::ranges::find_if(children.rbegin(), children.rend(), &Object::activeSelf);
    EXPECT_FLOAT_EQ(rows->children().front()->localPosition().y - last->localPosition().y, 45.0f * (count - 1));
}

INSTANTIATE_TEST_SUITE_P(Controls, MoveLessonsOf,
                         testing::Values(LessonCase{"jimothy", true, false, false},
                                         LessonCase{"pauline", true, true, true}),
                         [](const auto& info) { return std::string(info.param.fighter); });

// Goes in through the menus and picks no fighter, so the game's own choice for a new player is
// what gets tested.
TEST(MoveLessons, TheGymTeachesANewcomerNoMoveThatTheStartingFighterLacks) {
    launchGame();
    waitForScreen();
    ASSERT_TRUE(clickOn("btnTraining"));
    waitForScreen();
    ASSERT_TRUE(clickOn("btnStart"));
    ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_GAME; }, 1000));
    runFrames(2);
    const Object* specials = engine::findObject("specials");
    ASSERT_TRUE(specials && Player::player);
    EXPECT_TRUE(specials->find("combo")->activeSelf());
    EXPECT_FALSE(specials->find("special")->activeSelf());
    EXPECT_FALSE(specials->find("super")->activeSelf());
}
