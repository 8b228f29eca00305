// What the game's messages do. They have passed the checks of remote_calls.cpp by now.
#include "core/common.h"
#include "director/game_ui.h"
#include "online/player_names.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "world/player.h"

namespace {

// Enemies and breakables are hurt on every peer at once, so no message may give them health back.
constexpr int kFirstComputerTeam = 20;
constexpr float kChestHeight = 1.5f;

void enterState(int state) {
    if (GameUI::state != state) GameUI::setState(state);
}

void takePose(GameObj& obj, Vec3 pos, Vec3 euler, float dirX, float dirZ) {
    obj.moveTo(pos);
    obj.object().setLocalEulerAngles(euler);
    obj.dirX = dirX;
    obj.dirZ = dirZ;
}

bool isStrictlyInside(Vec3 point, const Bounds& box) {
    const Vec3 distance = engine::abs(point - box.center);
    return distance.x < box.extents.x && distance.y < box.extents.y && distance.z < box.extents.z;
}

}  // namespace

void Common::receiveSpawnPlayer(const std::string& objectID, const std::string& name, int skinID) {
    MapManager::spawnPlayer(objectID, cutNickName(name), skinID);
}

void Common::receiveShowMap(const std::string& key) {
    if (GameUI::gameUI) GameUI::gameUI->visibleMap.emplace(key, true);
}

void Common::receiveScore(int seatID, int damage, int death) {
    if (seatID < 0 || seatID >= std::ssize(GameUI::playerDamage)) return;
    GameUI::playerDamage[seatID] = damage;
    GameUI::playerDeath[seatID] = death;
}

void Common::receiveGameOver() {
    enterState(GameUI::ST_GAMEOVER);
}

void Common::receiveStageClear() {
    enterState(GameUI::ST_STAGECLEAR);
}

void Common::receiveDead(const std::string& objectID) {
    MapManager::addDead(objectID);
}

void Common::receiveRemove(const std::string& objectID) {
    if (MapManager::objectMap.find(objectID)) MapManager::removeObject(objectID);
}

void Common::receiveZone(Vec3 min, Vec3 max, Vec3 spawnPos) {
    MapManager::defaultSpawnPos = spawnPos;
    if (Player::player && !isStrictlyInside(Player::player->pos, Bounds::between(min, max))) {
        MapManager::teleportPos = spawnPos;
    }
}

void Common::receiveGrab(const std::string& senderID, const std::string& grabberID, const std::string& grabbedID,
                         const std::string& grabAnim, Vec3 pos, Vec3 euler, float dirX, float dirZ, float hp,
                         int grabState, int grabbedState) {
    GameObj* grabber = MapManager::objectMap.find(grabberID);
    GameObj* grabbed = MapManager::objectMap.find(grabbedID);
    if (grabber) grabber->ownerID = senderID;
    if (grabbed) grabbed->ownerID = senderID;
    if (senderID == getMyPlayerID() || !grabber || !grabbed) return;

    grabbed->hp = hp;
    grabber->grabAnim = grabAnim;
    takePose(*grabber, pos, euler, dirX, dirZ);
    grabber->grabbedID = grabbedID;
    grabbed->grabberID = grabberID;
    grabber->setState(grabState);
    grabbed->setState(grabbedState);
}

void Common::receiveTransition(const std::string& senderID, const std::string& camBoundID,
                               const std::string& transition) {
    if (transition == CameraBound::currentTransition || senderID == getMyPlayerID()) return;
    const auto zone = CameraBound::camBoundMap.find(camBoundID);
    if (zone != CameraBound::camBoundMap.end() && zone->second) zone->second->setTransition(transition);
}

void Common::receiveRestartMap(const std::string&, Vec3 spawnPos) {
    MapManager::defaultSpawnPos = spawnPos;
    GameUI::setState(GameUI::ST_READY);
}

void Common::receiveAction(const std::string& senderID, const std::string& objectID, int state, Vec3 pos, Vec3 euler,
                           Vec3 vel, float dirX, float dirZ, float hp, int rndID,
                           const std::optional<std::string>& targetID, int spawnID, int level) {
    GameObj* obj = MapManager::objectMap.find(objectID);
    if (!obj) return;
    obj->ownerID = senderID;
    if (senderID == getMyPlayerID() || frameCount < obj->lockStateFrame) return;

    takePose(*obj, pos, euler, dirX, dirZ);
    obj->hurtPos = obj->object().position() + obj->object().forward() + obj->object().up() * kChestHeight;
    obj->level = level;
    obj->spawnID = spawnID;
    obj->rndID = rndID;
    const bool isComputerDriven = obj->teamID >= kFirstComputerTeam;
    obj->hp = isComputerDriven ? std::min(obj->hp, hp) : hp;
    if (isComputerDriven && targetID) {
        obj->targetID = *targetID;
        obj->targetObj = MapManager::objectMap.find(*targetID);
    }
    obj->setState(state);
    obj->vel = vel;  // Last, since a change of state may reset it.
}
