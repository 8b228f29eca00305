// What the game's messages do. They have passed the checks of remote_calls.cpp by now.
#include <algorithm>
#include <optional>

#include "ai/situation.h"
#include "core/common.h"
#include "director/game_ui.h"
#include "online/player_names.h"
#include "online/remote_calls.h"
#include "online/tandor_menu.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "stages/spawners/shared_spawners.h"
#include "stages/stage_objects.h"
#include "world/player.h"
#include "world/teams.h"

namespace {

constexpr float kChestHeight = 1.5f;
// Play carries fighters less than 2 outside the boxes of a stage's zones, and less than 1 a step; a place or a speed
// far beyond that comes from a forger, and would put a fighter where nobody can reach it.
constexpr float kStageMargin = 10;
constexpr float kMostSpeed = 5;

void enterState(int state) {
    if (GameUI::state != state) GameUI::setState(state);
}

/// Within the boxes of the stage's zones together, widened by a margin; before any zone has started, where it is.
Vec3 heldToStage(Vec3 point) {
    std::optional<Bounds> stage;
    for (const auto& [name, zone] : CameraBound::camBoundMap)
        if (zone) stage = stage ? stage->joined(zone->b) : zone->b;
    if (!stage) return point;
    const Vec3 margin{kStageMargin, kStageMargin, kStageMargin};
    return engine::clamp(point, stage->min() - margin, stage->max() + margin);
}

Vec3 heldToPace(Vec3 speed) {
    const Vec3 most{kMostSpeed, kMostSpeed, kMostSpeed};
    return engine::clamp(speed, Vec3{} - most, most);
}

void takePose(GameObj& obj, Vec3 pos, Vec3 euler, float dirX, float dirZ) {
    obj.moveTo(heldToStage(pos));
    obj.object().setLocalEulerAngles(euler);
    obj.dirX = dirX;
    obj.dirZ = dirZ;
}

/// The others will hear of this death, so what they said before that must not undo it. Only another player's fighter
/// lives or dies by that player's word.
bool hasDiedHere(const GameObj& obj) {
    return isDying(obj) && !obj.isOtherPlayer;
}

/// A grab holds its fighters in their states for a while, but a death is told only once, so no lock may keep it out.
bool isLockedOutOf(const GameObj& obj, int state) {
    const bool isDeath = obj.isChar && state == obj.dieState;
    return Common::frameCount < obj.lockStateFrame && !isDeath;
}

/// A sleeper that another peer has woken would otherwise fight on as nobody's target, and outlive the stage.
void takeState(GameObj& obj, int state) {
    if (state != obj.idleState) obj.isIdle = false;
    obj.setState(state);
}

/// Each level is a point of health, and a player's fighter starts out here with the level of this device's record.
void takeLevel(GameObj& obj, int level) {
    if (obj.isHuman && obj.isOtherPlayer) obj.maxHP += static_cast<float>(level - obj.level);
    obj.level = level;
}

/// Its announcement is lost on a device that was still loading the stage.
void placeAnnouncedFighter(const std::string& objectID) {
    const auto found = TandorMenu::announcedFighters.find(objectID);
    if (found == TandorMenu::announcedFighters.end() || !GameUI::isInStage()) return;
    MapManager::spawnPlayer(objectID, found->second.nickName, found->second.skinID);
}

/// A newcomer's enemies take their ids only with its first step, so a death right behind the game status finds nobody.
void noteEarlyDeath(const std::string& objectID) {
    const bool hasJustJoined = Common::frameCount <= MapManager::joinFrame + 1;
    if (hasJustJoined && !TandorMenu::announcedFighters.contains(objectID) && hasRoomForDeadID(objectID))
        MapManager::addDead(objectID);
}

/// Whoever fights the players under the computer (enemies, breakables, a rumble's entrants and a free-for-all's rivals
/// on teams of their own) is hurt on every peer at once, so no message may give it health back; a player's fighter
/// never holds more than its level gives it, and partners and pick-ups take the health they are told.
bool onlyLosesHealth(const GameObj& obj) {
    return obj.teamID >= kFirstFreeForAllTeam && obj.teamID != kPickupTeam && !isPlayerObjectID(obj.objectID);
}

void takeHealth(GameObj& obj, float hp) {
    if (onlyLosesHealth(obj))
        obj.hp = std::min(obj.hp, hp);
    else
        obj.hp = obj.isHuman && obj.maxHP > 0 ? std::min(hp, obj.maxHP) : hp;
}

/// A fighter's next target is for the peer that decides it to pick: another peer's word of it is old or forged. One
/// that is after nothing here, as a newcomer's are, takes whom it is told.
void takeTarget(GameObj& obj, const std::string& senderID, const std::optional<std::string>& targetID) {
    if (!targetID || isPlayerObjectID(obj.objectID)) return;
    const bool isAfterNothingHere = !MapManager::objectMap.find(obj.targetID);
    if (!isAfterNothingHere && ai::deciderOf(obj) != senderID) return;
    obj.targetID = *targetID;
    obj.targetObj = MapManager::objectMap.find(*targetID);
}

/// A rumble brings in one entrant at a time and every peer hears of each, so another peer's count lies between the
/// first entrant and the one after this peer's: a count beyond would skip the entrants or end the rumble, and one
/// before the first would bring its opening foe in again.
int heldCount(const GameObj& obj, int spawnID) {
    if (dynamic_cast<const RumbleSpawner*>(&obj)) return std::clamp(spawnID, 1, std::max(1, obj.spawnID + 1));
    // The riders of a wave and the bombs come one at a time on the master's word, so its count, too, moves on by one
    // at most; and never back, or they would come again.
    if (isRunByTheMaster(obj)) return std::clamp(spawnID, obj.spawnID, obj.spawnID + 1);
    return spawnID;
}

bool isStrictlyInside(Vec3 point, const Bounds& box) {
    const Vec3 distance = engine::abs(point - box.center);
    return distance.x < box.extents.x && distance.y < box.extents.y && distance.z < box.extents.z;
}

}  // namespace

void Common::receiveSpawnPlayer(const std::string& objectID, const std::string& name, int skinID) {
    TandorMenu::playersBeforeRestart.erase(objectID);
    const std::string nickName = cutNickName(name);
    TandorMenu::announcedFighters[objectID] = {objectID, nickName, skinID};
    const bool isNewcomer = objectID != getMyPlayerID() && !MapManager::objectMap.find(objectID);
    MapManager::spawnPlayer(objectID, nickName, skinID);
    if (!isNewcomer) return;
    // A newcomer took this device's fighter from the game status, which tells no health, and its foes from its own copy
    // of the stage, unhurt: it would show them so until they next moved or were hit, and one that waits for a player
    // who has gone does neither. Every peer tells, as the master may be gone before its word is out; a foe's health
    // only ever goes down, so the newcomer keeps the lowest that it hears.
    if (Player::player && Player::player->hp > 0) sendWound(Player::player);
    for (GameObj& obj : MapManager::objectMap)
        if (onlyLosesHealth(obj) && obj.hp > 0 && obj.hp < obj.maxHP) sendWound(&obj);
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
    // A newcomer who is still in the lobby has had no part in it, unless the status it waits for is of that stage.
    if (GameUI::state == GameUI::ST_LOBBY) TandorMenu::missedStageClear = engine::network().inRoom();
    // Only a stage that is being played can be cleared: a peer cannot end one into a player's menus.
    else if (GameUI::isInStage()) {
        if (GameUI::state != GameUI::ST_STAGECLEAR) TandorMenu::tellStatusBeforeClear();
        enterState(GameUI::ST_STAGECLEAR);
    }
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
    if (senderID == getMyPlayerID() || !grabber || !grabbed || hasDiedHere(*grabber) || hasDiedHere(*grabbed)) return;

    takeHealth(*grabbed, hp);
    grabber->grabAnim = grabAnim;
    takePose(*grabber, pos, euler, dirX, dirZ);
    grabber->grabbedID = grabbedID;
    grabbed->grabberID = grabberID;
    takeState(*grabber, grabState);
    takeState(*grabbed, grabbedState);
}

void Common::receiveTransition(const std::string& senderID, const std::string& camBoundID,
                               const std::string& transition) {
    if (transition == CameraBound::currentTransition || senderID == getMyPlayerID()) return;
    const auto zone = CameraBound::camBoundMap.find(camBoundID);
    if (zone != CameraBound::camBoundMap.end() && zone->second) zone->second->setTransition(transition);
}

void Common::receiveRestartMap(const std::string&, Vec3 spawnPos) {
    // Each of the others announces its fighter once the restart has reached it, after all it said before.
    TandorMenu::playersBeforeRestart.clear();
    for (const engine::NetPlayer& player : engine::network().players())
        if (player.actorNumber != engine::network().actorNumber())
            TandorMenu::playersBeforeRestart.insert(playerObjectID(player.actorNumber));
    MapManager::defaultSpawnPos = spawnPos;
    GameUI::setState(GameUI::ST_READY);
}

void Common::receiveAction(const std::string& senderID, const std::string& objectID, int state, Vec3 pos, Vec3 euler,
                           Vec3 vel, float dirX, float dirZ, float hp, int rndID,
                           const std::optional<std::string>& targetID, int spawnID, int level) {
    if (objectID == senderID && senderID != getMyPlayerID() && hp > 0) placeAnnouncedFighter(objectID);
    GameObj* obj = MapManager::objectMap.find(objectID);
    if (!obj && state == GameObj::S_DIE && objectID != senderID) noteEarlyDeath(objectID);
    if (!obj) return;
    obj->ownerID = senderID;
    if (senderID == getMyPlayerID() || hasDiedHere(*obj)) return;
    // The blow or the choice of target that the word tells of was made elsewhere, and will not be told again.
    if (isLockedOutOf(*obj, state)) {
        takeHealth(*obj, hp);
        return takeTarget(*obj, senderID, targetID);
    }

    takePose(*obj, pos, euler, dirX, dirZ);
    obj->hurtPos = obj->object().position() + obj->object().forward() + obj->object().up() * kChestHeight;
    takeLevel(*obj, level);
    obj->spawnID = heldCount(*obj, spawnID);
    obj->rndID = rndID;
    takeHealth(*obj, hp);
    takeTarget(*obj, senderID, targetID);
    takeState(*obj, state);
    obj->vel = heldToPace(vel);  // Last, since a change of state may reset it.
}

void Common::receiveWound(const std::string& senderID, const std::string& objectID, float hp, int rndID) {
    GameObj* obj = MapManager::objectMap.find(objectID);
    if (!obj || senderID == getMyPlayerID() || hasDiedHere(*obj)) return;
    takeHealth(*obj, hp);
    obj->rndID = rndID;
    // A wound that leaves nothing fells its fighter, as a blow would, rather than leave it standing until the next.
    if (obj->isChar && obj->dieState >= 1 && obj->hp <= 0) obj->setState(obj->dieState);
}
