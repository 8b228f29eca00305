#pragma once

#include "platform/network.h"
#include "platform/network/link.h"
#include "platform/network/wire/messages.h"

namespace engine {

/// What a client knows of its lobby and room, kept up to date from the relay's messages.
class NetworkClient::Session {
public:
    /// The requests for a room, each with the callback that reports its refusal.
    using RefusalCallback = void (NetworkListener::*)();

    void pump();
    void connect(const std::string& address, const LobbyTicket& lobby);
    /// Hangs up now; the listener hears of it on the next pump.
    void disconnect();
    void requestRoom(const wire::ClientMessage& request, RefusalCallback onRefusal);
    void send(const wire::ClientMessage& message);
    NetworkListener& listener();

    NetworkListener* chosenListener = nullptr;
    NetState state = NetState::Disconnected;
    std::string nickName;
    std::vector<RoomInfo> rooms;
    wire::Joined room;

private:
    void hangUp(NetState next);
    void fail(ConnectFailure failure);
    void receive(std::string_view packet);

    // Each returns false when the message makes no sense in the present state.
    bool handle(wire::Welcome&);
    bool handle(wire::RoomList& list);
    bool handle(wire::Joined& joined);
    bool handle(wire::Refused&);
    bool handle(wire::PlayerJoined& message);
    bool handle(wire::PlayerLeft& message);
    bool handle(wire::SetProperties& message);
    bool handle(wire::RelayedCall& message);

    std::optional<Link> link_;
    LobbyTicket ticket_;
    RefusalCallback onRefusal_ = nullptr;
};

}  // namespace engine
