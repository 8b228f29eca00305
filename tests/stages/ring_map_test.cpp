#include <fmt/format.h>

#include "tests/stages/fixture.h"

namespace {

constexpr int kMarathonRumble = 38;
/// The ring's right-hand ropes; the entrants' riser and the catwalk lie beyond them.
constexpr float kRopes = 7;

bool standsInTheRing(const GameObj& fighter) {
    return fighter.pos.x < kRopes && fighter.pos.y < 0.5f;
}

/// The marathon rumble's ring with only `entrant` on its roster, awake, and the player standing at `place`.
Player& openRing(const char* entrant, Vec3 place) {
    openStage(kMarathonRumble);
    GameUI::currentMission->charList = {entrant};
    MapManager::spawnMap();
    Player& me = joinPlayer(place);
    me.hp = me.maxHP = 1e5f;
    runSteps(3);
    Player& foe = *opponents().at(0);
    foe.hp = foe.maxHP = 1e5f;
    foe.isIdle = false;
    foe.setState(foe.defaultState);
    return foe;
}

void clearRing() {
    for (Player* foe : opponents()) engine::destroy(&foe->object());
    for (GameObj* fighter : GameUI::playerList) engine::destroy(&fighter->object());
    GameUI::playerList.clear();
    runSteps();
}

// A fighter thrown out over the ropes and the riser lands on the catwalk behind the riser. Its hop tops out well short
// of the riser's 3, so it used to hop at the riser's face for the rest of the stage while the player it was after
// stood in the ring. These are fighters who were seen doing so, each landed at both ends and the middle of the catwalk
// and on its lowest stair, with the player about the ring. (One who keeps its distance may stay out there, shooting,
// when the player stands by the ropes, as it would anywhere.)
TEST(RingMap, AFighterThrownOntoTheCatwalkComesBackIntoTheRing) {
    const Vec3 landings[] = {{12.5f, 1, -1}, {13.0f, 0, -1.4f}, {13.6f, 0, 0}, {14.2f, 0, 1.2f}};
    const Vec3 players[] = {{-4, 0, 1}, {0, 0, 0}, {3, 0, -3}, {3, 0, 2.5f}};
    for (const char* entrant : {"damien", "envoy", "pauline", "quillon", "buffy"}) {
        for (const Vec3 player : players) {
            for (const Vec3 landing : landings) {
                Player& foe = openRing(entrant, player);
                foe.moveTo(landing);
                runSteps();
                ASSERT_GT(foe.pos.x, 10) << "the fixture no longer puts the fighter on the catwalk";
                EXPECT_GE(stepsUntil([&] { return standsInTheRing(foe); }, 600), 0) << fmt::format(
                    "{} landed at {:.1f},{:.1f} with the player at {:.0f},{:.1f} is still at {:.1f},{:.1f},{:.1f}",
                    entrant, landing.x, landing.z, player.x, player.z, foe.pos.x, foe.pos.y, foe.pos.z);
                clearRing();
            }
        }
    }
}

// An entrant walks in along the catwalk until a face over 1 high stops it and vaults from there over the ropes.
TEST(RingMap, EntrantsStillVaultIntoTheRing) {
    openStage(kMarathonRumble);
    GameUI::currentMission->charList = {"damien", "envoy", "pauline"};
    MapManager::spawnMap();
    Player& me = joinPlayer({-5, 0, 0});
    me.hp = me.maxHP = 1e5f;
    int vaulted = 0;
    for (int step = 0; step < 600 && vaulted < 2; ++step, runSteps()) {
        for (Player* foe : opponents()) {
            if (foe->state != GameObj::AI_DOUBLEJUMPFORWARD) continue;
            ASSERT_GE(stepsUntil([&] { return foe->state != GameObj::AI_DOUBLEJUMPFORWARD; }, 200), 0);
            EXPECT_TRUE(standsInTheRing(*foe)) << foe->name() << " came down at " << foe->pos.x << "," << foe->pos.y;
            ++vaulted;
        }
    }
    EXPECT_EQ(vaulted, 2) << "both entrants after the first come in within ten seconds";
}

// The ring is shared by the royal rumble (14) and the marathon (38); only the marathon, fought out far longer, has two
// more flight cases in the middle and four burgers on each case where the rumble has two, beside the riser's eleven.
TEST(RingMap, OnlyTheMarathonHasItsExtraFood) {
    for (const auto& [stage, burgers] : {std::pair{14, 19}, std::pair{kMarathonRumble, 35}}) {
        openStage(stage);
        MapManager::spawnMap();
        runSteps(2);
        EXPECT_EQ(engine::findObjects("itemfoodburger", false).size(), burgers) << "on stage " << stage;
    }
}

}  // namespace
