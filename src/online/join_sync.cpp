// How a player who joins a running stage catches up with it.

#include "core/common.h"
#include "core/text.h"
#include "director/game_ui.h"
#include "online/fighter_list.h"
#include "online/player_names.h"
#include "online/remote_calls.h"
#include "online/tandor_menu.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "stages/wave.h"

namespace {

constexpr int kWaveGraceSteps = 120;

std::vector<ListedFighter> playersFighters() {
    std::vector<ListedFighter> fighters;
    for (const engine::NetPlayer& player : engine::network().players()) {
        if (const GameObj* fighter = MapManager::objectMap.find(playerObjectID(player.actorNumber))) {
            fighters.push_back({fighter->objectID, fighter->nickName, fighter->skinID});
        }
    }
    return fighters;
}

void loadRunningStage(int stageID, int waveID, float checkPointID) {
    Wave::blockWaveFrame = Common::frameCount + kWaveGraceSteps;
    CameraBound::checkPointID = checkPointID;
    GameUI::stageID = stageID;
    GameUI::initStage();
    // The others tuned the stage when it began, for the players they had then.
    const int tunedFor = engine::network().roomProperties().number(TandorMenu::kTunedPlayersKey, 0);
    if (tunedFor >= 1 && tunedFor <= TandorMenu::kRoomSize) GameUI::updateDiff(tunedFor);
    GameUI::waveID = waveID;
    MapManager::joinFrame = Common::frameCount;
    GameUI::setState(GameUI::ST_GAME);
    MapManager::spawnMap();
}

/// The ids of the dead, as many of the first as fit in the call: a status too large for a packet would cost this device
/// the room. The first are of the stage's own foes and things, which a newcomer would otherwise meet.
std::string toldDead() {
    std::string told;
    for (const std::string& id : MapManager::deadMap.ids()) {
        if (told.size() + id.size() + 1 > kMaxToldDeadBytes) break;
        told += told.empty() ? id : "," + id;
    }
    return told;
}

}  // namespace

void Common::sendGameStatus() {
    if (!GameUI::isMulti) return;
    hasGameStatus = true;
    callRoom("receiveGameStatus", {GameUI::stageID, GameUI::waveID, writeFighterList(playersFighters()), toldDead(),
                                   MapManager::defaultSpawnPos, MapManager::targetCamPos, CameraBound::checkPointID});
}

void Common::receiveGameStatus(int stageID, int waveID, const std::string& playerStr, const std::string& deadStr,
                               Vec3 spawnPos, Vec3 camPos, float checkPointID) {
    if (std::exchange(hasGameStatus, true)) return;
    loadRunningStage(stageID, waveID, checkPointID);
    MapManager::defaultSpawnPos = spawnPos;
    MapManager::targetCamPos = camPos;
    MyCamera::placeAt(camPos);

    // The others' fighters: this device's own is for it to choose, and it announces that below.
    for (const auto& [objectID, nickName, skinID] : readFighterList(playerStr)) {
        if (objectID != getMyPlayerID()) receiveSpawnPlayer(objectID, nickName, skinID);
    }
    // No game counts a player's fighter among the dead, which would keep it from ever starting here.
    for (const std::string& objectID : splitText(deadStr, ',')) {
        if (isPlayerObjectID(objectID)) continue;
        receiveDead(objectID);
        receiveRemove(objectID);
    }
    sendSpawnPlayer(getMyPlayerID(), engine::network().nickName());
    TandorMenu::heardMasterClear = false;
    // The master told of the stage before it heard that the stage was won; everyone else is moving on. On the two maps
    // where a clear only ends a zone, the others go on to the next zone, which the newcomer reaches through the same
    // clear, in the zone where the master's players were.
    const bool endsStage = GameUI::mapID != GameUI::kCampaignMap && GameUI::mapID != GameUI::kCasinoMap;
    if (!std::exchange(TandorMenu::missedStageClear, false)) return;
    if (endsStage)
        receiveStageClear();
    else
        TandorMenu::owedZoneClearAt = spawnPos;
}

void TandorMenu::catchUpWithZoneClear() {
    // The zones know their boxes once they have started, and the fight is set up on its first step.
    if (!owedZoneClearAt || GameUI::state != GameUI::ST_GAME || GameUI::stateFrame < 1) return;
    if (CameraBound* zone = CameraBound::holding(*std::exchange(owedZoneClearAt, std::nullopt))) zone->takeOver();
    GameUI::setState(GameUI::ST_STAGECLEAR);
}
