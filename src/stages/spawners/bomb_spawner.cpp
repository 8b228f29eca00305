/*
 * On bomb stages, a counting state decides when a bomb is due and a second state drops it, then
 * returns to counting. Only the deciding peer leaves the counting state by itself, and it sends
 * that change to the others.
 */
#include "core/common.h"
#include "director/game_ui.h"
#include "platform/graphics.h"
#include "stages/camera_bound.h"
#include "stages/spawners/shared_spawners.h"
#include "stages/stage_objects.h"
#include "world/pickup_weapon.h"
#include "world/template_slots.h"

namespace {

constexpr int kInterval = 120;
constexpr int kMostLying = 3;
constexpr float kDropHeight = 3;

}  // namespace

void BombSpawner::onStart() {
    GameObj::onStart();
    if (MeshRenderer* box = object().get<MeshRenderer>()) box->setEnabled(false);
    objectID = "spawner" + positionId(pos);
    MapManager::addObjectID(objectID, this);
    setState(ST_BOMBSPAWNER);
}

void BombSpawner::onStep() {
    if (!GameUI::isBombStage || ++stateFrame <= 0) return;
    if (state == ST_BOMBSPAWNER)
        doBombSpawner();
    else if (state == ST_SPAWN)
        doSpawn();
}

void BombSpawner::doBombSpawner() {
    // A refused drop is not retried on the next step but at the next multiple: after 120 comes
    // 240.
    if (stateFrame % kInterval != 0 || PickupWeapon::getBombCount() > kMostLying || !decidesForTheRoom()) return;
    setState(ST_SPAWN);
    sendAction();
}

void BombSpawner::doSpawn() {
    const Bounds box = meshBounds(object());
    const Vec3 low = box.min(), high = box.max();
    // Braces evaluate from left to right, so the random draw for x always comes before the one for
    // z.
    const Vec3 point{low.x + Common::Rnd(high.x - low.x), high.y + kDropHeight, low.z + Common::Rnd(high.z - low.z)};
    if (GameObj* bomb = cloneOnStage(weaponTemplate(kBomb), point)) {
        bomb->objectID = objectID + "_" + std::to_string(spawnID);
        MapManager::addObjectID(bomb->objectID, bomb);
        bomb->grabberID.reset();
        bomb->weaponID = kBomb;
    }
    // Raised even when no bomb could be made, so a number is never used twice.
    ++spawnID;
    setState(ST_BOMBSPAWNER);
}
