/*
 * Tells the room what happens on this device. Each sender packs its values into a list for
 * `callRoom`, and `deliverCall` checks that list on the receiving side. The check goes by count,
 * position and exact type, so a list changed here must change together with its receiver and the
 * index enums in remote_calls.cpp. Grabs, transitions, actions and wounds are dropped, not queued,
 * while `maySendObjectState` is false.
 */
#include "core/common.h"
#include "director/game_ui.h"
#include "online/player_names.h"
#include "online/remote_calls.h"
#include "online/tandor_menu.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"

namespace {

/// Besides play offline, this rules out the steps in which a stage ends.
bool maySendObjectState() {
    // Strictly less: with `blockSendFrame` at 120, frame 120 is still silent and frame 121 sends.
    return GameUI::isMulti && Common::blockSendFrame < Common::frameCount;
}

/// Rounded up, and held within what an int can carry.
int wholeDamage(float damage) {
    // 12.1 counts as 13. The cap comes before the cast, because converting a float beyond an int's
    // range is undefined.
    return static_cast<int>(std::fmin(std::ceil(damage), 1e9f));
}

}  // namespace

std::string Common::getMyPlayerID() {
    return playerObjectID(engine::network().actorNumber());
}

void Common::sendSpawnPlayer(const std::string&, const std::string&) {
    callRoom("receiveSpawnPlayer", {getMyPlayerID(), engine::network().nickName(), GameUI::mySkinID});
}

void Common::sendShowMap(const std::string& key) {
    callRoom("receiveShowMap", {key});
}

void Common::sendScore() {
    callRoom("receiveScore", {TandorMenu::mySeatID(), wholeDamage(GameUI::myDamage), GameUI::myDeath});
}

void Common::sendGameOver() {
    callRoom("receiveGameOver", {});
}

void Common::sendStageClear() {
    callRoom("receiveStageClear", {});
}

void Common::sendDead(const std::string& objectID) {
    callRoom("receiveDead", {objectID});
}

void Common::sendRemove(const std::string& objectID) {
    callRoom("receiveRemove", {objectID});
}

void Common::sendZone(const Bounds& zone, const Vec3& spawnPos) {
    callRoom("receiveZone", {zone.min(), zone.max(), spawnPos});
}

void Common::sendGrab(GameObj* obj, const std::string& grabbedID) {
    if (!maySendObjectState() || !obj || obj->objectID.empty()) return;
    const GameObj* grabbed = MapManager::objectMap.find(grabbedID);
    if (!grabbed) return;
    // The health is the grabbed one's, at the index that `boundGrab` clamps. A missing animation
    // goes as empty text, since the receiver takes no absent value there.
    callRoom("receiveGrab",
             {getMyPlayerID(), obj->objectID, grabbedID, obj->grabAnim.value_or(""), obj->object().position(),
              obj->object().localEulerAngles(), obj->dirX, obj->dirZ, grabbed->hp, obj->state, grabbed->state});
}

void Common::sendTransition(CameraBound* camBound) {
    if (!maySendObjectState() || !camBound) return;
    // Receivers accept this only if the script named is the zone's `startTransition`, so it must
    // go out before `currentTransition` moves on.
    callRoom("receiveTransition", {getMyPlayerID(), camBound->object().name, CameraBound::currentTransition});
}

void Common::sendRestartMap() {
    callRoom("receiveRestartMap", {getMyPlayerID(), MapManager::defaultSpawnPos});
}

void Common::sendAction(GameObj* obj, int state) {
    if (!maySendObjectState() || !obj) return;
    // Receivers drop the whole call if `rndID` or `spawnID` lies outside 0 to 1,000,000.
    callRoom("receiveAction",
             {getMyPlayerID(), obj->objectID, state, obj->object().position(), obj->object().localEulerAngles(),
              obj->vel, obj->dirX, obj->dirZ, obj->hp, obj->rndID, obj->targetID, obj->spawnID, obj->level});
}

void Common::sendWound(GameObj* obj) {
    if (!maySendObjectState() || !obj || obj->objectID.empty()) return;
    callRoom("receiveWound", {getMyPlayerID(), obj->objectID, obj->hp, obj->rndID});
}
