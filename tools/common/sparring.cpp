#include "tools/common/sparring.h"

#include <stdexcept>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "stages/my_camera.h"
#include "stages/stage_objects.h"

namespace sparring {
namespace {

constexpr float kDifficulty = 3;
/// Stamps that were never set are 0, and count as recent until the clock has left them behind.
constexpr int kStartUpSteps = 100;

Player& enlist(Player& fighter, const std::string& id) {
    fighter.isSpawn = true;
    MapManager::addObjectID(id, &fighter);
    return fighter;
}

}  // namespace

void open(const RunOptions& options) {
    launchGame(options);
    takeOver();
}

void takeOver() {
    engine::setLogEnabled(false);
    MapManager::removeRooms();
    // No screen has this number, so the director starts without putting one up.
    GameUI::state = -1;
    runFrames(kStartUpSteps);
    GameUI::gameUI->setEnabled(false);
    GameUI::state = GameUI::ST_GAME;
    GameUI::currentMission.emplace(1).diff = kDifficulty;
    GameUI::updateDiff();
    MyCamera::myCamera = nullptr;
    MapManager::rootRoom = &engine::createObject("sparring");
}

void addSolid(Vec3 min, Vec3 max) {
    auto& box = MapManager::rootRoom->add<BoxCollider>();
    box.center = (min + max) / 2;
    box.size = max - min;
}

Player& place(std::string_view name, Vec3 position, int teamID) {
    Player* fighter = cloneOnStage<Player>(engine::findTemplate(name), position);
    if (!fighter) throw std::runtime_error("no fighter is named " + std::string(name));
    fighter->teamID = teamID;
    return *fighter;
}

Player& placePlayer(std::string_view name, Vec3 position) {
    Player& player = enlist(place(name, position, 1), Common::getMyPlayerID());
    player.setMyPlayer();
    GameUI::playerList.emplace_back(&player);
    return player;
}

Player& placeAi(std::string_view name, Vec3 position, int teamID) {
    static int count = 0;
    Player& fighter = enlist(place(name, position, teamID), "ai" + std::to_string(++count));
    fighter.isAI = true;
    fighter.ownerID = Common::getMyPlayerID();
    return fighter;
}

void run(int steps) {
    for (int i = 0; i < steps; ++i) {
        engine::setTimeScale(1);
        runFrames();
    }
}

bool runUntil(const std::function<bool()>& condition, int maxSteps) {
    for (int i = 0; i < maxSteps && !condition(); ++i) run();
    return condition();
}

}  // namespace sparring
