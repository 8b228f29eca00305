#include <gtest/gtest.h>

#include "tools/common/bot/perception.h"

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
