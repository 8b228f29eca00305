#include "director/placement.h"

#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/network.h"
#include "saves/game_save.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "world/player.h"
#include "world/teams.h"

namespace {

constexpr int kGraceSteps = 60;

Player* spawn(const std::string& idSuffix, int skinID) {
    GameObj* fighter =
        MapManager::spawnPlayer(Common::getMyPlayerID() + idSuffix, engine::network().nickName(), skinID);
    return fighter ? fighter->as<Player>() : nullptr;
}

void enlist(Player& fighter) {
    fighter.invFrame = Common::frameCount + kGraceSteps;
    GameUI::playerList.push_back(&fighter);
}

void scatter(Player& fighter) {
    if (CameraBound::current) fighter.moveTo(CameraBound::current->getRndPos());
}

/// Calls `visit(slot, number)` for the joined controllers, numbered from 1.
void forEachJoined(auto visit) {
    int number = 0;
    for (int slot = 0; slot < GameUI::kControllers; ++slot)
        if (GameUI::controllerJoined[slot]) visit(slot, ++number);
}

Player* spawnCoopPlayer(int slot, int number) {
    const std::vector<std::string>& gang = GameSave::instance().equipListChar;
    const int skinID = GameUI::getCharID(gang.empty() ? kFirstFighter : gang[(number - 1) % gang.size()]);
    Player* fighter = spawn("_" + std::to_string(number), skinID);
    if (!fighter) return nullptr;
    fighter->controllerID = slot;
    fighter->setHumanPlayer();
    fighter->isOtherPlayer = false;
    // In training the players spar with each other.
    fighter->teamID = GameUI::mapID == GameUI::kTrainingMap ? number + 1 : kPlayersTeam;
    fighter->colorID = number;
    return fighter;
}

void placeCoopPlayers() {
    forEachJoined([](int slot, int number) {
        Player* fighter = spawnCoopPlayer(slot, number);
        if (!fighter) return;
        enlist(*fighter);
        scatter(*fighter);
    });
}

void placeLoneFighter() {
    Player* fighter = spawn("", GameUI::mySkinID);
    if (!fighter) return;
    enlist(*fighter);
    fighter->colorID = 0;
    fighter->controllerID = GameUI::getFirstControllerID();
}

void placeGang(Placement placement) {
    const std::vector<std::string>& gang = GameSave::instance().equipListChar;
    for (std::size_t i = 0; i < gang.size(); ++i) {
        if (!MapManager::findCharacter(gang[i])) continue;
        Player* fighter = spawn(i == 0 ? "" : "_" + std::to_string(i), GameUI::getCharID(gang[i]));
        if (!fighter) continue;
        if (placement == Placement::StageStart) scatter(*fighter);
        enlist(*fighter);
        fighter->colorID = placement == Placement::StageStart ? 1 : 0;
        if (i == 0) {
            fighter->controllerID = GameUI::getFirstControllerID();
        } else {
            fighter->teamID = kPlayersTeam;
            fighter->isAI = true;
            fighter->isOtherPlayer = false;
        }
    }
}

}  // namespace

void placeSide(Placement placement) {
    const bool isTrainingStart = placement == Placement::StageStart && GameUI::mapID == GameUI::kTrainingMap;
    GameUI::playerList.clear();
    if (GameUI::isLocalCoop())
        placeCoopPlayers();
    else if (GameUI::is1V1 || GameUI::isFFA || GameUI::isRumble || isTrainingStart)
        placeLoneFighter();
    else
        placeGang(placement);
}

GameObj* placeOwnFighter(int invulnerableSteps) {
    Player* fighter = spawn("", GameUI::mySkinID);
    if (!fighter) return nullptr;
    fighter->invFrame = Common::frameCount + invulnerableSteps;
    fighter->controllerID = GameUI::getFirstControllerID();
    return fighter;
}

void announceOwnFighter() {
    Common::sendSpawnPlayer(Common::getMyPlayerID(), engine::network().nickName());
}

void replaceFallenCoopPlayers() {
    forEachJoined([](int slot, int number) {
        // The list is in join order, whichever slots the controllers hold.
        std::vector<Ref<GameObj>>& placed = GameUI::playerList;
        placed.resize(std::max<std::size_t>(placed.size(), number));
        if (!placed[number - 1]) placed[number - 1] = spawnCoopPlayer(slot, number);
    });
}
