/*
 * Fills the shared GameUI state for a stage from its Mission and answers questions about
 * controllers, gang and lives that the other director code asks. initStage reads stageID and
 * isTraining, so both must be set before it runs.
 */
#include <algorithm>

#include "director/game_ui.h"
#include "online/tandor_menu.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "saves/game_save.h"
#include "stages/map_manager.h"
#include "ui/widgets.h"

void GameUI::initStage() {
    // The old mission is replaced whole, so a reward stored in it is gone after this call.
    const Mission& mission = currentMission.emplace(stageID);
    mapID = isTraining ? kTrainingMap : mission.mapID;
    is1V1 = mission.is1V1;
    isFFA = mission.isFFA;
    isRumble = mission.isRumble;
    isBombStage = mission.isBombs;
    maxWaveID = static_cast<int>(mission.charList.size());
    continueCount = 1;
    teamOutfit = {std::max(GameSave::instance().myOutfitID, -1), std::max(mission.outfitID, -1)};
    // The opponents never wear the player's outfit.
    if (teamOutfit[0] == teamOutfit[1]) teamOutfit[1] = -1;
    updateDiff();
}

int GameUI::getPlayerCount() {
    return isMulti ? static_cast<int>(TandorMenu::playerList.size()) : kControllers;
}

int GameUI::getFirstControllerID() {
    // The lowest joined slot wins; with no controller joined the answer is slot 0.
    for (int slot = 0; slot < kControllers; ++slot)
        if (controllerJoined[slot]) return slot;
    return 0;
}

bool GameUI::isLocalCoop() {
    return std::count(controllerJoined.begin(), controllerJoined.begin() + kControllers, true) > 1;
}

int GameUI::getCharID(std::string_view charName) {
    if (!MapManager::mapManager) return 0;
    const MapManager::Templates& fighters = MapManager::mapManager->charList;
    for (std::size_t i = 0; i < fighters.size(); ++i)
        if (fighters[i] && fighters[i]->name == charName) return static_cast<int>(i);
    // A name that is not found gives 0, which is also the first template's index.
    return 0;
}

std::vector<std::string> GameUI::getCharListActive() {
    std::vector<std::string> gang = GameSave::instance().equipListChar;
    // These modes are fought by one fighter, so only the gang's first member is kept, in a copy
    // that leaves the save untouched.
    if ((is1V1 || isFFA || isRumble) && gang.size() > 1) gang.resize(1);
    return gang;
}

int GameUI::getMaxLives() {
    return isMulti ? maxLives * getPlayerCount() : maxLives;
}

int GameUI::getLivesCount() {
    if (!isMulti) return maxLives - myDeath;
    int lives = 0;
    // The smaller count keeps the index inside playerDeath. With maxLives 3 and deaths of 1 and 2,
    // the room has 2 + 1 = 3 lives left.
    for (int seat = 0; seat < std::min<int>(getPlayerCount(), playerDeath.size()); ++seat)
        lives += maxLives - playerDeath[seat];
    return lives;
}

Routine GameUI::LoadCampaign() {
    co_await engine::nextFrame();
    objCampaign = engine::findTemplate("rookwynecampaign");
    engine::log("objCampaign=" + (objCampaign ? objCampaign->name : ""));
}

void GameUI::enterStage() {
    opacityWhite = targetOpacityWhite = 1;
    discard(objBG);
}
