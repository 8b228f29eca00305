/*
 * One kind of spawner stands in for an opponent: as it starts it picks a name, puts a copy of that
 * character in its place and destroys itself. Its roster counters are static, so each point
 * carries on where the last one stopped. The other kind stays and sends in copies at intervals
 * until its count is used up.
 */
#include "stages/spawners/placed_spawners.h"

#include "core/common.h"
#include "director/game_ui.h"
#include "stages/stage_objects.h"

void spawnerBasic::onStart() {
    const bool isUsed = GameUI::currentMission && pickFromRoster();
    if (const Object* character = isUsed ? MapManager::findCharacter("char" + charName) : nullptr) place(*character);
    engine::destroy(&object());
}

/// False when the stage has no use for this point.
bool spawnerBasic::pickFromRoster() {
    const std::vector<std::string>& roster = GameUI::currentMission->charList;
    // Outside a rumble, entry 0 is kept for the boss points, so the others begin at 1.
    if (!GameUI::isRumble && specialID <= 0) specialID = 1;
    if (isBossPoint())
        charName = roster.front();
    else if (specialID < std::ssize(roster))
        charName = roster[specialID++];

    // Tested after the increment above: in a rumble the first ordinary point moves the counter
    // from 0 to 1 and is used, the second moves it to 2 and is not.
    if (GameUI::isRumble && specialID > 1) return false;
    if (!GameUI::isFFA) return true;
    if (spawnID >= std::ssize(roster)) return false;
    charName = roster[spawnID++];
    return true;
}

void spawnerBasic::place(const Object& character) const {
    Object* copy = engine::clone(&character, object().position(), object().rotation());
    copy->setParent(object().parent());
    copy->setLocalScale(character.localScale() * object().localScale());

    GameObj* fighter = copy->get<GameObj>();
    if (!fighter) return;
    // The counter is already raised, so the first fighter gets team 11, the next 12, and no two
    // share one.
    if (GameUI::isFFA) fighter->teamID = spawnID + 10;
    if (GameUI::isFFA || isBossPoint() || !GameUI::currentMission->isMob) fighter->isBoss = true;
}

void spawnerDudororar::onStart() {
    objectID = truncatedPositionID(object());
    hideMeshes(object());
}

void spawnerDudororar::onStep() {
    const Vec3 place = object().position();
    // With spawnX 12, a point at x 40 begins once the camera's target has passed 28.
    if (Common::frameCount % 30 != 1 || place.x >= MapManager::targetCamPos.x + static_cast<float>(spawnX)) return;
    GameObj* spawned = cloneOnStage(objSpawn, place, object().rotation());
    ++spawnID;
    if (spawned) {
        spawned->objectID = objectID + "s" + std::to_string(spawnID);
        MapManager::addObjectID(spawned->objectID, spawned);
    }
    if (--spawnCount < 1) engine::destroy(&object());
}
