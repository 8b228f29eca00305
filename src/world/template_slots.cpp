/*
 * Shorthand for reading the stage manager's template lists and the save record by slot number, so
 * that callers need neither class.
 */
#include "world/template_slots.h"

#include "saves/game_save.h"
#include "stages/map_manager.h"

Object* weaponTemplate(int weaponID) {
    return MapManager::templateAt(&MapManager::weaponList, weaponID);
}

Object* fxTemplate(int slot) {
    return MapManager::templateAt(&MapManager::fxList, slot);
}

Object* spawnListTemplate(int slot) {
    return MapManager::templateAt(&MapManager::spawnList, slot);
}

int weaponLevel(WeaponId weapon) {
    return GameSave::instance().weaponLevel[weapon];
}
