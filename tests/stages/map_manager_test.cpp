/*
 * Checks MapManager from four sides: the registry of objects by id, the loading and replacing of
 * maps, the spawning of fighters, and the queries about enemies and teams. Destroyed objects are
 * looked at only after a further step. Ref serves as the probe for lifetime, since it turns false
 * once its object is gone.
 */
#include "platform/assets.h"
#include "tests/stages/fixture.h"

namespace {

// Creates the object under the map's root, so a map must be loaded. It is not registered; the
// caller does that with addObjectID.
GameObj& thingAt(Vec3 position) {
    Object& object = engine::createObject("thing", MapManager::rootRoom);
    object.setPosition(position);
    return object.add<GameObj>();
}

TEST(Registry, KeepsTheFirstOfAnIdAndSeedsItsCursorFromItsPlace) {
    openStage();
    loadMap("zone");
    GameObj &first = thingAt({1.5f, 0, -3.9f}), &second = thingAt({9, 0, 0}), &seeded = thingAt({9, 0, 0});
    seeded.rndID = 17;
    MapManager::addObjectID("a", &first);
    MapManager::addObjectID("a", &second);
    MapManager::addObjectID("b", &seeded);

    EXPECT_EQ(MapManager::objectMap.find("a"), &first);
    // The place (1.5, 0, -3.9) yields 2, while a cursor set beforehand, such as 17, is kept. The
    // second "a" is turned away and its objectID stays empty.
    EXPECT_EQ(first.rndID, 2);
    EXPECT_EQ(second.objectID, "");
    EXPECT_EQ(seeded.rndID, 17);
}

TEST(Registry, IsWalkedInOrderWhileItChanges) {
    openStage();
    loadMap("zone");
    for (const char* id : {"z", "gone", "m", "removed", "a"}) MapManager::addObjectID(id, &thingAt({}));
    engine::destroy(&MapManager::objectMap.find("gone")->object());
    runSteps();
    EXPECT_TRUE(MapManager::objectMap.contains("gone"));

    std::string visited;
    for (GameObj& obj : MapManager::objectMap) {
        visited += obj.objectID;
        if (obj.objectID != "m") continue;
        // Removes one id already visited, one whose object is destroyed, one still ahead and one
        // that does not exist. The walk therefore goes z, m, a and then the late "+", and of five
        // entries three go and one comes, leaving 3.
        for (const char* id : {"z", "gone", "removed", "unknown"}) MapManager::removeObject(id);
        MapManager::addObjectID("+", &thingAt({}));
    }
    EXPECT_EQ(visited, "zma+");
    EXPECT_EQ(MapManager::objectMap.size(), 3u);
}

TEST(Loading, ReplacesTheLastStageAndResumesAtTheCheckPoint) {
    const std::string map = "zone 1 0 20 height=12; zone 2 20 40; zone 3 40 60 spawn=50";
    openStage();
    loadMap(map);
    EXPECT_TRUE(isNear(MapManager::defaultSpawnPos, {4, 0.2f, 0}));
    const Ref<Player> former = &joinPlayer();
    MapManager::addDead("x");
    runSteps(3);

    CameraBound::checkPointID = 3;
    loadMap(map);
    EXPECT_EQ(CameraBound::current->boundID, 3);
    EXPECT_NEAR(CameraBound::bounds.max().x, 60, 0.01f);
    EXPECT_TRUE(isNear(MyCamera::scenePosition(), {50, 12.2f, -30}));
    runSteps();
    EXPECT_FALSE(former);
    EXPECT_TRUE(GameUI::playerList.empty());
    EXPECT_FALSE(MapManager::deadMap.contains("x"));
    EXPECT_EQ(CameraBound::camBoundMap.at("zone3"), CameraBound::current);
}

TEST(Loading, KeepsOnlyTheLastMapInMemory) {
    openStage();
    const auto load = [](int mapID) {
        GameUI::mapID = mapID;
        MapManager::spawnMap();
        runSteps(2);
        EXPECT_TRUE(CameraBound::current);
        // The Ref does not keep the template alive, so it shows whether the loader still does.
        // Loading map 2 twice keeps it; loading map 3 lets it go.
        return Ref<Object>(engine::findTemplate(GameUI::getMapURL(mapID)));
    };
    const Ref<Object> first = load(2);
    load(2);
    EXPECT_TRUE(first);
    const Ref<Object> second = load(3);
    EXPECT_FALSE(first);
    load(2);
    EXPECT_FALSE(second);
}

TEST(Spawning, MakesOneFighterAnIdAndRefusesWhatItCannotMake) {
    openStage();
    EXPECT_EQ(MapManager::spawnPlayer("p-1", "", 7), nullptr);
    loadMap("zone");
    EXPECT_EQ(MapManager::spawnPlayer("p-1", "", 9999), nullptr);

    GameObj* mine = MapManager::spawnPlayer("p-1", "Me", 7);
    EXPECT_EQ(mine, Player::player);
    EXPECT_EQ(MapManager::spawnPlayer("p-1", "Me", 7), mine);
    EXPECT_TRUE(MapManager::spawnPlayer("p2", "You", 7)->isOtherPlayer);

    engine::destroy(&mine->object());
    // The step lets the destruction take effect, after which the id can be spawned anew. The
    // pointer mine is stale from here on.
    runSteps();
    EXPECT_NE(MapManager::spawnPlayer("p-1", "Me", 7), nullptr);
    EXPECT_TRUE(Player::player);
}

TEST(Queries, FavourTheLocalPlayerAndWhoeverWasLeftAlone) {
    openStage();
    loadMap("zone 1 -40 40; fighter paul 10; fighter ricky -8; fighter sally 20");
    const Player& me = joinPlayer({0, 0, 0});
    const Player& partner = joinPlayer({1, 0, 0});
    runSteps(2);
    Player &far = *opponents()[0], &near = *opponents()[1];
    // The fighter at 10 has the partner at distance 9 and the local player at 10, yet picks the
    // local player.
    EXPECT_EQ(MapManager::getClosestEnemy(&far), &me) << "though " << partner.objectID << " is nearer";

    far.isIdle = near.isIdle = true;
    EXPECT_EQ(MapManager::getClosestEnemy(&me), nullptr);
    far.isIdle = near.isIdle = false;
    EXPECT_EQ(MapManager::getClosestEnemy(&me), &near);
    // Without this stamp the enemy at -8 wins over the one at 10. Having last been hurt 650 frames
    // ago makes the farther one the choice.
    far.hurtFrame = Common::frameCount - 650;
    EXPECT_EQ(MapManager::getClosestEnemy(&me), &far);
}

TEST(Queries, NukeTakesEveryAwakeAiAndSparesSleepersAndHumans) {
    openStage();
    loadMap("zone 1 -40 40; fighter paul 30; fighter ricky -32; fighter sally 34: Player teamID=12 isAI=1");
    joinPlayer({0, 0, 0});
    runSteps(3);
    const std::vector<Player*> foes = opponents();
    for (Player* woken : {foes[0], foes[2]}) {
        woken->setState(woken->defaultState);
        woken->isIdle = false;
    }
    // Summed before the strike, which takes the health away; stageDamage must then equal the total
    // of the two woken fighters.
    const float health = foes[0]->hp + foes[2]->hp;
    EXPECT_EQ(MapManager::getTeamCount(), 3);

    MapManager::nuke(20);
    EXPECT_FLOAT_EQ(GameUI::stageDamage, health);
    EXPECT_EQ(MapManager::getMemberCount(1), 1);
    EXPECT_EQ(MapManager::getMemberCount(20), 1);
    // Three teams shrink to two: the player's team 1 and the sleeper's team 20 keep a member each,
    // while team 12 loses its only one, although the call names 20.
    EXPECT_EQ(MapManager::getTeamCount(), 2);
}

}  // namespace
