#include <vector>

#include "core/common.h"
#include "tests/director/in_stage.h"
#include "tools/common/bot/perception.h"
#include "tools/common/training_room.h"

namespace {

// A person taps attack a few times a second however much there is to hit, not on every other step.
TEST(FairBot, PressesAttackNoFasterThanAHand) {
    beginFight({.stageID = kMobStage});
    const Player& me = *Player::player;
    std::vector<int> presses;
    int wasHeld = 0;
    playUntil(
        [&] {
            // Counted as the button goes down: it stays held for as long as the fighter reads it.
            if (me.kPressA > 0 && wasHeld == 0) presses.push_back(Common::frameCount);
            wasHeld = me.kPressA;
            return presses.size() >= 30;
        },
        6000);
    ASSERT_GE(presses.size(), 30u) << "it hardly fought";
    for (std::size_t i = 1; i < presses.size(); ++i)
        EXPECT_GE(presses[i] - presses[i - 1], 7) << "press " << i << " at step " << presses[i];
}

// Hurt, with a burger just ahead of its feet, it stoops for it: pressing attack in the middle of a blow only strings
// the next blow on, and from a step short of the burger attack throws a blow rather than picking it up.
TEST(FairBot, EatsTheBurgerAtItsFeetWhenHurt) {
    beginFight({.stageID = kMobStage});
    Player& me = *Player::player;
    playUntil([&] { return me.state == me.attackState; }, 1200);
    me.hp = me.maxHP * 0.3f;
    placeInRoom("itemfoodburger", {0.4f, 0.1f, 0});
    const float hurt = me.hp;
    EXPECT_TRUE(playUntil([&] { return me.hp > hurt + 0.1f * me.maxHP; }, 600)) << "health " << me.hp;
}

// Its fighter's gauge fills on the HUD, which the bot sees as late as the rest of the screen: it presses combo no
// sooner than that look shows the gauge full, though its tactics would press it at once.
TEST(FairBot, SeesItsOwnGaugeFillNoSoonerThanTheScreenShowsIt) {
    beginFight({.stageID = kMobStage});
    Player& me = *Player::player;
    ASSERT_TRUE(me.item->hasCombo);
    int empty = 0;
    playUntil(
        [&] {
            me.chargeRatioX = 0;
            empty = me.state == me.attackState ? empty + 1 : 0;
            return empty > Perception::kDelay + Perception::kJitter;
        },
        3000);
    me.chargeRatioX = 1;
    const int filled = Common::frameCount;
    int pressed = 0;
    playUntil(
        [&] {
            if (me.kPressX > 0 && pressed == 0) pressed = Common::frameCount;
            return pressed > 0;
        },
        1200);
    ASSERT_GT(pressed, 0) << "it never pressed combo";
    EXPECT_GE(pressed - filled, Perception::kDelay);
}

}  // namespace
