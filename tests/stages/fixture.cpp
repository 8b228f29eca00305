/*
 * Builds the world that the stage tests run in. The game is launched once and kept; later calls to
 * openStage only reset the stage, and loadMap then registers a new template and spawns it.
 * Fighters can join only after a map is loaded, and playerList, which the join functions fill,
 * also supplies the number in their ids.
 */
#include "tests/stages/fixture.h"

#include <fmt/format.h>

#include <sstream>

#include "platform/assets.h"

void openStage(int stageID) {
    if (!GameUI::gameUI) {
        launchGame();
        runFrames(2);
        GameUI::gameUI->setEnabled(false);
        for (Object* title : {GameUI::objBG, GameUI::objUI}) engine::destroy(title);
        // In the clock's first steps every stamp of 0 seems recent.
        runFrames(60);
    }
    GameUI::stageID = stageID;
    GameUI::initStage();
    // Set after initStage so that these values have the last word. With the director disabled,
    // they stay until a test changes them.
    GameUI::state = GameUI::ST_GAME;
    GameUI::stateFrame = 1000;
    GameUI::hasIdleWait = true;
    GameUI::waveID = 1;
}

void loadMap(const std::string& lines, int mapID) {
    static int loaded = 0;
    // A new number for each load keeps a template from meeting an earlier one of the same name.
    const std::string name = "fixture" + std::to_string(++loaded);
    std::string text = "template " + name + "\n  footing -60 100\n";
    std::istringstream rows(lines);
    for (std::string row; std::getline(rows, row);) text += "  " + row + "\n";
    engine::addAssetText(name + ".bv", text);

    const std::size_t mistakes = engine::assetErrors().size();
    GameUI::gameUI->objCampaign = engine::findTemplate(name);
    EXPECT_EQ(engine::assetErrors().size(), mistakes);
    // spawnMap has to run under the campaign's number to take the template put in objCampaign; the
    // requested number goes in afterwards and governs the steps that follow.
    GameUI::mapID = GameUI::kCampaignMap;
    MapManager::spawnMap();
    GameUI::mapID = mapID;
}

Player& joinPlayer(Vec3 position) {
    const std::size_t joined = GameUI::playerList.size();
    const std::string id = Common::getMyPlayerID() + (joined == 0 ? "" : "_" + std::to_string(joined));
    // spawnPlayer returns null while no map is loaded or when the character is unknown, and the
    // result is dereferenced unchecked.
    Player& fighter = *MapManager::spawnPlayer(id, "", GameUI::getCharID("charjimothy"))->as<Player>();
    fighter.moveTo(position);
    fighter.setHumanPlayer();
    fighter.isOtherPlayer = false;
    GameUI::playerList.push_back(&fighter);
    // As in the ready state, where the camera jumps to the players.
    MapManager::maxScrollSpeed = 1000;
    return fighter;
}

Player& joinPlayer() {
    return joinPlayer(MapManager::defaultSpawnPos);
}

Player& joinPartner(const std::string& name, Vec3 position) {
    const std::string id = Common::getMyPlayerID() + "_" + std::to_string(GameUI::playerList.size());
    Player& fighter = *MapManager::spawnPlayer(id, "", GameUI::getCharID(name))->as<Player>();
    fighter.teamID = 1;
    fighter.isAI = true;
    fighter.isOtherPlayer = false;
    fighter.moveTo(position);
    GameUI::playerList.push_back(&fighter);
    return fighter;
}

std::vector<Player*> opponents() {
    std::vector<Player*> found;
    for (GameObj& obj : MapManager::objectMap)
        if (obj.isChar && !obj.isHuman) found.push_back(obj.as<Player>());
    return found;
}

Object& nodeNamed(const std::string& name) {
    return *engine::findObjects(name, true).at(0);
}

void defeat(GameObj& obj) {
    obj.hp = 0;
    obj.setState(obj.dieState);
}

void runSteps(int count) {
    for (int step = 0; step < count; ++step) {
        engine::setTimeScale(1);
        runFrames();
    }
}

int stepsUntil(const std::function<bool()>& condition, int most) {
    // The condition is tested before the first step, so 0 means that it held already. A failed
    // wait makes most + 1 tests and as many steps.
    for (int steps = 0; steps <= most; ++steps, runSteps())
        if (condition()) return steps;
    return -1;
}

testing::AssertionResult isNear(Vec3 actual, Vec3 expected, float within) {
    // Measures the straight distance, not each axis: 0.008 off in both x and y is about 0.0113 and
    // fails the default of 0.01.
    if ((actual - expected).length() <= within) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("({}, {}, {}) is not ({}, {}, {})", actual.x, actual.y, actual.z,
                                                      expected.x, expected.y, expected.z);
}
