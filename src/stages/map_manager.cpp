/*
 * Builds and tears down the stage and keeps its objects registered by id. `spawnMap` clears the
 * old stage, creates a new root, clones the map beneath it, then picks the zone of play from the
 * checkpoint and places the camera there. `prepareMap` may build the template beforehand, and both
 * paths go through `keepOnlyMap` so that they agree on which map stays loaded. The template lists
 * belong to the single `mapManager`, so lookups in them give null until `onCreate` has run.
 */
#include "stages/map_manager.h"

#include <chrono>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "saves/game_save.h"
#include "stages/camera_bound.h"
#include "stages/my_camera.h"
#include "stages/spawners/placed_spawners.h"

namespace {

/// Scenery is large, so only the last map stays loaded: for a retry. One being built ahead counts as loaded.
void keepOnlyMap(const std::string& name) {
    // Kept between calls: asking for the same map again unloads nothing, so `spawnMap` can use
    // what `prepareMap` has built.
    static std::string loaded;
    if (loaded != name) engine::unloadTemplate(loaded);
    // The director keeps the campaign map.
    loaded = GameUI::mapID == GameUI::kCampaignMap ? "" : name;
}

// Null on other maps even when the director holds the campaign, so that callers fall back on a
// template.
Object* preloadedCampaign() {
    Object* preloaded = GameUI::gameUI ? GameUI::gameUI->objCampaign.get() : nullptr;
    return GameUI::mapID == GameUI::kCampaignMap ? preloaded : nullptr;
}

Object* cloneMap() {
    Object* preloaded = preloadedCampaign();
    if (preloaded) engine::log("load campaign from cache");
    const std::string name = GameUI::getMapURL(GameUI::mapID);
    if (!preloaded) keepOnlyMap(name);

    const Object* original = preloaded ? preloaded : engine::findTemplate(name);
    Object* map = engine::clone(original, {});
    if (!map) return nullptr;
    map->setParent(MapManager::rootRoom);
    map->name = original->name;
    return map;
}

// The zone and its box must change together, because the camera limits read `bounds` and not the
// zone.
void makeCurrent(CameraBound& zone) {
    CameraBound::current = &zone;
    CameraBound::bounds = meshBounds(zone.object());
}

void respawnIn(const CameraBound& zone) {
    if (zone.spawnBound) MapManager::checkPointPos = zone.spawnBound->position();
}

// Needs at least one zone. The first is the fallback; should several carry the checkpoint's id,
// the last of them wins.
void resumeAtCheckPoint(const std::vector<CameraBound*>& zones) {
    if (!CameraBound::current) makeCurrent(*zones.front());
    for (CameraBound* zone : zones) {
        if (zone->boundID != CameraBound::checkPointID) continue;
        makeCurrent(*zone);
        respawnIn(*zone);
    }
    // A respawn point that is already set is kept, even when no zone matched.
    if (MapManager::checkPointPos == Vec3{}) respawnIn(*zones.front());
    MapManager::defaultSpawnPos = MapManager::checkPointPos;
}

void placeCamera(const CameraBound& firstZone) {
    MapManager::camOffset.y = firstZone.camOffsetY;
    MapManager::camOffset.z = firstZone.camOffsetZ;
    MyCamera::setFieldOfView(firstZone.fieldOfView);
    MapManager::targetCamPos = MapManager::defaultSpawnPos + MapManager::camOffset;
    // Jumps straight to the target, where the camera follow would creep there by its scroll speed.
    MyCamera::placeAt(MapManager::targetCamPos);
}

}  // namespace

void MapManager::onCreate() {
    mapManager = this;
}

void MapManager::onStart() {
    CameraBound::currentBoundID = 0;
    removeRooms();
}

MapManager* MapManager::GetInstance() {
    if (!mapManager) engine::log("MapManager NULL");
    return mapManager;
}

Object* MapManager::templateAt(Templates MapManager::*list, int index) {
    if (!mapManager) return nullptr;
    const Templates& templates = (*mapManager).*list;
    return index >= 0 && index < std::ssize(templates) ? templates[index].get() : nullptr;
}

Object* MapManager::findCharacter(std::string_view name) {
    if (!mapManager) return nullptr;
    for (Object* character : mapManager->charList)
        if (character && character->name == name) return character;
    return nullptr;
}

void MapManager::addObjectID(const std::string& objectID, GameObj* obj) {
    if (!obj) return;
    // The first holder keeps the id; a later one is logged and left unregistered.
    if (!objectMap.add(objectID, *obj)) {
        engine::log("objectID conflict " + objectID + " " + obj->name());
        return;
    }
    obj->objectID = objectID;
    // Seeded from where it stands, so that every peer gives it the same stream.
    const Vec3 place = obj->object().localPosition();
    // A place of (3.5, 0, -10.2) sums to -6.7, is cut to -6 and gives 6. A number that is already
    // set stays.
    if (obj->rndID == 0) obj->rndID = std::abs(static_cast<int>(place.x + place.y + place.z));
}

// Unlike the overload above, this one passes over a conflict silently and gives no `rndID`.
void MapManager::addObjectID(const std::string& objectID, Object* gameObject) {
    GameObj* obj = gameObject ? gameObject->get<GameObj>() : nullptr;
    if (obj && objectMap.add(objectID, *obj)) obj->objectID = objectID;
}

void MapManager::removeObject(const std::string& objectID) {
    // Looked up first, as removing the id loses the way to the object. The id is freed even when
    // the object is already gone.
    GameObj* obj = objectMap.find(objectID);
    objectMap.remove(objectID);
    if (!obj) return;
    engine::destroy(obj->objSwoosh1.get());
    engine::destroy(obj->objSwoosh2.get());
    engine::log("removeObject1 " + obj->name());
    engine::destroy(&obj->object());
}

// Leaves the two swoosh objects alone, which the overload by id destroys too.
void MapManager::removeObject(GameObj* obj) {
    if (!obj) return;
    objectMap.remove(obj->objectID);
    engine::destroy(&obj->object());
}

// The checkpoint's id and position are not touched, which is what lets the next `spawnMap` resume
// there.
void MapManager::removeRooms() {
    GameUI::playerList.clear();
    GameUI::bossList.clear();
    CameraBound::camBoundMap.clear();
    // Destruction is deferred; until then the old stage must neither run nor pass for the new one.
    if (rootRoom) rootRoom->setActive(false);
    engine::destroy(rootRoom.get());
    rootRoom = nullptr;
    CameraBound::current = nullptr;
    deadMap.clear();
    objectMap.clear();
}

// `GameUI::mapID` must already name the coming map.
void MapManager::prepareMap(std::chrono::milliseconds budget) {
    if (preloadedCampaign()) return;
    const std::string name = GameUI::getMapURL(GameUI::mapID);
    keepOnlyMap(name);
    engine::prepareTemplate(name, budget);
}

void MapManager::spawnMap() {
    CameraBound::currentBoundID = CameraBound::checkPointID;
    CameraBound::currentTransition.clear();
    Common::rndID = GameSave::instance().mapRndID;
    removeRooms();
    // Reset before the map is cloned, so that the numbering restarts with the stage.
    spawnerBasic::spawnID = spawnerBasic::specialID = 0;
    // Must follow `removeRooms`, which clears the root, and precede `cloneMap`, which attaches the
    // map to it.
    rootRoom = &engine::createObject("rootRoom");

    const Object* map = cloneMap();
    const auto zones = map ? map->getAllInChildren<CameraBound>() : std::vector<CameraBound*>{};
    // Without a map or zones the stage stays an empty root, and the spawn point and camera keep
    // their former values.
    if (zones.empty()) return;
    resumeAtCheckPoint(zones);
    placeCamera(*zones.front());
}
