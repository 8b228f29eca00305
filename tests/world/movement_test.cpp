/*
 * Drives the hero with keys, the touch button and a pad, and checks the paces, jumps, crouch,
 * climb and turns that follow. Input goes in as a real device would give it: a key is set and
 * stays down until it is released, while press covers a press that ends by itself. The game then
 * runs for a number of steps, and position and state are compared with what they were before.
 */
#include "director/game_ui.h"
#include "platform/physics.h"
#include "platform/virtual_input.h"
#include "stages/props/markers.h"
#include "tests/support/training_fight.h"
#include "tools/common/bot/pad.h"
#include "ui/ui_canvases.h"

using engine::virtual_input::setKey;

namespace {

class Movement : public TrainingFight {
protected:
    /// How high the hero gets before it lands.
    float peakOfFlight() {
        // The condition is tried on every step, so it also serves to sample the height. The height
        // after landing is subtracted at the end, which makes the result the rise above the floor
        // landed on. Call it while the hero is in the air, since standing ends the wait.
        float peak = hero->pos.y;
        EXPECT_TRUE(runUntil(
            [&] {
                peak = std::max(peak, hero->pos.y);
                return hero->state == GameObj::S_STAND;
            },
            200));
        return peak - hero->pos.y;
    }
};

TEST_F(Movement, WalksAtItsPaceStopsDeadAndIsMirroredFacingLeft) {
    setKey(Key::A, true);
    // Leaves the start of the walk out, so the ten measured steps are all at full pace.
    runFrames(5);
    const Vec3 from = hero->pos;
    runFrames(10);
    EXPECT_NEAR(hero->pos.x - from.x, -10 * hero->walkSpeed, 1e-3);
    EXPECT_EQ(hero->dirX, -1);
    EXPECT_LT(hero->object().localScale().x, 0);

    setKey(Key::A, false);
    setKey(Key::S, true);
    runFrames(3);
    const Vec3 turned = hero->pos;
    runFrames(5);
    // Walking in depth is 1.4 times as fast as walking sideways; x must not drift once the other
    // key is up.
    EXPECT_NEAR(hero->pos.z - turned.z, -5 * 1.4f * hero->walkSpeed, 1e-3);
    EXPECT_NEAR(hero->pos.x, turned.x, 1e-3);
}

TEST_F(Movement, OnlyAPlainJumpCanBeDoubled) {
    press(kJump);
    EXPECT_NEAR(peakOfFlight(), 2.4, 0.2);

    press(kJump);
    runFrames(18);
    press(kJump);
    EXPECT_EQ(hero->state, GameObj::S_DOUBLEJUMP);
    runFrames(10);
    press(kJump);
    // The third press comes in the double jump; had it been accepted, the state would have started
    // anew and stateFrame would be small.
    EXPECT_GT(hero->stateFrame, 10);
    EXPECT_GT(peakOfFlight(), 4);
}

TEST_F(Movement, EveryDeviceStartsAnAttackOnTheNextStep) {
    Pad pad;
    runFrames();
    // Each entry sets one device down or up. The pad sends its whole state each time, so sending
    // without holding the button releases it.
    const std::function<void(bool)> devices[] = {
        [](bool down) { setKey(kAttack, down); },
        [](bool down) { UICanvases::isPressA = down; },
        [&](bool down) {
            if (down) pad.hold(Pad::Button::A);
            pad.send();
        },
    };
    for (const auto& setAttack : devices) {
        setAttack(true);
        runFrames();
        EXPECT_EQ(hero->state, GameObj::S_ATTACK);
        setAttack(false);
        ASSERT_TRUE(finishMove());
    }
}

TEST_F(Movement, CrouchesOnlyInSideViewWhereDepthIsLocked) {
    // Seen from the front this key walks in depth, so the hero keeps the state in which it stands
    // and walks.
    press(Key::S, 5);
    EXPECT_EQ(hero->state, GameObj::S_STAND);

    runFrames(2);
    hero->isPlatformer = true;
    const float depth = hero->pos.z;
    setKey(Key::S, true);
    runFrames(10);
    EXPECT_EQ(hero->state, GameObj::S_CRAWL);
    // Compared exactly: in side view the same key must not shift the depth even slightly.
    EXPECT_EQ(hero->pos.z, depth);
    press(kAttack);
    EXPECT_EQ(hero->state, GameObj::S_LOWATTACK);
    EXPECT_EQ(hero->dirX, 1);
    setKey(Key::S, false);
    EXPECT_TRUE(finishMove());
}

TEST_F(Movement, ClimbsALadderAndStepsOffItsTop) {
    Object& ladder = engine::createObject("ladder");
    ladder.layer = 20;
    ladder.setPosition(hero->pos + Vec3{0, 0.2f, 0.4f});
    ladder.add<Ladder>();
    auto& reach = ladder.add<BoxCollider>();
    reach.isTrigger = true;
    // With a height of 2 around a centre 1 up, the trigger reaches from the ladder's foot to 2
    // above it, so a hero at more than 1.5 has climbed nearly all of it.
    reach.center.y = 1;
    reach.size = {1, 2, 1};

    setKey(Key::W, true);
    ASSERT_TRUE(runUntil([&] { return hero->state == GameObj::S_CLIMB; }, 10));
    ASSERT_TRUE(finishMove());
    EXPECT_GT(hero->pos.y, ladder.position().y + 1.5f);
    // The hero is set down half a unit behind the ladder.
    EXPECT_NEAR(hero->pos.z, ladder.position().z + 0.5f, 1e-3);
}

TEST_F(Movement, TheArrowKeysTurnAnAttackerButNotAnotherPlayersFighter) {
    // Both fighters are in an attack when the arrow key goes down, so what sets them apart is that
    // this one belongs to another player.
    Player& mirror = placeTarget(5);
    mirror.isOtherPlayer = true;
    mirror.controllerID = GameUI::MAX_JOY - 1;
    mirror.dirX = 1;
    mirror.setState(GameObj::S_ATTACK);
    press(kAttack);
    press(Key::Left, 2);
    EXPECT_EQ(hero->dirX, -1);
    EXPECT_EQ(mirror.dirX, 1);
}

TEST_F(Movement, AFrozenPlayerIgnoresItsButtons) {
    // The freeze ends 20 steps from now, so the press falls well inside it.
    GameUI::freezePlayerFrame = Common::frameCount + 20;
    press(kJump);
    EXPECT_EQ(hero->state, GameObj::S_STAND);
}

}  // namespace
