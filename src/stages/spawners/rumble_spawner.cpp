#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "stages/spawners/shared_spawners.h"
#include "stages/stage_objects.h"

namespace {

constexpr int kFirstWait = 900, kWait = 780;
/// The next entrant is called early once the bosses have less health than this between them.
constexpr float kFlaggingHP = 60;
constexpr float kHealing = 4;

bool hasEntrant(int index) {
    return GameUI::currentMission && index >= 0 && index < std::ssize(GameUI::currentMission->charList);
}

}  // namespace

void RumbleSpawner::onStart() {
    if (!GameUI::isRumble) return engine::destroy(&object());
    GameObj::onStart();
    spawnID = 1;
    endFrame = Common::frameCount + kFirstWait;
    objectID = truncatedPositionID(object());
    setState(ST_RUMBLESPAWNER);
    MapManager::addObjectID(objectID, this);
}

void RumbleSpawner::onStep() {
    if (++stateFrame <= 0) return;
    if (state == ST_RUMBLESPAWNER)
        rumbleSpawner();
    else if (state == ST_SPAWN)
        doSpawn();
}

void RumbleSpawner::rumbleSpawner() {
    if (GameUI::state == GameUI::ST_GAMEOVER) {
        ++endFrame;
        return;
    }
    const bool bossesFlag = stateFrame > 5 && !GameUI::bossList.empty() && GameUI::getBossHP() < kFlaggingHP;
    const bool outnumbered = spawnID + 1 < GameUI::getPlayerCount() && stateFrame > 120;
    const bool behindPeers = spawnID < GameUI::waveID;
    if (bossesFlag || outnumbered || behindPeers) endFrame = 0;

    if (Common::frameCount <= endFrame || !hasEntrant(spawnID)) return;
    setState(ST_SPAWN);
    sendAction();
}

void RumbleSpawner::doSpawn() {
    endFrame = Common::frameCount + kWait;
    // The counter may have come in a message. A peer's word about an entrant who is here already heals nobody again.
    if (hasEntrant(spawnID) && bringIn(GameUI::currentMission->charList[spawnID++])) {
        for (GameObj* fighter : GameUI::playerList)
            if (fighter) fighter->hp = std::min(fighter->hp + kHealing, fighter->maxHP);
    }
    GameUI::waveID = std::max(GameUI::waveID, spawnID);
    setState(ST_RUMBLESPAWNER);
}

bool RumbleSpawner::bringIn(const std::string& word) {
    // Drawn even for an entrant who is here already, so that every peer's cursor advances alike.
    const int team = 10 + Common::Rnd(10, this);
    const std::string id = objectID + "_" + std::to_string(spawnID - 1);
    if (MapManager::objectMap.contains(id) || MapManager::deadMap.contains(id)) return false;

    const Object* character = MapManager::templateAt(&MapManager::charList, GameUI::getCharID("char" + word));
    GameObj* entrant = cloneOnStage(character, object().position(), object().rotation());
    if (!entrant) return false;
    entrant->isAI = entrant->isSpawn = entrant->isBoss = true;
    entrant->teamID = team;
    MapManager::addObjectID(id, entrant);
    Common::PlayForcedSound(character->name + "name");
    GameUI::setBoss(entrant, "BATTLE ROYAL");
    entrant->introState = AI_RUMBLEINTRO;
    return true;
}
