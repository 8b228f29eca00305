/*
 * Forwards the public client interface to a Session, which holds the connection state, the names,
 * the room list and the current room. Room requests pair a wire message with the listener method
 * that reports its failure. Calls and property changes take effect locally as well as being sent.
 */
#include "platform/network/call_codec.h"
#include "platform/network/session.h"

namespace engine {

std::string_view stateName(NetState state) {
    switch (state) {
        case NetState::Disconnected: return "Disconnected";
        case NetState::Connecting: return "Connecting";
        case NetState::InLobby: return "In the lobby";
        case NetState::Joining: return "Joining";
        case NetState::InRoom: return "Joined";
        case NetState::Disconnecting: return "Disconnecting";
    }
    // Reached only by a value outside the enum; with no default case, a compiler can warn when a
    // new state lacks a name.
    return "";
}

NetworkClient::NetworkClient() : session_(std::make_unique<Session>()) {}

// Defined here because destroying the unique_ptr needs the complete Session, which the public
// header only declares.
NetworkClient::~NetworkClient() = default;

void NetworkClient::setListener(NetworkListener* listener) {
    session_->chosenListener = listener;
}

void NetworkClient::pump() {
    session_->pump();
}

void NetworkClient::connect(const std::string& address, const LobbyTicket& lobby) {
    session_->connect(address, lobby);
}

void NetworkClient::disconnect() {
    session_->disconnect();
}

NetState NetworkClient::state() const {
    return session_->state;
}

bool NetworkClient::isConnected() const {
    // Connecting and Disconnecting count as not connected, so false here does not mean that
    // connect() would be accepted.
    return state() == NetState::InLobby || state() == NetState::Joining || inRoom();
}

const std::string& NetworkClient::nickName() const {
    return session_->nickName;
}

void NetworkClient::setNickName(std::string name) {
    // Nothing is sent from here. The create and join requests copy the name, so a change made
    // inside a room goes out with the next such request.
    session_->nickName = std::move(name);
}

const std::vector<RoomInfo>& NetworkClient::roomList() const {
    return session_->rooms;
}

void NetworkClient::createRoom(const std::string& name, const RoomOptions& options) {
    // The member pointer names the callback for a refusal of this kind of request, so each of the
    // three requests reports its own failure.
    session_->requestRoom(wire::CreateRoom{name, nickName(), options}, &NetworkListener::onCreateRoomFailed);
}

void NetworkClient::joinRoom(const std::string& name) {
    session_->requestRoom(wire::JoinRoom{name, nickName()}, &NetworkListener::onJoinRoomFailed);
}

void NetworkClient::joinRandomRoom() {
    session_->requestRoom(wire::JoinRandomRoom{nickName()}, &NetworkListener::onJoinRandomRoomFailed);
}

int NetworkClient::actorNumber() const {
    return session_->room.actorNumber;
}

int NetworkClient::masterActorNumber() const {
    return session_->room.master;
}

bool NetworkClient::isMasterClient() const {
    // The room check matters because actor numbers mean nothing outside a room, where two unset
    // ones could match.
    return inRoom() && actorNumber() == masterActorNumber();
}

const std::vector<NetPlayer>& NetworkClient::players() const {
    // This refers to the session's own list, so copy it before doing anything that may change the
    // room.
    return session_->room.players;
}

const RoomProperties& NetworkClient::roomProperties() const {
    return session_->room.properties;
}

void NetworkClient::setRoomProperties(const RoomProperties& properties) {
    if (!isMasterClient()) return;
    // Kept at once, so that a second change made before the relay's echo builds on this one.
    session_->room.properties = properties;
    session_->send(wire::SetProperties{properties});
}

void NetworkClient::callAll(const RemoteCall& call) {
    if (!inRoom()) return;
    // Sent before the local copy is delivered, so that if the listener answers with another
    // callAll, that call is sent after this one.
    session_->send(wire::Call{{encodeCall(call)}});
    session_->listener().onRemoteCall(actorNumber(), call);
}

NetworkClient& network() {
    // Constructed on the first call and shared by every later one.
    static NetworkClient client;
    return client;
}

void pumpNetwork() {
    network().pump();
}

}  // namespace engine
