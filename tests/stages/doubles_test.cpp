#include <fmt/format.h>

#include "tests/stages/fixture.h"

namespace {

constexpr int kNightQuarterFromTheKerb = 27;
constexpr float kEndWall = 13;

std::vector<Player*> doublesOf(const Player& caller) {
    std::vector<Player*> found;
    for (Player* foe : opponents())
        if (foe != &caller && foe->name().ends_with("clone")) found.push_back(foe);
    return found;
}

// Gou's ninja clone lets two doubles go a hand's reach to either side of him. With Gou at an end wall of a side view,
// one of them used to come out inside the wall and be pushed out behind it, where it walked at the wall for the rest
// of the stage after a player it could never reach.
TEST(Doubles, ComeOutOnTheCallersSideOfAWall) {
    for (const float side : {-1.0f, 1.0f}) {
        openStage(29);
        loadMap(fmt::format("fence -{0} {0} front=-2 back=3.4\nsidezone 1 -{0} {0}\nfighter gou {1}", kEndWall,
                            side * (kEndWall - 0.3f)),
                kNightQuarterFromTheKerb);
        joinPlayer({side * (kEndWall - 4), 0, 0}).hp = 1e5f;
        runSteps(3);
        Player& gou = *opponents().at(0);
        gou.setState(GameObj::S_SUPER);
        runSteps(120);
        const std::vector<Player*> doubles = doublesOf(gou);
        ASSERT_EQ(doubles.size(), 2u) << "the super no longer calls up two doubles";
        for (const Player* twin : doubles)
            EXPECT_LT(std::fabs(twin->pos.x), kEndWall) << "a double stands behind the wall at " << twin->pos.x;
    }
}

}  // namespace
