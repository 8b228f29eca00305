/*
 * Defines the layout of every message through one field list per structure, which Writer and
 * Reader both run. The order of the arguments is the order on the wire, so swapping two of them
 * breaks the exchange with a program built before the change. Encoding a message writes its
 * variant index as one byte and then its fields; decoding picks the type by that byte and gives
 * nothing unless the packet is used up exactly.
 */
#include "platform/network/wire/messages.h"

// The field lists are one line each, so that they read as the table they are.
// clang-format off
namespace engine::wire {

void fields(auto& io, LobbyTicket& v) { io(v.region, v.gameVersion, v.userID); }
void fields(auto& io, NetPlayer& v) { io(v.actorNumber, v.nickName); }
// The limit works differently each way: a writer leaves out entries past the sixteenth, while a
// reader rejects the whole packet.
void fields(auto& io, RoomProperties& v) { io.list(v.entries, kMaxProperties); }
void fields(auto& io, RoomInfo& v) { io(v.name, v.playerCount, v.properties); }
void fields(auto& io, RoomOptions& v) {
    io(v.isOpen, v.isVisible, v.maxPlayers, v.playerTtlMs, v.emptyRoomTtlMs, v.properties);
    io.list(v.listedKeys, kMaxProperties);
}

void fields(auto& io, Hello& v) { io(v.protocol, v.ticket); }
void fields(auto& io, CreateRoom& v) { io(v.name, v.nickName, v.options); }
void fields(auto& io, JoinRoom& v) { io(v.name, v.nickName); }
void fields(auto& io, JoinRandomRoom& v) { io(v.nickName); }
void fields(auto& io, SetProperties& v) { io(v.properties); }
void fields(auto& io, Call& v) { io(v.payload); }
// Without fields, the packet is the type byte alone, here 6.
void fields(auto&, Goodbye&) {}

void fields(auto&, Welcome&) {}
void fields(auto& io, RoomList& v) { io.list(v.rooms, kMaxListedRooms); }
void fields(auto& io, Joined& v) {
    io(v.actorNumber, v.master);
    io.list(v.players, kMaxRoomSize);
    io(v.properties);
}
void fields(auto&, Refused&) {}
void fields(auto& io, PlayerJoined& v) { io(v.player); }
void fields(auto& io, PlayerLeft& v) { io(v.actorNumber, v.master); }
void fields(auto& io, RelayedCall& v) { io(v.sender, v.payload); }
// clang-format on

std::string encodeForRelay(const ClientMessage& message) {
    return write(message);
}

std::string encodeForClient(const RelayMessage& message) {
    return write(message);
}

std::optional<ClientMessage> decodeFromClient(std::string_view packet) {
    if (packet.size() > kMaxClientPacket) return std::nullopt;
    return read<ClientMessage>(packet);
}

std::optional<RelayMessage> decodeFromRelay(std::string_view packet) {
    return read<RelayMessage>(packet);
}

}  // namespace engine::wire
