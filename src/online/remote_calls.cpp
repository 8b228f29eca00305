// The gate between the network and the receivers: nothing that another player sends is taken on trust.
#include "online/remote_calls.h"

#include <algorithm>
#include <functional>

#include "core/common.h"
#include "director/game_ui.h"
#include "director/overlay.h"
#include "online/fighter_list.h"
#include "online/player_names.h"
#include "online/tandor_menu.h"
#include "saves/game_save.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "stages/spawners/shared_spawners.h"
#include "world/fighter/shared.h"
#include "world/pickup_weapon.h"

namespace {

using engine::CallArgument;
using Text = const std::string&;

// Far above anything that play reaches, and far enough below the limits of an int to count on from.
constexpr int kMaxCounter = 1'000'000;
constexpr float kMaxCheckPoint = 100;
// Beyond any place, speed or health in play; larger numbers would overflow in the sums that follow.
constexpr float kMaxMagnitude = 100'000;
// A character's level comes from its player's record, which may have come from anywhere: held where a record is.
constexpr int kMaxLevel = GameSave::kMostCharacterLevel;
// What a peer may add to the map of shown keys, and the length of each key.
constexpr int kMaxShownMaps = 16;
constexpr std::size_t kMaxKeyLength = 40;
// Far more than a stage holds; what other peers' words of early deaths may add to the ids of the dead, which every
// newcomer is sent in one call, and so must fit in a packet with room to spare. A stage's ids are a place in tenths
// and the counters of what spawned there, some twenty bytes.
constexpr int kMaxDeadIDs = 2000;
constexpr std::size_t kMaxDeadIDLength = 64;
// A zone's spawn point may lie this far outside its box.
constexpr float kSpawnMargin = 2;

enum ActionArgument { kActionHP = 8, kActionLevel = 12 };
enum GrabArgument { kGrabHP = 8 };
enum WoundArgument { kWoundHP = 2 };

// An argument is taken when it has the receiver's type and, if it is a number, is finite and of a plausible size.

bool take(const CallArgument& from, auto& to) {
    const auto* value = std::get_if<std::remove_reference_t<decltype(to)>>(&from);
    if (value) to = *value;
    return value != nullptr;
}

bool take(const CallArgument& from, std::optional<std::string>& to) {
    return std::holds_alternative<std::monostate>(from) || take(from, to.emplace());
}

bool isPlausible(float number) {
    return std::fabs(number) <= kMaxMagnitude;
}

bool hasPlausibleNumbers(const CallArgument& argument) {
    if (const float* number = std::get_if<float>(&argument)) return isPlausible(*number);
    const Vec3* vector = std::get_if<Vec3>(&argument);
    return !vector || (isPlausible(vector->x) && isPlausible(vector->y) && isPlausible(vector->z));
}

template <class Number>
void bringIntoRange(std::vector<CallArgument>& arguments, std::size_t index, Number lowest, Number highest) {
    Number* number = index < arguments.size() ? std::get_if<Number>(&arguments[index]) : nullptr;
    if (number && !std::isnan(static_cast<float>(*number))) *number = std::clamp(*number, lowest, highest);
}

/// A peer's health and level follow from its own record, so they are held to what play produces rather than dropped.
void boundAction(std::vector<CallArgument>& arguments) {
    bringIntoRange(arguments, kActionHP, -kMaxMagnitude, kMaxMagnitude);
    bringIntoRange(arguments, kActionLevel, 0, kMaxLevel);
}

void boundGrab(std::vector<CallArgument>& arguments) {
    bringIntoRange(arguments, kGrabHP, -kMaxMagnitude, kMaxMagnitude);
}

struct Receiver {
    std::string_view name;
    std::function<bool(int sender, const std::vector<CallArgument>&)> deliver;
    void (*bound)(std::vector<CallArgument>&) = nullptr;
    /// Whether it tells of the stage's fighters and things, rather than of the room or the score.
    bool isOfTheStage = false;
};

/// `allows` sees the sender, then the same arguments as `receive`.
template <class... Parameters>
Receiver receiver(std::string_view name, void (*receive)(Parameters...), auto allows,
                  void (*bound)(std::vector<CallArgument>&) = nullptr) {
    return {name,
            [=](int sender, const std::vector<CallArgument>& arguments) {
                if (arguments.size() != sizeof...(Parameters)) return false;
                const auto checkAndReceive = [&](auto... values) {
                    [[maybe_unused]] auto next = arguments.begin();
                    if (!(take(*next++, values) && ...) || !allows(sender, values...)) return false;
                    receive(values...);
                    return true;
                };
                return checkAndReceive(std::remove_cvref_t<Parameters>{}...);
            },
            bound};
}

Receiver ofTheStage(Receiver receiver) {
    receiver.isOfTheStage = true;
    return receiver;
}

bool isMaster(int sender) {
    return sender == engine::network().masterActorNumber();
}

bool isTemplateIndex(int skinID) {
    return MapManager::mapManager && skinID >= 0 && skinID < std::ssize(MapManager::mapManager->charList);
}

bool isCounter(int value) {
    return value >= 0 && value <= kMaxCounter;
}

constexpr auto underOwnID = [](int sender, Text senderID, const auto&...) {
    return senderID == playerObjectID(sender);
};

/// The weapon in a fighter's hand is a copy of a pick-up, registered under an id of its own. It follows from its
/// holder's state on every device, and nobody tells of it.
bool isInAHand(Text objectID) {
    const GameObj* obj = MapManager::objectMap.find(objectID);
    return obj && obj->name() == kHeldModel;
}

/// A player's fighter is for that player's own device alone to speak for; whoever fights the rest may.
bool speaksFor(Text senderID, Text objectID) {
    return (objectID == senderID || !isPlayerObjectID(objectID)) && !isInAHand(objectID);
}

bool isShortKey(Text key) {
    return !key.empty() && key.size() <= kMaxKeyLength;
}

/// The waves of riders and the bombs are the master's to send in: nobody else says anything of their spawners.
bool isForTheMaster(int sender, Text objectID) {
    const GameObj* obj = MapManager::objectMap.find(objectID);
    return !obj || !isRunByTheMaster(*obj) || isMaster(sender);
}

bool allowsGrab(int sender, Text senderID, Text grabberID, Text grabbedID, Text, Vec3, Vec3, float, float, float, int,
                int) {
    return underOwnID(sender, senderID) && speaksFor(senderID, grabberID) && speaksFor(senderID, grabbedID) &&
           isForTheMaster(sender, grabberID) && isForTheMaster(sender, grabbedID);
}

/// Only what lies for a fighter to pick up is taken off the stage by another peer's word.
bool allowsRemove(int, Text objectID) {
    GameObj* obj = MapManager::objectMap.find(objectID);
    return !obj || (obj->as<PickupWeapon>() && !isInAHand(objectID));
}

/// No game says it: the dead are told by their actions, and to a newcomer by the game status. A bare word of a death
/// would strike a foe off before it came (a rumble's entrant, a crate), and off the stage of every later newcomer.
bool allowsDead(int, Text) {
    return false;
}

bool allowsShowMap(int, Text key) {
    const auto& shown = GameUI::gameUI ? GameUI::gameUI->visibleMap : std::map<std::string, bool>{};
    return isShortKey(key) && (shown.contains(key) || std::ssize(shown) < kMaxShownMaps);
}

bool isNear(Vec3 point, const Bounds& box, float margin) {
    const Vec3 distance = engine::abs(point - box.center);
    const Vec3 reach = box.extents + Vec3{margin, margin, margin};
    return distance.x <= reach.x && distance.y <= reach.y && distance.z <= reach.z;
}

/// The first zone after `boundID`, or the first from it on that has a script to close it; null when there is none.
const CameraBound* firstZoneAfter(float boundID, bool isClosing = false) {
    const CameraBound* first = nullptr;
    for (const auto& [name, zone] : CameraBound::camBoundMap) {
        const bool counts = isClosing ? zone && !zone->endTransition.empty() && zone->boundID >= boundID
                                      : zone && zone->boundID > boundID;
        if (counts && (!first || zone->boundID < first->boundID)) first = zone.get();
    }
    return first;
}

/// A peer tells of a zone only when the walk that closes a part of the campaign map has brought it there, with that
/// zone's own box and a spawn point of that zone; the word fetches whoever is still on the way. So it names the zone
/// after the first from this device's own on that closes with a walk: no other zone, behind or further on, nor any
/// on a map without walks.
bool allowsZone(int, Vec3 min, Vec3 max, Vec3 spawnPos) {
    const CameraBound* closing = firstZoneAfter(CameraBound::currentBoundID, true);
    const CameraBound* zone = closing ? firstZoneAfter(closing->boundID) : nullptr;
    return zone && zone->b.min() == min && zone->b.max() == max && isNear(spawnPos, zone->b, kSpawnMargin);
}

/// Whether no zone that closes with a walk lies between this device's zone and `zone`, so that both are in one part of
/// the map.
bool isInThisPart(const CameraBound& zone) {
    const float from = std::min(CameraBound::currentBoundID, zone.boundID);
    const float to = std::max(CameraBound::currentBoundID, zone.boundID);
    return std::ranges::none_of(CameraBound::camBoundMap, [&](const auto& entry) {
        const CameraBound* other = entry.second.get();
        return other && !other->endTransition.empty() && other->boundID >= from && other->boundID < to;
    });
}

/// A peer tells of the script that a zone starts as its fighter enters it, and the walks between the parts of the
/// campaign map take every fighter on together, so the zone is in this device's part. The script that closes a zone
/// is each device's own to play at its clear, and on the campaign map it walks every fighter on past the next fight.
bool allowsTransition(int sender, Text senderID, Text camBoundID, Text transition) {
    const auto zone = CameraBound::camBoundMap.find(camBoundID);
    if (!underOwnID(sender, senderID) || zone == CameraBound::camBoundMap.end() || !zone->second) return false;
    return !transition.empty() && transition == zone->second->startTransition && isInThisPart(*zone->second);
}

bool allowsSpawn(int sender, Text objectID, Text /*name*/, int skinID) {
    return underOwnID(sender, objectID) && isTemplateIndex(skinID);
}

bool allowsScore(int sender, int seatID, int /*damage*/, int /*death*/) {
    return seatID == TandorMenu::getSeatID(playerObjectID(sender));
}

bool allowsStatus(int sender, int stageID, int waveID, Text playerStr, Text /*deadStr*/, Vec3, Vec3,
                  float checkPointID) {
    return isMaster(sender) && stageID >= 1 && stageID <= GameUI::MAX_STAGE_ID && isCounter(waveID) &&
           checkPointID >= 0 && checkPointID <= kMaxCheckPoint &&
           std::ranges::all_of(readFighterList(playerStr), isTemplateIndex, &ListedFighter::skinID);
}

/// In a rumble or a free-for-all, the last team standing wins for its players only if one of them stands with it.
bool isAPlayerStanding() {
    return std::ranges::any_of(TandorMenu::playerList, [](const engine::NetPlayer& player) {
        const GameObj* fighter = MapManager::objectMap.find(playerObjectID(player.actorNumber));
        return fighter && fighter->hp > 0;
    });
}

/// The master holds its game status back while it clears a stage, so a newcomer who waits for that status in the lobby
/// will be told of what follows the master's own clear, and the others' clears after it are of the same stage; only
/// another peer's clear before it can come before an older status.
/// A device declares the win once its bosses are down or one team stands, and the blows, falls and deaths that it saw
/// to decide it were told before the clear: so in the fight, a clear that comes while this device sees the stage go on
/// is forged, and so it is while the game is over here, which an honest clear may have crossed on its way. Before the
/// fight begins, a clear belongs to the attempt before the master's restart, or to none.
bool allowsStageClear(int sender) {
    switch (GameUI::state) {
        case GameUI::ST_LOBBY:
            if (isMaster(sender)) {
                TandorMenu::missedStageClear = false;
                TandorMenu::heardMasterClear = true;
            }
            return !TandorMenu::heardMasterClear;
        case GameUI::ST_READY: return false;
        case GameUI::ST_GAME:
        case GameUI::ST_GAMEOVER:
            return seesStageWon() && (!(GameUI::isRumble || GameUI::isFFA) || isAPlayerStanding());
        default: return true;
    }
}

bool allowsRestart(int sender, Text senderID, Vec3 /*spawnPos*/) {
    return isMaster(sender) && underOwnID(sender, senderID);
}

bool allowsAction(int sender, Text senderID, Text objectID, int /*state*/, Vec3, Vec3, Vec3, float, float, float,
                  int rndID, const std::optional<std::string>& /*targetID*/, int spawnID, int /*level*/) {
    // The spawn counter becomes the random cursor of whatever the object spawns next.
    return underOwnID(sender, senderID) && speaksFor(senderID, objectID) && isForTheMaster(sender, objectID) &&
           isCounter(rndID) && isCounter(spawnID);
}

/// The device that decided the blow tells of it: never of another player's fighter.
bool allowsWound(int sender, Text senderID, Text objectID, float /*hp*/, int rndID) {
    return underOwnID(sender, senderID) && speaksFor(senderID, objectID) && isForTheMaster(sender, objectID) &&
           isCounter(rndID);
}

void boundWound(std::vector<CallArgument>& arguments) {
    bringIntoRange(arguments, kWoundHP, -kMaxMagnitude, kMaxMagnitude);
}

const Receiver kReceivers[] = {
    ofTheStage(receiver("receiveAction", Common::receiveAction, allowsAction, boundAction)),
    receiver("receiveSpawnPlayer", Common::receiveSpawnPlayer, allowsSpawn),
    receiver("receiveShowMap", Common::receiveShowMap, allowsShowMap),
    receiver("receiveScore", Common::receiveScore, allowsScore),
    receiver("receiveGameStatus", Common::receiveGameStatus, allowsStatus),
    receiver("receiveGameOver", Common::receiveGameOver, isMaster),
    receiver("receiveStageClear", Common::receiveStageClear, allowsStageClear),
    ofTheStage(receiver("receiveDead", Common::receiveDead, allowsDead)),
    ofTheStage(receiver("receiveRemove", Common::receiveRemove, allowsRemove)),
    ofTheStage(receiver("receiveZone", Common::receiveZone, allowsZone)),
    ofTheStage(receiver("receiveGrab", Common::receiveGrab, allowsGrab, boundGrab)),
    ofTheStage(receiver("receiveTransition", Common::receiveTransition, allowsTransition)),
    receiver("receiveRestartMap", Common::receiveRestartMap, allowsRestart),
    ofTheStage(receiver("receiveWound", Common::receiveWound, allowsWound, boundWound)),
};

}  // namespace

bool hasRoomForDeadID(std::string_view objectID) {
    const std::vector<std::string>& ids = MapManager::deadMap.ids();
    if (objectID.size() > kMaxDeadIDLength || std::ssize(ids) >= kMaxDeadIDs) return false;
    std::size_t bytes = objectID.size();
    for (const std::string& id : ids) bytes += id.size() + 1;
    return bytes <= kMaxToldDeadBytes;
}

void callRoom(std::string_view name, std::initializer_list<CallArgument> arguments) {
    if (GameUI::isMulti) engine::network().callAll({std::string(name), arguments});
}

bool deliverCall(int sender, const engine::RemoteCall& call) {
    const auto found = std::ranges::find(kReceivers, call.name, &Receiver::name);
    if (found == std::end(kReceivers)) return false;
    if (found->isOfTheStage && TandorMenu::playersBeforeRestart.contains(playerObjectID(sender))) return false;
    std::vector<CallArgument> arguments = call.arguments;
    if (found->bound) found->bound(arguments);
    return std::ranges::all_of(arguments, hasPlausibleNumbers) && found->deliver(sender, arguments);
}
