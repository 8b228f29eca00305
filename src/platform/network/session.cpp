/*
 * Runs a client's side of the conversation with the relay as a state machine that moves when
 * pump() is called. Each packet polled from the link is decoded and visited into the handle()
 * overload for its type, which checks the state, updates the room data and only then calls the
 * listener. A callback may therefore see the new state and even hang up, so code that runs after
 * one must look at the state or the link again. A message that cannot be decoded or does not fit
 * the state ends the connection through fail().
 */
#include "platform/network/session.h"

#include <algorithm>

#include "platform/network/call_codec.h"

namespace engine {
namespace {

// A flood of calls must not hold a frame for ever.
constexpr int kMaxPacketsPerPump = 2000;

}  // namespace

NetworkListener& NetworkClient::Session::listener() {
    static NetworkListener nobody;
    return chosenListener ? *chosenListener : nobody;
}

void NetworkClient::Session::connect(const std::string& address, const LobbyTicket& lobby) {
    if (state != NetState::Disconnected) return;
    state = NetState::Connecting;
    ticket_ = lobby;
    link_.emplace(address);
}

void NetworkClient::Session::disconnect() {
    if (state != NetState::Disconnected) hangUp(NetState::Disconnecting);
}

void NetworkClient::Session::hangUp(NetState next) {
    // Destroying the link is what sends the goodbye, if the connection was open.
    link_.reset();
    rooms.clear();
    room = {};
    state = next;
}

void NetworkClient::Session::fail(ConnectFailure failure) {
    // Read first, because hangUp() overwrites the state that decides which callback is due. Once
    // past Connecting, the reason for the failure is not passed on.
    const bool wasConnecting = state == NetState::Connecting;
    hangUp(NetState::Disconnected);
    if (wasConnecting) {
        listener().onConnectFailed(failure);
    } else {
        listener().onDisconnected();
    }
}

void NetworkClient::Session::send(const wire::ClientMessage& message) {
    if (link_) link_->send(wire::encodeForRelay(message));
}

void NetworkClient::Session::requestRoom(const wire::ClientMessage& request, RefusalCallback onRefusal) {
    if (state != NetState::InLobby) return;
    state = NetState::Joining;
    // Kept for two uses: it is called on a refusal, and handle(Joined&) compares it to tell a
    // created room from a joined one.
    onRefusal_ = onRefusal;
    send(request);
}

void NetworkClient::Session::pump() {
    if (state == NetState::Disconnecting) {
        // Set before the callback, so that the listener may connect again from inside it; the loop
        // below then polls the new link in the same pump.
        state = NetState::Disconnected;
        listener().onDisconnected();
    }
    std::string packet;
    // Any callback may hang up, so the link is looked at anew each time.
    for (int count = 0; link_ && count < kMaxPacketsPerPump; ++count) {
        switch (link_->poll(packet)) {
            case Link::Signal::Nothing: return;
            case Link::Signal::Opened: send(wire::Hello{.ticket = ticket_}); break;
            case Link::Signal::Packet: receive(packet); break;
            case Link::Signal::BadAddress: return fail(ConnectFailure::BadAddress);
            case Link::Signal::NoAnswer: return fail(ConnectFailure::NoAnswer);
            case Link::Signal::Closed: return fail(ConnectFailure::Refused);
        }
    }
}

void NetworkClient::Session::receive(std::string_view packet) {
    std::optional<wire::RelayMessage> message = wire::decodeFromRelay(packet);
    // The handlers return false before they call the listener, never after. A callback that hangs
    // up thus still counts as understood, and fail() does not report a second ending.
    const bool understood = message && std::visit([this](auto& body) { return handle(body); }, *message);
    if (!understood) fail(ConnectFailure::Refused);
}

bool NetworkClient::Session::handle(wire::Welcome&) {
    if (state != NetState::Connecting) return false;
    state = NetState::InLobby;
    listener().onConnected();
    return true;
}

bool NetworkClient::Session::handle(wire::RoomList& list) {
    if (state != NetState::InLobby && state != NetState::Joining) return false;
    rooms = std::move(list.rooms);
    listener().onRoomList();
    return true;
}

bool NetworkClient::Session::handle(wire::Joined& joined) {
    if (state != NetState::Joining) return false;
    state = NetState::InRoom;
    room = std::move(joined);
    rooms.clear();
    if (onRefusal_ == &NetworkListener::onCreateRoomFailed) listener().onRoomCreated();
    // onRoomCreated() may have disconnected, and then the room is gone. Otherwise a creator hears
    // both callbacks, and one who joined hears just this one.
    if (state == NetState::InRoom) listener().onRoomJoined();
    return true;
}

bool NetworkClient::Session::handle(wire::Refused&) {
    if (state != NetState::Joining) return false;
    // Back in the lobby before the callback, so that it can ask for another room at once.
    state = NetState::InLobby;
    (listener().*onRefusal_)();
    return true;
}

bool NetworkClient::Session::handle(wire::PlayerJoined& message) {
    if (state != NetState::InRoom || std::ssize(room.players) >= wire::kMaxRoomSize) return false;
    room.players.push_back(message.player);
    listener().onPlayerJoined(message.player);
    return true;
}

bool NetworkClient::Session::handle(wire::PlayerLeft& message) {
    // No test of the state is needed: hangUp() empties the room, so outside one nobody is found.
    const auto found = std::ranges::find(room.players, message.actorNumber, &NetPlayer::actorNumber);
    if (found == room.players.end()) return false;
    const NetPlayer leaver = *found;
    room.players.erase(found);
    // If master 1 leaves and the message names 2, exchange() stores 2 and returns 1, so the master
    // has changed.
    const bool masterChanged = std::exchange(room.master, message.master) != message.master;
    listener().onPlayerLeft(leaver);
    if (masterChanged && state == NetState::InRoom) listener().onMasterChanged();
    return true;
}

bool NetworkClient::Session::handle(wire::SetProperties& message) {
    if (state != NetState::InRoom) return false;
    room.properties = std::move(message.properties);
    listener().onRoomPropertiesChanged();
    return true;
}

bool NetworkClient::Session::handle(wire::RelayedCall& message) {
    if (state != NetState::InRoom) return false;
    // A garbled payload is another player's doing, not the relay's: it is dropped and the connection stays.
    if (const auto call = decodeCall(message.payload.bytes)) listener().onRemoteCall(message.sender, *call);
    return true;
}

}  // namespace engine
