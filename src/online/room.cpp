// TandorMenu inside a room: seats, the room's properties, and players coming and going.
#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "online/player_names.h"
#include "online/remote_calls.h"
#include "online/tandor_menu.h"
#include "platform/log.h"
#include "stages/map_manager.h"

using engine::NetPlayer;
using engine::network;

namespace {

constexpr int kMapLoadedStep = 10;

using Property = std::pair<std::string_view, engine::RoomProperties::Value>;

/// False outside a room. The whole table goes at once, so the keys are set together.
bool setRoomProperties(std::initializer_list<Property> changes) {
    if (!network().inRoom()) return false;
    engine::RoomProperties properties = network().roomProperties();
    for (const auto& [key, value] : changes) properties.set(key, value);
    network().setRoomProperties(properties);
    return true;
}

bool setRoomProperty(std::string_view key, engine::RoomProperties::Value value) {
    return setRoomProperties({{key, std::move(value)}});
}

/// Between two fights the status would describe a stage that everyone else is about to leave.
bool isStageRunning() {
    if (GameUI::state == GameUI::ST_READY) return GameUI::stateFrame > kMapLoadedStep;
    return GameUI::state == GameUI::ST_GAME || GameUI::state == GameUI::ST_GAMEOVER;
}

void takeSeat(const NetPlayer& player) {
    TandorMenu::playerList.push_back({player.actorNumber, cutNickName(player.nickName)});
    TandorMenu::sortPlayerList();
}

}  // namespace

void TandorMenu::sortPlayerList() {
    std::ranges::stable_sort(playerList, {}, &NetPlayer::actorNumber);
}

int TandorMenu::mySeatID() {
    return getSeatID(Common::getMyPlayerID());
}

int TandorMenu::getSeatID(const std::string& objectID) {
    if (!GameUI::isMulti) return 0;
    for (int seat = 0; seat < std::ssize(playerList); ++seat) {
        if (playerObjectID(playerList[seat].actorNumber) == objectID) return seat;
    }
    return -1;
}

void TandorMenu::setMapName(const std::string& mapName) {
    // Whoever joins the stage tunes its enemies for the players that the others tuned them for.
    if (setRoomProperties({{"map", mapName}, {kTunedPlayersKey, GameUI::tunedPlayerCount}}) && tandorMenu)
        tandorMenu->roomMap = mapName;
}

void TandorMenu::setMinRating(int rating) {
    if (setRoomProperty("rating", rating)) roomMinRating = rating;
}

void TandorMenu::setMaxPlayer(int count) {
    if (setRoomProperty("maxPlayer", count)) roomMaxPlayer = count;
}

void TandorMenu::setGameMode(int mode) {
    if (setRoomProperty("gameMode", mode)) roomGameMode = mode;
}

void TandorMenu::onRoomPropertiesChanged() {
    const engine::RoomProperties& properties = network().roomProperties();
    if (properties.text("map") != roomMap) missedStageClear = heardMasterClear = false;
    roomMap = properties.text("map");
    roomMinRating = properties.number("rating", roomMinRating);
    // Another room's size is no setting of this client's: the rooms it makes and the rooms it joins hold four.
    roomGameMode = properties.number("gameMode", roomGameMode);
}

void TandorMenu::onRoomCreated() {
    isScrollEnabled = false;
}

void TandorMenu::onRoomJoined() {
    isScrollEnabled = isStatusDue = false;
    playersBeforeRestart.clear();
    // Anyone else waits in the lobby for the master's game status.
    if (network().isMasterClient()) GameUI::setState(GameUI::ST_WORLDMAP);
    for (const NetPlayer& player : network().players()) takeSeat(player);
}

void TandorMenu::onPlayerJoined(const NetPlayer& player) {
    takeSeat(player);
    isStatusDue = network().isMasterClient();
    sendStatusWhenDue();
}

void TandorMenu::sendStatusWhenDue(bool canWait) {
    // One status serves every newcomer since the one before, and it may be large: told for each, a client that joined
    // and left over and over had the relay drop the statuses beyond this client's allowance, a real newcomer's too.
    if (!isStatusDue || !isStageRunning() || (canWait && framesSinceStatus < kStatusGapFrames)) return;
    isStatusDue = false;
    framesSinceStatus = 0;
    Common::sendGameStatus();
}

void TandorMenu::tellStatusBeforeClear() {
    if (tandorMenu) tandorMenu->sendStatusWhenDue(false);
}

void TandorMenu::onPlayerLeft(const NetPlayer& player) {
    std::erase_if(playerList, [&](const NetPlayer& seated) { return seated.actorNumber == player.actorNumber; });
    announcedFighters.erase(playerObjectID(player.actorNumber));
    playersBeforeRestart.erase(playerObjectID(player.actorNumber));
    MapManager::removeObject(playerObjectID(player.actorNumber));
}

void TandorMenu::onMasterChanged() {
    // The old master may have left a newcomer waiting for the game status, and that may be this player.
    if (!network().isMasterClient()) return;
    if (GameUI::state == GameUI::ST_LOBBY) {
        setMapName(kChoosingMap);
        GameUI::setState(GameUI::ST_WORLDMAP);
    }
    isStatusDue = true;
    sendStatusWhenDue();
}

void TandorMenu::onRemoteCall(int sender, const engine::RemoteCall& call) {
    if (!deliverCall(sender, call)) engine::log("Dropped a call from " + playerObjectID(sender));
}
