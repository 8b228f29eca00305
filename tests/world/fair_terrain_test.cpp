/*
 * Builds a small street from box colliders in a fresh engine and asks Terrain what can be stood on
 * or walked through. Terrain::inSight answers from what it is handed (walls felt, places known not
 * to be decks, a late look at moving decks), while the Terrain constructor reads the map itself.
 * The tests vary one of these inputs at a time against the same geometry, then check floors
 * through columnAt or a straight passage through walk.
 */
#include <gtest/gtest.h>

#include "core/common.h"
#include "platform/physics.h"
#include "stages/props/moving_platform.h"
#include "tools/common/bot/perception.h"
#include "tools/common/bot/terrain.h"
#include "tools/common/game_run.h"

namespace {

constexpr int kWallLayer = 20;

// The position is the box's centre, so its top lies at at.y + size.y / 2: the deck at 2.5 with
// height 1 has its top at 3.
void addBox(const char* name, Vec3 at, Vec3 size, int layer = 0) {
    Object& box = engine::createObject(name);
    box.layer = layer;
    box.setPosition(at);
    box.add<BoxCollider>().size = size;
}

/// A street whose ground's top is at 0 and runs from z -5 to 5, with a deck 3 high just behind the lane at z 0 and
/// an invisible wall across the street at x 6.
class FairTerrain : public testing::Test {
protected:
    FairTerrain() {
        openEngine();
        addBox("ground", {0, -0.5f, 0}, {40, 1, 10});
        addBox("deck", {0, 2.5f, 1}, {4, 1, 1});
        addBox("wall", {6, 5, 0}, {1, 20, 10}, kWallLayer);
    }

    // Compares with a tolerance of 0.01, since a floor's height comes out of float sums.
    static bool hasFloor(const Column& column, float y) {
        return std::ranges::any_of(column.floors, [y](const Floor& floor) { return std::fabs(floor.y - y) < 0.01f; });
    }
};

TEST_F(FairTerrain, InASideViewADeckNearTheLaneIsOneToLandOnButWhereAFighterCameDownThroughIt) {
    const std::vector<Bounds> felt;
    const std::vector<Vec3> none, cameThrough{{-1, 3, 1}};
    struct Case {
        const char* what;
        const std::vector<Vec3>* notDecks;
        float x;
        bool landsOnDeck;
    };
    // The deck spans x -2 to 2, so 2.5 lies past its end, while 1 and -1 are both over it and
    // differ just in their distance from the spot in cameThrough. A null notDecks stands for a
    // view in which depth shows, an empty list for a side view with nothing ruled out.
    const Case cases[] = {
        {"a side view", &none, 0, true},
        {"away from where a fighter came down through it", &cameThrough, 1, true},
        {"where a fighter came down through it", &cameThrough, -1, false},
        {"past the deck's end", &none, 2.5f, false},
        {"a street seen from the front, whose depth shows", nullptr, 0, false},
    };
    for (const Case& c : cases) {
        const Column column = Terrain::inSight({}, felt, c.notDecks).columnAt(c.x, 0);
        EXPECT_TRUE(hasFloor(column, 0)) << c.what;
        EXPECT_EQ(hasFloor(column, 3), c.landsOnDeck) << c.what;
        if (c.landsOnDeck) {
            // The deck is reached from lane 0 but stands at z 1, which laneZ must tell; a missing
            // laneZ turns into 0 and fails the check.
            const auto deck = std::ranges::find_if(column.floors, [](const Floor& floor) { return floor.y > 1; });
            EXPECT_FLOAT_EQ(deck->laneZ.value_or(0), 1) << c.what;
        }
    }
}

TEST_F(FairTerrain, SeesTheInvisibleWallsOnlyOnceFeltButTheMapReaderAlwaysDoes) {
    // The felt piece reaches no further than 1 from z 0, so the same walk shifted to z 3 passes
    // beside it, although the real wall, at x 5.5 to 6.5, covers the whole depth of the street.
    const std::vector<Bounds> none, felt{{{6.5f, 5, 0}, {0.5f, 10, 1}}};
    const Vec3 from{4, 0, 0}, across{8, 0, 0};
    EXPECT_TRUE(Terrain::inSight({}, none, nullptr).walk(from, across)) << "not felt yet: the drawn ground is walkable";
    EXPECT_FALSE(Terrain::inSight({}, felt, nullptr).walk(from, across)) << "felt";
    EXPECT_TRUE(Terrain::inSight({}, felt, nullptr).walk(from + Vec3{0, 0, 3}, across + Vec3{0, 0, 3}))
        << "felt, but further along it than was met";
    EXPECT_FALSE(Terrain(from).walk(from, across)) << "read from the map";
}

TEST_F(FairTerrain, AMovingDeckIsWhereTheLateLookShowedItMovedOnAsItWasSeenToMove) {
    // A lift with its top at 4, at x 3 now; the look of five steps ago showed it at x 2, moving 0.1 a step.
    Object& lift = engine::createObject("lift");
    lift.setPosition({3, 3.5f, 0});
    lift.add<BoxCollider>().size = {2, 1, 2};
    Object& carry = engine::createObject("carry");
    carry.setParent(&lift);
    carry.add<MovingPlatform>();
    // The step is set by hand so that the look taken at 95 is exactly five steps old.
    Common::frameCount = 100;
    View seen{.step = 95};
    // The sighting carries the address of the object with the collider, not that of the child
    // which holds the MovingPlatform.
    seen.decks.push_back({.kind = Sighting::Kind::Deck,
                          .id = reinterpret_cast<std::uintptr_t>(&lift),
                          .position = {2, 3.5f, 0},
                          .velocity = {0.1f, 0, 0}});
    const View unseen{.step = 95};
    const std::vector<Bounds> felt;
    struct Case {
        const char* what;
        const View* seen;
        float x;
        bool standsOnLift;
    };
    // Seen at x 2 and moved on by 5 * 0.1, the lift is expected at 2.5 and covers 1.5 to 3.5;
    // where it really stands it covers 2 to 4. So 1.7 is on the expected lift alone and 3.7 on the
    // real one alone. A view without decks hides the lift, whereas a null view falls back to where
    // it stands.
    const Case cases[] = {
        {"where it was seen, moved on", &seen, 1.7f, true},
        {"where it stands but was not seen to go", &seen, 3.7f, false},
        {"a deck not seen yet", &unseen, 3, false},
        {"before the look has begun, where it stands", nullptr, 3.7f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasFloor(Terrain::inSight({}, felt, nullptr, c.seen).columnAt(c.x, 0), 4), c.standsOnLift) << c.what;
}

}  // namespace
