#pragma once

#include "platform/network/wire/bytes.h"
#include "platform/rooms.h"

// What clients and the relay say to each other, one message to a packet. A message's place in its variant is its
// type byte, so new ones go at the end.
namespace engine::wire {

constexpr int kProtocolVersion = 1;
constexpr std::size_t kMaxClientPacket = 32 * 1024;
constexpr std::size_t kMaxProperties = 16;
constexpr std::size_t kMaxListedRooms = 500;
/// The game seats four, and the relay holds every room to that whatever its creator asks.
constexpr int kMaxRoomSize = 4;

struct Hello {
    int protocol = kProtocolVersion;
    LobbyTicket ticket;
};
struct CreateRoom {
    std::string name;
    std::string nickName;
    RoomOptions options;
};
struct JoinRoom {
    std::string name;
    std::string nickName;
};
struct JoinRandomRoom {
    std::string nickName;
};
/// Travels both ways: from the master client, and on to the whole room.
struct SetProperties {
    RoomProperties properties;
};
struct Call {
    Blob payload;
};
/// Ends the connection after all that was sent before it; a bare hang-up may overtake the last calls.
struct Goodbye {};
using ClientMessage = std::variant<Hello, CreateRoom, JoinRoom, JoinRandomRoom, SetProperties, Call, Goodbye>;

struct Welcome {};
struct RoomList {
    std::vector<RoomInfo> rooms;
};
struct Joined {
    int actorNumber = -1;
    int master = -1;
    std::vector<NetPlayer> players;
    RoomProperties properties;
};
/// Answers a request for a room that could not be met.
struct Refused {};
struct PlayerJoined {
    NetPlayer player;
};
struct PlayerLeft {
    int actorNumber = -1;
    int master = -1;
};
struct RelayedCall {
    int sender = -1;
    Blob payload;
};
using RelayMessage =
    std::variant<Welcome, RoomList, Joined, Refused, PlayerJoined, PlayerLeft, SetProperties, RelayedCall>;

std::string encodeForRelay(const ClientMessage& message);
std::string encodeForClient(const RelayMessage& message);
std::optional<ClientMessage> decodeFromClient(std::string_view packet);
std::optional<RelayMessage> decodeFromRelay(std::string_view packet);

}  // namespace engine::wire
