// TandorMenu in the lobby: the nick name, the room list and the status line.
#include <algorithm>
#include <map>

#include "director/game_ui.h"
#include "online/lobby_canvas.h"
#include "online/player_names.h"
#include "online/tandor_menu.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/localisation.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "saves/vaultkeep.h"

using engine::InputField;
using engine::network;
using engine::RoomInfo;
using engine::Selectable;

namespace {

constexpr const char* kNameField = "uiLobby/inputField";
constexpr const char* kRoomList = "uiLobby/ScrollView/Viewport/Content";
constexpr const char* kNameKey = "playerName";

constexpr int kMaxGuestNumber = 9998;
constexpr int kMaxRoomNumber = 2147483646;
constexpr int kTimeToLiveMs = 1000;
constexpr double kErrorSeconds = 4;
constexpr Color kDimmed{0.7f, 0.7f, 0.7f, 1};
// The list is scrolled to its end once the focus is this far down.
constexpr float kScrollReach = 0.9f;

// The largest bound in use is 2147483646, so even a draw of that very number plus 1 still fits a
// 32-bit int.
std::string numberFrom1To(int highest) {
    return std::to_string(1 + engine::randomInt(highest));
}

// In a room for 4, a host Ann gives "Ann", the map and "2p" with two players inside, or "full"
// from the fourth on. The name was set on another device, so it is cut again here.
std::string roomLabel(const RoomInfo& room, int roomSize) {
    const std::string players = room.playerCount >= roomSize ? "full" : std::to_string(room.playerCount) + "p";
    return cutNickName(room.properties.text("name")) + " " + room.properties.text("map") + " " + players;
}

}  // namespace

// A guest name is not stored, so as long as no name is saved, each call draws a new number. The
// field is filled from the network's name and so shows what the others see, after the cut.
void TandorMenu::checkPlayerName() {
    const std::string stored = Vaultkeep::GetString(kNameKey);
    network().setNickName(stored.empty() ? "Guest" + numberFrom1To(kMaxGuestNumber) : cutNickName(stored));
    if (auto* field = lobbyPart<InputField>(kNameField)) field->text = network().nickName();
}

void TandorMenu::rename() {
    auto* field = lobbyPart<InputField>(kNameField);
    if (!field) return;
    GameUI::selectedButton = field;
    field->activate();
    // Stays set until renameComplete clears it.
    GameUI::isBlockFocusButton = true;
}

void TandorMenu::renameComplete() {
    // Cleared before the check for the field, or a canvas that has gone meanwhile would leave the
    // focus blocked.
    GameUI::isBlockFocusButton = false;
    const auto* field = lobbyPart<InputField>(kNameField);
    if (!field) return;
    // Stored as typed; checkPlayerName cuts it when it reads it back and puts the cut name in the
    // field. An emptied field leads to a guest name.
    Vaultkeep::SetString(kNameKey, field->text);
    checkPlayerName();
    GameUI::saveRecord();
    GameUI::selectedButton = lobbyPart<Selectable>("uiLobby/btnName");
}

void TandorMenu::newGame() {
    // The random number keeps two hosts with the same nick name apart. Players see the "name"
    // property instead, which has no number.
    roomName = network().nickName() + numberFrom1To(kMaxRoomNumber);
    engine::RoomOptions options{
        .maxPlayers = roomMaxPlayer, .playerTtlMs = kTimeToLiveMs, .emptyRoomTtlMs = kTimeToLiveMs};
    // While the map is kChoosingMap, onRoomList on the other devices passes over this room.
    options.properties.entries = {{"map", kChoosingMap},
                                  {"rating", 1},
                                  {"maxPlayer", roomMaxPlayer},
                                  {"gameMode", 0},
                                  {"name", network().nickName()}};
    // Room rows are built from these properties on devices that have not joined, so every key is
    // listed.
    for (const auto& [key, value] : options.properties.entries) options.listedKeys.push_back(key);
    network().createRoom(roomName, options);
}

void TandorMenu::joinRoom(const RoomInfo& room) {
    GameUI::isPaused = false;
    // The count is as old as the last room list, so a room that has filled since is still tried
    // and ends in onJoinRoomFailed.
    if (room.playerCount < roomMaxPlayer) {
        joiningHost = cutNickName(room.properties.text("name"));
        network().joinRoom(room.name);
    } else {
        GameUI::showDialog("jimothy", engine::translate("Too many people"));
    }
}

void TandorMenu::onRoomList() {
    const std::vector<RoomInfo>& rooms = network().roomList();
    // Read before buttonList is rebuilt, as the row is found by looking the selected button up
    // there.
    int focusedRow = getScrollButtonID();
    if (focusedRow >= 0) {
        // The focus keeps its row, not its room: row 4 in a list that shrinks to 3 rooms becomes
        // row 2. An empty list gives -1, which matches no row.
        focusedRow = std::min(focusedRow, static_cast<int>(rooms.size()) - 1);
        GameUI::selectedButton = nullptr;
    }
    Object* list = lobbyObject(kRoomList);
    if (!list) return engine::log("add roon button null");
    // A room keeps its button while it is listed, so that a press on it still clicks when the list changes before the
    // release.
    std::map<std::string, Ref<Object>> kept;
    // buttonList can be longer than listedRooms, with empty entries at its end, so both lengths
    // bound the loop.
    for (std::size_t row = 0; row < listedRooms.size() && row < buttonList.size(); ++row)
        kept.emplace(listedRooms[row].name, buttonList[row]);
    // Sized for all rooms, though those still choosing a map get no row: of 5 rooms with 2
    // choosing, entries 0 to 2 hold buttons and 3 and 4 stay null.
    buttonList.assign(rooms.size(), {});
    listedRooms.clear();
    int row = 0;
    for (const RoomInfo& room : rooms) {
        if (room.properties.text("map") == kChoosingMap) continue;
        const auto found = kept.find(room.name);
        Object* button = found != kept.end() && found->second
                             ? found->second.get()
                             : addRoomButton("", room, room.properties.number("gameMode"));
        if (!button) break;
        // What remains in kept after the loop is destroyed, so a button in use must leave it.
        if (found != kept.end()) kept.erase(found);
        // Placed again, in the list's order.
        button->setParent(list, false);
        setText(button, "txtRoom", roomLabel(room, roomMaxPlayer));
        button->setActive(true);
        if (row == focusedRow) GameUI::selectedButton = button->get<Selectable>();
        // The room and its button go in at the same index; the click listener of addRoomButton
        // relies on that.
        listedRooms.push_back(room);
        buttonList[row++] = button;
    }
    // These belong to rooms that have closed or are no longer shown.
    for (const auto& [name, button] : kept) engine::destroy(button.get());
}

int TandorMenu::getScrollButtonID() const {
    const Object* selected = engine::selectedObject();
    const auto found = std::ranges::find(buttonList, selected, &Ref<Object>::get);
    // Without the check of selected, a null selection would match one of the empty entries of
    // buttonList.
    return selected && found != buttonList.end() ? static_cast<int>(found - buttonList.begin()) : -1;
}

void TandorMenu::removeAllRoomButton() {
    buttonList.clear();
    listedRooms.clear();
    if (const Object* list = lobbyObject(kRoomList)) {
        for (Object* button : list->children()) engine::destroy(button);
    }
}

Object* TandorMenu::addRoomButton(const std::string& btnName, const RoomInfo& room, int gameMode) {
    Object* list = lobbyObject(kRoomList);
    Object* button = list ? cloneNamed("btnJoinRoom") : nullptr;
    if (!button) {
        engine::log("add roon button null");
        return nullptr;
    }
    button->setParent(list, false);
    button->setLocalScale(kOne);
    // The listener can outlive the menu and the button, so it holds references to them that it can
    // test, and a copy of the room.
    if (auto* control = button->get<engine::Button>()) {
        // The room as the latest list describes it.
        control->onClick.addListener([menu = Ref<TandorMenu>(this), self = Ref<Object>(button), room] {
            if (!menu) return;
            const auto row = std::ranges::find(menu->buttonList, self.get(), &Ref<Object>::get);
            const auto index = row - menu->buttonList.begin();
            // A button that is not in the list gives the index buttonList.size(), which is never
            // below listedRooms.size(), so the room copied at creation is used.
            menu->joinRoom(index < std::ssize(menu->listedRooms) ? menu->listedRooms[index] : room);
        });
    }
    setText(button, "txtRoom", btnName);
    // Other modes keep the sprite of the cloned template.
    if (auto* image = button->get<engine::Image>(); image && (gameMode == 1 || gameMode == 2)) {
        image->sprite = engine::findSprite(gameMode == 1 ? "btnorangesquare" : "btnredsquare");
    }
    return button;
}

void TandorMenu::updateCountryIcon(Object* button, bool isDim) {
    if (auto* control = selectableOf(button)) control->tint = isDim ? kDimmed : engine::kWhite;
}

void TandorMenu::onStep() {
    // Comes before the early return, since a zone clear is owed in play, whatever the scroll and
    // controller settings are.
    catchUpWithZoneClear();
    if (!isScrollEnabled || !GameUI::isControllerControl) return;
    const int row = getScrollButtonID();
    if (auto* view = row >= 0 ? lobbyPart<engine::ScrollView>("uiLobby/ScrollView") : nullptr) {
        // 1 is the top of the list and 0 its end. With 10 entries the divisor is 9: row 0 gives 1,
        // row 5 about 0.44 and row 9 gives 0. With 20, row 19 would fall below 0 and is held
        // there.
        view->verticalPosition = std::max(0.0f, 1 - row / (kScrollReach * buttonList.size()));
    }
}

void TandorMenu::setStatus(const std::string& text) {
    setText(GameUI::objUI, "uiLobby/txtStatus", text);
}

/// What a player who chose a room waits for.
std::string TandorMenu::joiningStatus() const {
    if (network().state() == engine::NetState::Joining)
        return engine::translate("Joining the room of") + " " + joiningHost + "...";
    if (network().inRoom())
        return engine::translate("In the room of") + " " + joiningHost + ": " +
               engine::translate("the fight begins in a moment");
    return "";
}

void TandorMenu::onFrame() {
    // Held at the gap, so the count cannot grow without end. This and the sending run in every
    // state; only the status line below is for the lobby.
    framesSinceStatus = std::min(framesSinceStatus + 1, kStatusGapFrames);
    sendStatusWhenDue();
    if (GameUI::state != GameUI::ST_LOBBY) return;
    // A failed connection hides all else, then a recent error shows until its time is up, and only
    // then the progress of joining.
    if (connectFailed) {
        setStatus(engine::translate("Error: Can't reach the server. Pick a region to try again."));
    } else {
        setStatus(engine::realTime() < timeToClearDialog ? engine::translate(errorDialog) : joiningStatus());
    }
}

void TandorMenu::setErrorDialog(std::string text) {
    errorDialog = std::move(text);
    // Only a text that says something starts the four seconds; an empty one leaves an earlier
    // deadline running.
    if (!errorDialog.empty()) timeToClearDialog = engine::realTime() + kErrorSeconds;
}

void TandorMenu::showFailure(std::string text) {
    setErrorDialog(std::move(text));
    // onStep does not scroll to the focused row while this is off, so a failed attempt turns it on
    // for the player who is back at the list.
    isScrollEnabled = true;
}

void TandorMenu::onCreateRoomFailed() {
    showFailure("Error: Can't create room (room name maybe already used).");
}

void TandorMenu::onJoinRoomFailed() {
    showFailure("Error: Can't join room (full or unknown room name).");
}

void TandorMenu::onJoinRandomRoomFailed() {
    showFailure("Error: Can't join random room (none found).");
}
