#include "world/breakable.h"

#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "saves/game_save.h"
#include "stages/stage_objects.h"
#include "world/spawning.h"
#include "world/teams.h"
#include "world/template_slots.h"

namespace {

constexpr int kOnlineItems = 4;
constexpr int kBeginnerLevel = 3;
constexpr int kBeginnerFoodPercent = 30;

/// Each gang level adds one item to the draw.
int rollDrop(int gangLevel) {
    const int drop = Common::Rnd(GameUI::isMulti ? kOnlineItems : std::min<int>(gangLevel, kWeaponCount));
    return gangLevel <= kBeginnerLevel && Common::Rnd(100) < kBeginnerFoodPercent ? kFood : drop;
}

}  // namespace

void Breakable::onStart() {
    Player::onStart();
    gameSave = &GameSave::instance();
    hp = 0;
    isEnemyImmune = true;
    teamID = kFirstEnemyTeam;
    hurtState = dieState = S_DIE;
    damage = baseDamage = 0;
    cutName(object(), "(_ ");
    state = 0;
    if (name() == "crate") {
        state = ST_CRATE;
        dieState = ST_CRATEDIE;
        weaponID = rollDrop(gameSave->myLevel);
        objSpawn = {weaponTemplate(weaponID)};
    }
    if (!objectID.empty()) return;
    objectID = "br" + truncatedPositionID(object());
    MapManager::addObjectID(objectID, this);
    // For a late joiner. Offline, a fresh crate may well fall where an earlier one was broken.
    if (GameUI::isMulti && MapManager::deadMap.contains(objectID)) MapManager::removeObject(this);
}

void Breakable::onStep() {
    blockGrabFrame = Common::frameCount + 9999;
    Player::onStep();
    if (state == ST_CRATE) doCrate();
    if (state == ST_CRATEDIE) doCrateDie();
}

void Breakable::doCrate() {
    vel.y = -0.03f;
    // One that a map places just above the ground has landed before it would open.
    if (Object* parachute = object().find("parachute")) parachute->setActive(stateFrame > 10 && !isGrounded());
}

void Breakable::doCrateDie() {
    Common::PlaySound("breakwood");
    if (const Object* original = spawnTemplate(0)) {
        Object& drop = *engine::clone(original, object().position(), original->rotation());
        if (GameObj* dropped = gameObjOf(&drop)) dropped->weaponID = weaponID;
        drop.setParent(object().parent());
    }
    setState(S_DIE);
    // Another hit before it is gone would break it, and drop its item, again.
    hurtState = 0;
}
