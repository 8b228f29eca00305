/*
 * Holds the random table, the draws from it and the turning helper to exact numbers. A draw steps
 * a cursor, either the global one or that of the object passed in, and reads the entry it lands
 * on. Tests that do not seed the global cursor count on it starting at 0.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/common.h"
#include "world/game_obj.h"

namespace {

TEST(RandomTable, HoldsEveryHundredthAndIsTheSameInEveryBuild) {
    std::array<int, 100> occurrences{};
    long sum = 0;
    long weightedSum = 0;
    for (long position = 0; const double value : Common::rndList) {
        const long hundredths = std::lround(value * 100);
        ASSERT_EQ(value, hundredths / 100.0);
        ++occurrences.at(hundredths);
        sum += hundredths;
        // The weight catches a swap that the plain sum misses: 3 then 5 at positions 0 and 1 give
        // 5, but 5 then 3 give 3.
        weightedSum += hundredths * position++;
    }
    EXPECT_GE(std::ranges::min(occurrences), 3);
    EXPECT_LE(std::ranges::max(occurrences), 18);
    EXPECT_EQ(sum, 49'936);
    EXPECT_EQ(weightedSum, 25'150'940) << "peers with different tables fall out of step";
}

TEST(RandomDraws, AdvanceTheCursorBeforeReading) {
    EXPECT_EQ(Common::Rnd(100), 85);
    EXPECT_EQ(Common::Rnd(0), 0);
    EXPECT_EQ(Common::Rnd(2.0f), 1.62f);
    // The entry is one past the seed, modulo 1000: INT_MAX ends in 647 and gives 648, with no
    // overflow.
    for (const auto& [seed, entry] : {std::pair{999, 0}, {1500, 501}, {INT_MAX, 648}, {-1, 0}}) {
        Common::setRndID(seed);
        Common::Rnd(10);
        EXPECT_EQ(Common::rndID, entry) << seed;
    }
}

TEST(RandomDraws, MultiplyInDoublePrecision) {
    Common::setRndID(8);
    EXPECT_EQ(Common::Rnd(100), 57) << "0.58 times 100 falls just short of 58";
}

TEST(RandomDraws, ThroughAnObjectLeaveTheGlobalCursorAlone) {
    GameObj object;
    object.rndID = 994;
    EXPECT_EQ(Common::Rnd(100, &object), 9);
    EXPECT_EQ(Common::Rnd(1.0f, &object), 0.18f);
    EXPECT_EQ(Common::rndID, 0);
}

// Angles are in radians. A start of -0.5 is brought to 5.78 before its step of 0.1, yet 0.1 turned
// down by 0.5 stays at -0.4.
TEST(TurnTo, TakesTheShortWayAndSnapsOntoTheTarget) {
    struct Turn {
        float start, target, speed, result;
    };
    for (const Turn turn : {Turn{0.1f, 6.2f, 0.5f, -0.4f},
                            {1, 1.3f, 0.5f, 1.3f},
                            {1, 2, 0.5f, 1.5f},
                            {2, 1, 0.5f, 1.5f},
                            {-0.5f, 0, 0.1f, 5.8831855f},
                            {0, Common::kHalfTurn, 1, 1},
                            {2, 2, 0, 2}}) {
        EXPECT_FLOAT_EQ(Common::turnTo(turn.start, turn.target, turn.speed), turn.result) << turn.start;
    }
}

}  // namespace
