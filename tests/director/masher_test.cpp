#include "tests/director/in_stage.h"
#include "tools/common/training_room.h"

namespace {

// Attack is all that a masher presses: with a chair over its head it throws the chair, rather than standing there
// with nothing to hit in reach and no stick to walk on with.
TEST(Masher, ThrowsWhatItCarriesAndWalksOn) {
    beginFight({.stageID = kMobStage, .style = StageBot::Style::Masher});
    Player& me = *Player::player;
    placeInRoom("pickupchair", {0.6f, 0.1f, 0});
    runFrames(10);
    press(Pad::Button::A);
    ASSERT_TRUE(playUntil([&] { return me.state == GameObj::S_CARRY; }, 60));

    EXPECT_TRUE(playUntil([&] { return me.state != GameObj::S_CARRY; }, 120)) << "still carrying";
    const float start = me.pos.x;
    EXPECT_TRUE(playUntil([&] { return me.pos.x > start + 2; }, 600)) << "held at " << me.pos.x;
}

}  // namespace
