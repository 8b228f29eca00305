/*
 * Two states take turns: the waiting one judges when the next rider is due, and the launching one
 * makes the rider and goes back to waiting. GameUI::waveID carries the decision: the deciding peer
 * raises it one above its spawnID and sends its state, and a peer whose spawnID lags behind
 * launches until it has caught up. Ordinary waves are held back while the spawner is at work in
 * the current camera zone.
 */
#include "core/common.h"
#include "director/game_ui.h"
#include "platform/physics.h"
#include "stages/camera_bound.h"
#include "stages/spawners/shared_spawners.h"
#include "stages/stage_objects.h"
#include "stages/wave.h"
#include "world/mount.h"
#include "world/player.h"

namespace {

constexpr int kRiders = 5;
/// The first riders come one at a time, and go down with one blow.
constexpr int kEasyRiders = 2;
constexpr float kEasyHP = 5;
/// Steps of waiting before this peer follows another's wave, and before it sends one of its own.
constexpr int kCatchUpWait = 50, kRiderWait = 60;
constexpr float kRunUp = 10, kHeading = 60;

void holdWavesBack() {
    Wave::blockWaveFrame = Common::frameCount + 30;
}

}  // namespace

void Spawner::onStart() {
    GameObj::onStart();
    // Counted before a bike is parented here, so that later children beyond this number are bikes.
    startCount = static_cast<int>(object().children().size());
    if (name() == "bikespawner") {
        showFinish(false);
        if (GameUI::is1V1) return engine::destroy(&object());
        setState(AI_BIKESPAWNER);
    }
    if (name() == "dickspawner") setState(AI_DICKSPAWNER);
    // This prefixes the riders' IDs, so a rider has the same ID on every peer, such as "12_-3_s1".
    objectID = truncatedPositionID(object());
    MapManager::addObjectID(objectID, this);
    addZoneProbe(object());
    hideMeshes(object());
}

void Spawner::onStep() {
    if (++stateFrame <= 0) return;
    if (state == AI_BIKESPAWNER)
        doBikeSpawner();
    else if (state == AI_DOBIKESPAWN)
        doBikeSpawn();
}

void Spawner::doBikeSpawner() {
    // Contacts are found after the steps, so the probe has to outlast the first of them.
    if (stateFrame == 2) {
        engine::destroy(object().get<RigidBody>());
        engine::destroy(object().get<BoxCollider>());
    }
    // An unset camBound is refused first, as it would otherwise match an unset current zone.
    if (!camBound || camBound.get() != CameraBound::current.get()) return;
    if (GameUI::freezePlayerFrame >= Common::frameCount) return;
    holdWavesBack();
    if (stateFrame <= kCatchUpWait) return;
    if (spawnID < GameUI::waveID) return setState(AI_DOBIKESPAWN);
    if (stateFrame <= kRiderWait || !decidesForTheRoom()) return;

    const int bikes = static_cast<int>(object().children().size()) - startCount;
    // The second rider waits until no bike is left, while later riders and the finish allow one
    // that is still about.
    if (spawnID > 0 && bikes > (spawnID < kEasyRiders ? 0 : 1)) return;
    if (spawnID < kRiders) {
        GameUI::waveID = spawnID + 1;
        setState(AI_DOBIKESPAWN);
    } else {
        showFinish(true);
        // State 0 matches no branch of onStep, so the spawner rests and its hold on the waves runs
        // out.
        setState(0);
    }
    sendAction();
}

void Spawner::doBikeSpawn() {
    holdWavesBack();
    // Read before spawnID is raised: rider 1 starts 10 to the right with a heading of -60, rider 2
    // starts 10 to the left with 60.
    const float side = spawnID % 2 == 0 ? 1 : -1;
    euler.y = -side * kHeading;
    const std::string number = std::to_string(++spawnID);
    const std::string riderID = objectID + "_s" + number, bikeID = objectID + "_bike" + number;
    if (MapManager::objectMap.contains(riderID) || MapManager::objectMap.contains(bikeID)) return;

    launchBike(spawnPos + kRight * (side * kRunUp), riderID, bikeID);
    setState(AI_BIKESPAWNER);
}

void Spawner::launchBike(Vec3 start, const std::string& riderID, const std::string& bikeID) {
    const Object* original = spawnTemplate(0);
    // The template is checked for a rider before it is cloned, because the clone's rider is used
    // below unchecked.
    if (!original || !original->getInChildren<Player>()) return;
    Mount* bike = cloneOnStage<Mount>(original, start, Quat::euler(euler));
    if (!bike) return;
    bike->object().setParent(&object());

    Player* rider = bike->object().getInChildren<Player>();
    rider->ownerID = bike->ownerID = Common::getMyPlayerID();
    rider->isSpawn = bike->isSpawn = true;
    if (spawnID <= kEasyRiders) rider->hp = rider->maxHP = kEasyHP;
    MapManager::addObjectID(riderID, rider);
    MapManager::addObjectID(bikeID, bike);
}

void Spawner::showFinish(bool isShown) const {
    if (!objLink.empty() && objLink.front()) objLink.front()->setActive(isShown);
}
