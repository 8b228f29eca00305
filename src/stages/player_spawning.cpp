/*
 * Puts fighters and weapons on the stage by cloning templates from the map manager's lists. A
 * fighter is registered under its id, so a second request for that id returns the fighter already
 * there. A weapon gets no id here; it copies its side, heading and damage from the object that
 * fires it. Both calls return null without a root room or when the clone fails, so callers must
 * check the result.
 */
#include "core/common.h"
#include "director/game_ui.h"
#include "online/tandor_menu.h"
#include "platform/log.h"
#include "stages/map_manager.h"
#include "stages/stage_objects.h"
#include "world/player.h"

namespace {

constexpr float kEntranceYaw = 150;
constexpr int kRemoteController = GameUI::MAX_JOY - 1;

// The index in the list, not the actor number, becomes the colour: if actor 7 is second in the
// list, "p7" gets colorID 1. A fighter whose id matches no seat keeps its colour and is not marked
// human here.
void takeSeat(Player& fighter, const std::string& objectID) {
    for (int seat = 0; seat < std::ssize(TandorMenu::playerList); ++seat) {
        if ("p" + std::to_string(TandorMenu::playerList[seat].actorNumber) != objectID) continue;
        fighter.colorID = seat;
        fighter.setHumanPlayer();
    }
}

void makeLocalPlayer(Player& fighter) {
    fighter.setMyPlayer();
    if (!GameUI::isMulti) return;
    GameUI::playerList = {&fighter};
    fighter.controllerID = GameUI::getFirstControllerID();
}

}  // namespace

GameObj* MapManager::spawnPlayer(const std::string& objectID, const std::string& name, int skinID) {
    if (!rootRoom) {
        engine::log("no root room");
        return nullptr;
    }
    if (GameObj* known = objectMap.find(objectID)) return known;
    // An id whose fighter is gone would otherwise bar its player from the stage for good.
    objectMap.remove(objectID);

    Player* fighter = cloneOnStage<Player>(templateAt(&MapManager::charList, skinID), defaultSpawnPos);
    if (!fighter) return nullptr;
    fighter->object().setEulerAngles({0, kEntranceYaw, 0});
    fighter->charID = fighter->skinID = skinID;
    fighter->teamID = 1;
    takeSeat(*fighter, objectID);
    fighter->isChar = true;
    fighter->moveTo(defaultSpawnPos);
    fighter->nickName = name;
    fighter->isOtherPlayer = objectID != Common::getMyPlayerID();
    addObjectID(objectID, fighter);

    if (!fighter->isOtherPlayer) makeLocalPlayer(*fighter);
    // Runs after makeLocalPlayer, so the controller chosen there stands as long as the fighter is
    // Player::player.
    if (GameUI::isMulti && fighter != Player::player) fighter->controllerID = kRemoteController;
    return fighter;
}

GameObj* MapManager::spawnWeapon(GameObj* objParent, Vec3 pos, int type) {
    if (!rootRoom || !objParent) return nullptr;
    GameObj* weapon = cloneOnStage(templateAt(&MapManager::weaponList, type), pos);
    if (!weapon) return nullptr;
    const Vec3 euler = objParent->object().eulerAngles();
    weapon->isOtherPlayer = objParent->isOtherPlayer;
    weapon->teamID = objParent->teamID;
    // Degrees to radians: a yaw of 90 gives an angle of about 1.57.
    weapon->angle = euler.y / 180 * kPi;
    weapon->object().setEulerAngles(euler);
    weapon->objParent = objParent;
    weapon->weaponType = type;
    weapon->baseDamage = objParent->baseDamage;
    weapon->damage = objParent->damage;
    return weapon;
}
