#pragma once

#include <list>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/network/wire/messages.h"
#include "server/relay/room.h"

namespace server {

/// A room list never takes more, however many rooms there are and whatever their properties.
constexpr std::size_t kMaxRoomListBytes = 128 * 1024;
/// What one client's calls may carry: a busy fight sends less than a kilobyte a second of game time, so this leaves
/// room for play sped up many times over, while a flood, which would hold every other call back behind its own on a
/// slow link, goes no further.
constexpr std::size_t kCallBytesPerSecond = 32 * 1024;
constexpr std::size_t kCallBurstBytes = 64 * 1024;
/// How many packets a client may send, of any kind: play sped up sixteen times sends a few hundred a second at its
/// busiest, while each costs the relay's one thread its reading, whatever becomes of it.
constexpr std::int64_t kPacketsPerSecond = 2000;
constexpr std::int64_t kPacketBurst = 4000;

/// Where the relay's packets go.
class Outbox {
public:
    virtual ~Outbox() = default;
    virtual void send(ClientID client, std::string_view packet) = 0;
    /// Ends the connection of a client that the relay has already forgotten.
    virtual void expel(ClientID client) = 0;
    /// Whether a room list that was sent to the client has yet to be taken by it.
    virtual bool isTakingRoomList(ClientID) const { return false; }
};

/// Lobbies, rooms and the forwarding of calls, apart from any socket or clock. It knows nothing of the game.
class Relay {
public:
    explicit Relay(Outbox& outbox) : outbox_(outbox) {}

    /// A packet that is malformed, too large or out of turn costs its sender the connection, and so do packets beyond
    /// the sender's allowance of them; calls and changes of properties beyond its allowance of bytes are dropped.
    void receive(ClientID from, std::string_view packet);
    void disconnect(ClientID id);
    /// Sets the time; now and then also ends what has run out and sends the room lists that changed.
    void advanceTo(Millis now);

private:
    /// Region and game version.
    using LobbyKey = std::pair<std::string, std::string>;

    struct Lobby {
        std::list<Room> rooms;
        /// The clients that are in no room yet.
        std::set<ClientID> visitors;
        bool hasListChanged = false;
        /// The list as it stands, and the visitors who have yet to be sent it: a visitor that is still taking an
        /// earlier one waits for this one, since each supersedes the one before.
        std::string list;
        std::set<ClientID> owedList;
    };

    struct Client {
        ClientID id;
        std::string userID;
        Lobby* lobby;
        Room* room = nullptr;
        int actorNumber = -1;
        /// The bytes of calls that it may still send, and when that was reckoned.
        std::size_t callAllowance = kCallBurstBytes;
        Millis allowanceTime = 0;
        /// The packets that it may still send, in thousandths, and when that was reckoned.
        std::int64_t packetAllowance = kPacketBurst * 1000;
        Millis packetTime = 0;
    };

    /// Takes a packet from the client's allowance, which grows back with time; false when there is none left.
    bool affordsPacket(Client& client) const;

    /// Takes the call's bytes from the client's allowance, which grows back with time; false when they are more.
    bool affords(Client& client, std::size_t callBytes) const;

    bool greet(ClientID from, const engine::wire::Hello& hello);

    // Each returns false when the connection must end.
    bool handle(Client&, engine::wire::Goodbye&) { return false; }
    bool handle(Client&, engine::wire::Hello&) { return false; }
    bool handle(Client& client, engine::wire::CreateRoom& request);
    bool handle(Client& client, engine::wire::JoinRoom& request);
    bool handle(Client& client, engine::wire::JoinRandomRoom& request);
    bool handle(Client& client, engine::wire::SetProperties& request);
    bool handle(Client& client, engine::wire::Call& call);

    /// Refuses when `room` is null.
    void answerRoomRequest(Client& client, Room* room, const std::string& nickName);
    void tidy(Lobby& lobby);
    void send(ClientID to, const engine::wire::RelayMessage& message);
    void broadcast(const Room& room, const engine::wire::RelayMessage& message, const Client* except = nullptr);

    Outbox& outbox_;
    std::map<LobbyKey, Lobby> lobbies_;
    std::unordered_map<ClientID, Client> clients_;
    Millis now_ = 0;
    Millis nextTidyTime_ = 0;
};

}  // namespace server
