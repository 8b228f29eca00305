#include <vector>

#include "core/common.h"
#include "tests/director/in_stage.h"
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

}  // namespace
