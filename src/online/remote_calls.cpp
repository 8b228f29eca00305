// The gate between the network and the receivers: nothing that another player sends is taken on trust.
#include "online/remote_calls.h"

#include <algorithm>
#include <functional>

#include "core/common.h"
#include "director/game_ui.h"
#include "online/fighter_list.h"
#include "online/player_names.h"
#include "online/tandor_menu.h"
#include "stages/map_manager.h"

namespace {

using engine::CallArgument;
using Text = const std::string&;

// Far above anything that play reaches, and far enough below the limits of an int to count on from.
constexpr int kMaxCounter = 1'000'000;
constexpr float kMaxCheckPoint = 100;
// Beyond any place, speed or health in play; larger numbers would overflow in the sums that follow.
constexpr float kMaxMagnitude = 100'000;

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

struct Receiver {
    std::string_view name;
    std::function<bool(int sender, const std::vector<CallArgument>&)> deliver;
};

/// `allows` sees the sender, then the same arguments as `receive`.
template <class... Parameters>
Receiver receiver(std::string_view name, void (*receive)(Parameters...), auto allows) {
    return {name, [=](int sender, const std::vector<CallArgument>& arguments) {
                if (arguments.size() != sizeof...(Parameters)) return false;
                const auto checkAndReceive = [&](auto... values) {
                    [[maybe_unused]] auto next = arguments.begin();
                    if (!(take(*next++, values) && ...) || !allows(sender, values...)) return false;
                    receive(values...);
                    return true;
                };
                return checkAndReceive(std::remove_cvref_t<Parameters>{}...);
            }};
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

constexpr auto fromAnyone = [](int, const auto&...) { return true; };

constexpr auto underOwnID = [](int sender, Text senderID, const auto&...) {
    return senderID == playerObjectID(sender);
};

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

bool allowsRestart(int sender, Text senderID, Vec3 /*spawnPos*/) {
    return isMaster(sender) && underOwnID(sender, senderID);
}

bool allowsAction(int sender, Text senderID, Text /*objectID*/, int /*state*/, Vec3, Vec3, Vec3, float, float, float,
                  int rndID, const std::optional<std::string>& /*targetID*/, int spawnID, int level) {
    // The spawn counter becomes the random cursor of whatever the object spawns next.
    return underOwnID(sender, senderID) && isCounter(rndID) && isCounter(spawnID) && isCounter(level);
}

const Receiver kReceivers[] = {
    receiver("receiveAction", Common::receiveAction, allowsAction),
    receiver("receiveSpawnPlayer", Common::receiveSpawnPlayer, allowsSpawn),
    receiver("receiveShowMap", Common::receiveShowMap, fromAnyone),
    receiver("receiveScore", Common::receiveScore, allowsScore),
    receiver("receiveGameStatus", Common::receiveGameStatus, allowsStatus),
    receiver("receiveGameOver", Common::receiveGameOver, isMaster),
    receiver("receiveStageClear", Common::receiveStageClear, fromAnyone),
    receiver("receiveDead", Common::receiveDead, fromAnyone),
    receiver("receiveRemove", Common::receiveRemove, fromAnyone),
    receiver("receiveZone", Common::receiveZone, fromAnyone),
    receiver("receiveGrab", Common::receiveGrab, underOwnID),
    receiver("receiveTransition", Common::receiveTransition, underOwnID),
    receiver("receiveRestartMap", Common::receiveRestartMap, allowsRestart),
};

}  // namespace

void callRoom(std::string_view name, std::initializer_list<CallArgument> arguments) {
    if (GameUI::isMulti) engine::network().callAll({std::string(name), arguments});
}

bool deliverCall(int sender, const engine::RemoteCall& call) {
    const auto found = std::ranges::find(kReceivers, call.name, &Receiver::name);
    return found != std::end(kReceivers) && std::ranges::all_of(call.arguments, hasPlausibleNumbers) &&
           found->deliver(sender, call.arguments);
}
