#include <gtest/gtest.h>

#include "tools/common/bot/perception.h"
#include "tools/common/bot/terrain.h"

namespace {

using Pose = Sighting::Pose;

constexpr int kBot = 1, kFoes = 20;

/// The bot's fighter at the origin, hurt or not between two looks, and one foe `gap` to its right.
std::pair<View, View> blowAt(float gap, Pose pose, float facing, float healthAfter, float depth = 0) {
    const Sighting foe{
        .id = 9, .look = "charbrute", .team = kFoes, .position = {gap, 0, depth}, .facing = facing, .pose = pose};
    View before{.things = {foe}, .self = {.look = "charhero", .team = kBot, .health = 0.8f}};
    View after = before;
    after.self.health = healthAfter;
    return {before, after};
}

}  // namespace

TEST(FairMemory, LearnsAReachOnlyFromBlowsSeenToLand) {
    struct Case {
        const char* what;
        float gap;
        Pose pose;
        float facing, healthAfter, depth;
        float reach;
    };
    const Case cases[] = {
        {"a jab that hurts, facing the bot", 2.6f, Pose::Blow, -1, 0.7f, 0, 2.6f},
        {"a guarded jab: the bar does not fall", 2.6f, Pose::Blow, -1, 0.8f, 0, Sighting::kArmsLength},
        {"a foe that faces away", 2.6f, Pose::Blow, 1, 0.7f, 0, Sighting::kArmsLength},
        {"a foe in another lane", 2.6f, Pose::Blow, -1, 0.7f, 2, Sighting::kArmsLength},
        {"a foe who only walks", 2.6f, Pose::Other, -1, 0.7f, 0, Sighting::kArmsLength},
        {"further than any jab", 6, Pose::Blow, -1, 0.7f, 0, Sighting::kArmsLength},
    };
    for (const Case& c : cases) {
        Recollection memory;
        const auto [before, after] = blowAt(c.gap, c.pose, c.facing, c.healthAfter, c.depth);
        // One blow is not enough to judge by: the same one seen three times is.
        for (int i = 0; i < 3; ++i) memory.learn(before, after);
        EXPECT_FLOAT_EQ(memory.reachOf("charbrute"), c.reach) << c.what;
    }
}

TEST(FairMemory, TrustsTheUsualReachOverAFewLongOnes) {
    Recollection memory;
    const float gaps[] = {1.2f, 1.4f, 1.5f, 1.6f, 1.5f, 1.3f, 3.9f, 3.8f};
    for (const float gap : gaps) {
        const auto [before, after] = blowAt(gap, Pose::Blow, -1, 0.7f);
        memory.learn(before, after);
        if (gap == gaps[1]) {
            EXPECT_FLOAT_EQ(memory.reachOf("charbrute"), Sighting::kArmsLength) << "two blows";
        }
    }
    EXPECT_LT(memory.reachOf("charbrute"), 2);
    EXPECT_GE(memory.reachOf("charbrute"), 1.5f);
}

namespace {

constexpr int kStreet = 3;

/// Walks `steps` steps pushed right, moving `pace` a step, and says whether a wall was learned.
bool pushRight(FeltWalls& walls, Vec3& feet, int steps, float pace, bool isWalking = true, bool isExplained = false) {
    bool learned = false;
    for (int i = 0; i < steps; ++i) {
        feet.x += pace;
        const std::size_t known = walls.of(kStreet).size();
        walls.feel(kStreet, {.feet = feet, .right = 1, .deeper = 0, .isWalking = isWalking},
                   [isExplained](Vec3) { return isExplained; });
        learned = learned || walls.of(kStreet).size() > known;
    }
    return learned;
}

}  // namespace

TEST(FairMemory, FeelsAWallOnlyWhereItsFighterIsPushedOnAndHeldByNothingDrawn) {
    struct Case {
        const char* what;
        float pace;
        bool isWalking, isExplained;
        bool learns;
    };
    const Case cases[] = {
        {"held where nothing is drawn", 0, true, false, true},
        {"walking on", 0.1f, true, false, false},
        {"creeping on, a little each step", 0.03f, true, false, false},
        {"in a move or in the air", 0, false, false, false},
        {"held by someone drawn in the way", 0, true, true, false},
    };
    for (const Case& c : cases) {
        FeltWalls walls;
        Vec3 feet{4, 0, 1};
        EXPECT_EQ(pushRight(walls, feet, 12, c.pace, c.isWalking, c.isExplained), c.learns) << c.what;
    }
    // The stick answers late: held too briefly to tell.
    FeltWalls walls;
    Vec3 feet{4, 0, 1};
    EXPECT_FALSE(pushRight(walls, feet, FeltWalls::kLag + FeltWalls::kHeldSteps, 0));
    EXPECT_TRUE(pushRight(walls, feet, 1, 0));
    // The wall stands just past the fighter, the way it was pushed, along the length that it met.
    ASSERT_EQ(walls.of(kStreet).size(), 1u);
    const Bounds wall = walls.of(kStreet).front();
    EXPECT_GT(wall.min().x, feet.x);
    EXPECT_LT(wall.min().x, feet.x + 0.5f);
    EXPECT_LE(wall.min().z, feet.z - FeltWalls::kAlong + 0.01f);
    EXPECT_GE(wall.max().z, feet.z + FeltWalls::kAlong - 0.01f);
    EXPECT_LT(wall.min().y, feet.y);
}

TEST(FairMemory, RemembersAWallForItsStreetUntilItsFighterStandsInIt) {
    FeltWalls walls;
    Vec3 feet{4, 0, 1};
    ASSERT_TRUE(pushRight(walls, feet, 12, 0));
    // Another life on the same street knows it; another street does not.
    walls.loseTrack();
    EXPECT_EQ(walls.of(kStreet).size(), 1u);
    EXPECT_TRUE(walls.of(kStreet + 1).empty());
    // Standing at its face, or beyond its end, keeps it; standing in it shows that it was felt wrongly.
    const Bounds wall = walls.of(kStreet).front();
    const auto standAt = [&walls](Vec3 at) { walls.feel(kStreet, {.feet = at}, [](Vec3) { return false; }); };
    standAt(feet);
    standAt({wall.center.x, feet.y, wall.max().z + 0.3f});
    EXPECT_EQ(walls.of(kStreet).size(), 1u);
    standAt({wall.center.x, feet.y, feet.z});
    EXPECT_TRUE(walls.of(kStreet).empty());
}
