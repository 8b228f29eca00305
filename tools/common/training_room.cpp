/*
 * Turns a passive stage entry into a training session, waits for the fight and a local player,
 * then removes every other object in the object map. Objects are placed relative to that player,
 * so the room must be entered before anything is placed in it.
 */
#include "tools/common/training_room.h"

#include <stdexcept>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/assets.h"
#include "stages/map_manager.h"
#include "tools/common/game_run.h"
#include "tools/common/stage_run.h"
#include "world/spawning.h"

namespace {

constexpr int kLongestReadyState = 600;
/// Above the players' side and below the teams that the AI drives.
constexpr int kSparringTeam = 2;
// 1073741824 steps, about 207 days at 60 a second, which still leaves an int room for additions.
constexpr int kNever = 1 << 30;

void emptyRoom() {
    for (GameObj& obj : MapManager::objectMap)
        if (&obj != Player::player.get()) MapManager::removeObject(&obj);
    GameUI::crateFrame = kNever;
}

}  // namespace

Player& enterTrainingRoom(const std::string& fighter) {
    enterStage({.fighter = fighter, .passive = true});
    GameUI::isTraining = true;
    if (!runUntil([] { return GameUI::state == GameUI::ST_GAME && Player::player; }, kLongestReadyState))
        throw std::runtime_error("The training room did not open");
    emptyRoom();
    Player& hero = *Player::player;
    hero.dirX = 1;
    hero.snapAngle();
    runFrames();
    return hero;
}

Object& placeInRoom(const std::string& templateName, Vec3 offset) {
    Object* placed = cloneIntoStage(engine::findTemplate(templateName), Player::player->pos + offset);
    if (!placed) throw std::runtime_error("There is no template " + templateName);
    return *placed;
}

Player& placeTarget(float distance, float health) {
    Player& target = *placeInRoom("charjimothy", {distance, 0, 0}).get<Player>();
    target.teamID = kSparringTeam;
    target.dirX = -1;
    target.snapAngle();
    // The clone starts during this frame. Health is written afterwards, so that nothing done at
    // its start can replace it.
    runFrames();
    target.hp = target.maxHP = health;
    // It learns that it stands on the ground only by trying to go down.
    target.moveBy({0, -0.1f, 0});
    runFrames();
    return target;
}
