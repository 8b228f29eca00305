/*
 * Checks how stages bring in their enemies: roster picks at spawn points, waves, chasers, rumble
 * entrants, bikers and falling bombs. Each test sets up a stage, loads a map from text and then
 * counts steps until somebody appears or wakes. Many of the expected waits are exact, so a change
 * that shifts a spawner by a single step shows up here. Entrants and riders are looked up by ids
 * built from their spawner's id and a running number.
 */
#include <fmt/format.h>

#include "stages/spawners/shared_spawners.h"
#include "stages/wave.h"
#include "tests/stages/fixture.h"
#include "world/pickup_weapon.h"

namespace {

/// Each opponent as "word/team", with a star for a boss.
std::string lineUp() {
    std::string text;
    // Drops the first four letters of the name, so "charpaul" reads "paul"; a shorter name would
    // make substr throw. Every entry ends in a space, hence the one at the end of the expected
    // strings.
    for (const Player* foe : opponents())
        text += fmt::format("{}/{}{} ", foe->name().substr(4), foe->teamID, foe->isBoss ? "*" : "");
    return text;
}

// On stage 1 the boss takes the first name, brock, and the foes share out paul and sally; foe 4
// then falls back on its spare, simon, and foe 5, which has none, stays away. Stage 6 makes bosses
// of them all, stage 12 gives each a team of its own, and stage 14 brings brock in twice. An
// unknown name leaves just the spare.
TEST(SpawnPoints, TakeTheRosterAsTheModeAsks) {
    const struct {
        int stageID;
        std::vector<std::string> roster;
        const char* expected;
    } cases[] = {
        {1, {"brock", "paul", "sally"}, "paul/20 brock/20* sally/20 simon/20 "},
        {6, {"brock", "paul", "sally"}, "paul/20* brock/20* sally/20* simon/20* "},
        {12, {"brock", "paul", "sally"}, "brock/11* paul/12* sally/13* "},
        {14, {"brock", "paul", "sally"}, "brock/20* brock/20* "},
        {1, {"nobody"}, "simon/20 "},
    };
    for (const auto& [stageID, roster, expected] : cases) {
        openStage(stageID);
        // The mission comes with the opened stage, and the roster has to be in place before the
        // map's spawn points go to work.
        GameUI::currentMission->charList = roster;
        loadMap("zone; foe 1; boss 2; foe 3; foe 4 spare=simon; foe 5");
        runSteps(3);
        EXPECT_EQ(lineUp(), expected) << "stage " << stageID;
    }
}

TEST(Waves, ComeSoonerTheFewerAreAwake) {
    // On stage 1 the wait grows from 124 steps with nobody awake to 242 with two and 421 with
    // three; stage 6 hardly waits at all.
    const struct { int stageID, awake, delay; } cases[] = {{1, 0, 124}, {1, 2, 242}, {1, 3, 421}, {6, 0, 6}};
    for (const auto& [stageID, awake, delay] : cases) {
        openStage(stageID);
        loadMap(fmt::format("zone 1 -50 20; repeat {} step=1,0,0: fighter paul -45\nwave 3 wait=5: fighter ricky 12",
                            awake));
        runSteps(3);
        for (Player* foe : opponents()) {
            // Members of the wave must stay asleep; only the fighters placed beside it are woken
            // to be counted.
            if (foe->wave) continue;
            foe->setState(0);
            foe->isIdle = false;
        }
        // Longer than the shortest wait of 124 steps, so a wave that started without a player
        // would be noticed.
        runSteps(130);
        const Player& member = *opponents().back();
        // Taken while the member still belongs to the wave, as the wave itself is gone soon after
        // it wakes its fighters.
        const Ref<Wave> wave = member.wave;
        ASSERT_FALSE(wave->isActive) << "there is no player yet";

        joinPlayer({0, 0, 0});
        stepsUntil([&] { return wave->isActive; });
        EXPECT_EQ(stepsUntil([&] { return !member.isIdle; }), delay) << awake << " awake in stage " << stageID;
        runSteps(2);
        EXPECT_FALSE(wave);
        EXPECT_EQ(MapManager::enemyCountInBound, awake + 1);
    }
}

TEST(Waves, WaitForTheirZoneAndOnSomeMapsForTheCamera) {
    for (const auto& [mapID, waitsForCamera] : {std::pair{1, true}, {5, false}}) {
        openStage();
        loadMap("zone 1 -20 30; zone 2 30 50; wave 20: fighter paul 20\nwave 35: fighter ricky 35", mapID);
        joinPlayer({0, 0, 0});
        runSteps(260);
        EXPECT_EQ(opponents()[0]->isIdle, waitsForCamera);
        // This one stands at 35, in the second zone, and sleeps on either map while the player is
        // in the first.
        EXPECT_TRUE(opponents()[1]->isIdle);
    }
}

TEST(Chasers, ComeOneByOneWhenTheCameraIsNear) {
    openStage();
    // The spot at 12.7 is more than 10 ahead of a player at 0, but only 8.7 ahead of one at 4.
    loadMap("zone 1 -20 40; chasers dick 12.7 z=-3.2 count=2 ahead=10");
    Player& me = joinPlayer({0, 0, 0});
    runSteps(70);
    EXPECT_TRUE(opponents().empty());
    me.moveTo({4, 0, 0});
    runSteps(130);
    ASSERT_EQ(opponents().size(), 2u);
    // The id holds the place cut to whole numbers, 12.7 to 12 and -3.2 to -3, and then the number
    // of the chaser.
    EXPECT_EQ(opponents()[1]->objectID, "12_-3s2");
}

TEST(Rumble, BringsInItsRosterEarlyOrByTheClockAndNobodyTwice) {
    openStage(14);
    GameUI::currentMission->charList = {"brock", "paul", "sally", "ricky", "simon"};
    loadMap("zone 1 -20 20; rumbleentry 60 yaw=90", 3);
    const auto nextEntrant = [] {
        const int wave = GameUI::waveID;
        return stepsUntil([&] { return GameUI::waveID > wave; });
    };
    // The step spent here explains the second wait: 121 and this one make the 122 of the first.
    const auto keepHale = [] {
        runSteps();
        for (Player* foe : opponents()) foe->setState(0);
    };
    EXPECT_EQ(nextEntrant(), 122);
    keepHale();
    EXPECT_EQ(nextEntrant(), 121);
    keepHale();

    GameUI::state = GameUI::ST_GAMEOVER;
    runSteps(500);
    GameUI::state = GameUI::ST_GAME;
    EXPECT_EQ(nextEntrant(), 781);
    // Three in all after the third entrance, so nobody slipped in during the 500 steps of game
    // over.
    EXPECT_EQ(GameUI::bossList.size(), 3u);

    // Another peer's word of the same entrant.
    GameObj& spawner = *MapManager::objectMap.find("60_0");
    spawner.spawnID = 3;
    spawner.setState(GameObj::ST_SPAWN);
    runSteps(2);
    // The count moves on although the third entrant is not brought in a second time.
    EXPECT_EQ(spawner.spawnID, 4);
    EXPECT_EQ(GameUI::bossList.size(), 3u);

    for (Player* foe : opponents()) foe->hp = 10;
    EXPECT_LT(nextEntrant(), 10);
    spawner.setState(GameObj::ST_SPAWN);
    runSteps(20);
    EXPECT_EQ(opponents().size(), 4u) << "the roster is used up";
}

// Each peer brings in the entrants by its own clock and hears of the others' too, so a word may come late.
TEST(Rumble, ALateWordOfAnEntrantBringsNobodyBackAndHealsNobodyAgain) {
    openStage(14);
    GameUI::currentMission->charList = {"brock", "paul", "sally"};
    loadMap("zone 1 -20 20; rumbleentry 60 yaw=90", 3);
    Player& fighter = joinPlayer();
    ASSERT_GE(stepsUntil([] { return MapManager::objectMap.find("60_0_1"); }), 0);
    GameObj& spawner = *MapManager::objectMap.find("60_0");
    // Set after the first entrance, so that healing by a repeated word would show.
    fighter.hp = 20;
    const auto hearOfTheFirst = [&] {
        spawner.spawnID = 1;
        spawner.setState(GameObj::ST_SPAWN);
        runSteps(2);
    };
    hearOfTheFirst();
    EXPECT_EQ(fighter.hp, 20);

    // Stands in for a defeat: the id is listed as dead and its object is gone, and the late word
    // must not take that absence for an entrant still to come.
    MapManager::deadMap.add("60_0_1");
    MapManager::removeObject("60_0_1");
    runSteps();
    hearOfTheFirst();
    EXPECT_FALSE(MapManager::objectMap.find("60_0_1"));
    EXPECT_EQ(fighter.hp, 20);
}

TEST(Bikers, RideInFiveTimesAndHoldTheWavesBack) {
    openStage();
    loadMap("zone 1 -14 14; bikers 0 then=@goahead; node goahead; wave 0: fighter ricky 5 3");
    // Holds the waves back for the first ten frames only; after that the bikers have to do it.
    Wave::blockWaveFrame = Common::frameCount + 10;
    joinPlayer({0, 0, 0}).invFrame = 99999;
    runSteps(3);
    const Player& held = *opponents().front();

    for (int number = 1; number <= 5; ++number) {
        const std::string id = fmt::format("0_0_s{}", number);
        ASSERT_GE(stepsUntil([&] { return MapManager::objectMap.find(id); }, 200), 0) << id;
        GameObj& rider = *MapManager::objectMap.find(id);
        // Odd riders come in from the right and even ones from the left.
        EXPECT_NEAR(rider.object().position().x, number % 2 ? 10 : -10, 0.5f);
        runSteps(5);
        EXPECT_EQ(rider.state, GameObj::AI_BIKE);
        // The first two riders have 5 health at most, the later three another amount.
        EXPECT_EQ(rider.maxHP == 5, number <= 2);
        EXPECT_TRUE(held.isIdle);
        EXPECT_FALSE(nodeNamed("goahead").activeSelf());
        defeat(rider);
    }
    EXPECT_GE(stepsUntil([&] { return !held.isIdle; }, 400), 0);
    EXPECT_TRUE(nodeNamed("goahead").activeSelf());
}

TEST(Bombs, FallOnlyOnBombStagesAndNeverPileUp) {
    openStage();
    loadMap("zone; bombdrop -5 5");
    runSteps(200);
    EXPECT_EQ(PickupWeapon::getBombCount(), 0);
    GameUI::isBombStage = true;
    runSteps(900);
    // Nobody is there to pick the bombs up, so the number lying about stops at 4.
    EXPECT_EQ(PickupWeapon::getBombCount(), 4);
    EXPECT_TRUE(MapManager::objectMap.contains("spawner0_0_3"));
}

}  // namespace
