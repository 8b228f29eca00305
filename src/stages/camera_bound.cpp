#include "stages/camera_bound.h"

#include "core/common.h"
#include "director/game_ui.h"
#include "director/overlay.h"
#include "platform/graphics.h"
#include "platform/physics.h"
#include "stages/map_manager.h"
#include "stages/wave.h"

namespace {

constexpr int kCheckPointGraceSteps = 60;

bool isLockedByEnemies() {
    return MapManager::enemyCountInBound > 0 && CameraBound::currentBoundID > 0 && GameUI::state != GameUI::ST_READY;
}

/// The casino ends with a clear in its last zone, so nobody may carry a clear from one zone into the next. That
/// holds from the boss's fall: a clear can wait some steps after it, as it does in the steps after a continue.
bool isCasinoClearing() {
    return GameUI::mapID == GameUI::kCasinoMap && (GameUI::state == GameUI::ST_STAGECLEAR || seesStageWon());
}

/// Fighters that have just appeared at a checkpoint may overlap the next zone without having earned it.
bool isInGrace(const CameraBound& zone) {
    return CameraBound::checkPointID > 0 && CameraBound::checkPointID < zone.boundID &&
           (GameUI::state == GameUI::ST_READY || GameUI::stateFrame < kCheckPointGraceSteps);
}

}  // namespace

Bounds meshBounds(const Object& object) {
    const MeshRenderer* mesh = object.get<MeshRenderer>();
    return mesh ? mesh->bounds() : Bounds{object.position(), {}};
}

void CameraBound::onStart() {
    camBoundMap.emplace(object().name, this);
    b = meshBounds(object());
    if (!current) current = this;
}

void CameraBound::onStep() {
    static constexpr std::pair<std::string_view, void (CameraBound::*)()> kScripts[] = {
        {"street", &CameraBound::doStreet},       {"station", &CameraBound::doStation},
        {"subway", &CameraBound::doSubway},       {"train", &CameraBound::doTrain},
        {"trainmove", &CameraBound::doTrainMove}, {"cliffStart", &CameraBound::doCliffStart},
        {"forest", &CameraBound::doForest},       {"base", &CameraBound::doBase},
        {"basestart", &CameraBound::doBaseStart}, {"baseend", &CameraBound::doBaseEnd},
    };
    if (myTransition.empty()) return;
    ++stateFrame;
    for (const auto& [name, script] : kScripts)
        if (name == myTransition) return (this->*script)();
    if (myTransition.starts_with("highway")) doHighway();
}

void CameraBound::onTriggerStay(Collider& other) {
    if (boundID < currentBoundID) return;
    if (Wave* wave = other.object().get<Wave>()) wave->camBound = this;
    GameObj* obj = other.object().get<GameObj>();
    if (!obj) return;
    // The enemies lock the way on, not the way in: those asleep wake only for a player who is in their zone.
    if (!obj->camBound || (obj->isHuman && current == this)) obj->camBound = this;

    if (!obj->isHuman || isLockedByEnemies() || isCasinoClearing() || isInGrace(*this)) return;
    obj->camBound = this;
    if (!isActive) activate();
}

CameraBound* CameraBound::holding(Vec3 point) {
    CameraBound* furthest = nullptr;
    for (const auto& [name, zone] : camBoundMap)
        if (zone && zone->b.contains(point) && (!furthest || zone->boundID > furthest->boundID)) furthest = zone.get();
    return furthest;
}

void CameraBound::takeOver() {
    isActive = true;
    currentBoundID = boundID;
    current = this;
    bounds = meshBounds(object());
}

void CameraBound::activate() {
    if (current && currentTransition == current->startTransition) {
        current->myTransition.clear();
        currentTransition.clear();
    }
    takeOver();
    MapManager::defaultSpawnPos = getRndPos();
    if (isCheckPoint) {
        checkPointID = boundID;
        MapManager::checkPointPos = MapManager::defaultSpawnPos;
    }
    if (!currentTransition.empty()) return;
    setTransition(startTransition);
    sendTransition();
}

Vec3 CameraBound::getRndPos() const {
    if (!spawnBound) return MapManager::defaultSpawnPos;
    const Bounds box = meshBounds(*spawnBound);
    const Vec3 size = box.max() - box.min();
    return box.min() + Vec3{Common::Rnd(size.x), Common::Rnd(size.y), Common::Rnd(size.z)};
}

void CameraBound::setTransition(std::string name) {
    currentTransition = myTransition = std::move(name);
    if (!myTransition.empty()) stateFrame = 0;
    if (GameUI::objUI) GameUI::objUI->setActive(myTransition.empty());
}

void CameraBound::sendTransition() {
    Common::sendTransition(this);
}
