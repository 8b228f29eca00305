/*
 * Turns each incoming packet into changes of lobbies and rooms and into packets for the outbox. A
 * first packet must be a greeting, which ties the client to a lobby; later ones go to the handler
 * for their type, whose false result ends the connection. Clients hold plain pointers to their
 * lobby and room, so neither may be erased while a client refers to it. Handlers only mark a
 * lobby's list as changed, and the periodic tidying sends it. Nothing here locks, so calls must
 * not overlap, and time stands still between calls to `advanceTo`.
 */
#include "server/relay/relay.h"

#include <algorithm>

namespace server {
namespace {

namespace wire = engine::wire;

// Also the fastest rate at which a lobby's visitors get a new list, however busy its rooms are.
constexpr Millis kTidyIntervalMs = 100;

// The pointer may be kept in a client, because a list never moves its rooms when others are added
// or erased.
Room* findRoom(std::list<Room>& rooms, auto matches) {
    const auto found = std::ranges::find_if(rooms, matches);
    return found == rooms.end() ? nullptr : &*found;
}

Room* roomNamed(std::list<Room>& rooms, const std::string& name) {
    return findRoom(rooms, [&](const Room& room) { return room.name() == name; });
}

/// The oldest visible rooms, as many as the list's limits of rooms and bytes allow.
std::string encodeRoomList(const std::list<Room>& rooms) {
    // A type byte and a two-byte count come before the rooms.
    constexpr std::size_t kListHeadBytes = 3;
    wire::RoomList list;
    std::size_t bytes = kListHeadBytes;
    for (const Room& room : rooms) {
        if (!room.isVisible()) continue;
        engine::RoomInfo listing = room.listing();
        // A room's cost is measured by encoding it in a list of its own and taking off the head:
        // if that list has 43 bytes, the room adds 40, and the total goes from 3 to 43.
        bytes += wire::encodeForClient(wire::RoomList{{listing}}).size() - kListHeadBytes;
        // The first room that does not fit ends the list, even if a smaller one behind it would.
        if (bytes > kMaxRoomListBytes || list.rooms.size() == wire::kMaxListedRooms) break;
        list.rooms.push_back(std::move(listing));
    }
    return wire::encodeForClient(std::move(list));
}

}  // namespace

void Relay::receive(ClientID from, std::string_view packet) {
    std::optional<wire::ClientMessage> message = wire::decodeFromClient(packet);
    bool isAccepted = false;
    if (message) {
        if (const auto known = clients_.find(from); known != clients_.end()) {
            // The allowance is charged before the handler runs, so a packet whose call is then
            // dropped still counts.
            isAccepted = affordsPacket(known->second) &&
                         std::visit([&](auto& body) { return handle(known->second, body); }, *message);
        } else if (const auto* hello = std::get_if<wire::Hello>(&*message)) {
            isAccepted = greet(from, *hello);
        }
    }
    if (isAccepted) return;
    // The relay forgets the client first, as `expel` expects. For a sender that never greeted,
    // this does nothing.
    disconnect(from);
    outbox_.expel(from);
}

void Relay::disconnect(ClientID id) {
    // Extracting keeps the client's data readable below while its id is already gone from the map,
    // so a second disconnect finds nothing.
    const auto entry = clients_.extract(id);
    if (!entry) return;
    const Client& client = entry.mapped();
    client.lobby->visitors.erase(id);
    client.lobby->owedList.erase(id);
    if (!client.room) return;
    // Removal comes before the broadcast, so that the leaver is not among the receivers and
    // `master()` already names the successor.
    client.room->remove(id, now_);
    client.lobby->hasListChanged = true;
    broadcast(*client.room, wire::PlayerLeft{client.actorNumber, client.room->master()});
}

void Relay::advanceTo(Millis now) {
    now_ = now;
    // After a tidy at 1000 ms the next is due at 1100, so a call at 1099 only sets the time.
    if (now < nextTidyTime_) return;
    nextTidyTime_ = now + kTidyIntervalMs;
    for (auto& [key, lobby] : lobbies_) tidy(lobby);
    // A client in a lobby is either a visitor or a member of one of its rooms, so a lobby with
    // neither has no pointers left to it.
    std::erase_if(lobbies_,
                  [](const auto& entry) { return entry.second.rooms.empty() && entry.second.visitors.empty(); });
}

void Relay::tidy(Lobby& lobby) {
    for (Room& room : lobby.rooms) lobby.hasListChanged |= room.releasePlaces(now_);
    // Only rooms without members expire, so no client's room pointer is left dangling.
    lobby.hasListChanged |= lobby.rooms.remove_if([this](const Room& room) { return room.hasExpired(now_); }) > 0;
    // The flag is cleared even when nobody is waiting: a later visitor gets a fresh list on
    // greeting.
    if (std::exchange(lobby.hasListChanged, false) && !lobby.visitors.empty()) {
        lobby.list = encodeRoomList(lobby.rooms);
        lobby.owedList = lobby.visitors;
    }
    std::erase_if(lobby.owedList, [&](ClientID visitor) {
        if (outbox_.isTakingRoomList(visitor)) return false;
        outbox_.send(visitor, lobby.list);
        return true;
    });
}

bool Relay::greet(ClientID from, const wire::Hello& hello) {
    if (hello.protocol != wire::kProtocolVersion) return false;
    // The first client of a region and game version creates their lobby; a wrong protocol has been
    // turned away before that.
    Lobby& lobby = lobbies_[{hello.ticket.region, hello.ticket.gameVersion}];
    lobby.visitors.insert(from);
    clients_.emplace(
        from,
        Client{.id = from, .userID = hello.ticket.userID, .lobby = &lobby, .allowanceTime = now_, .packetTime = now_});
    send(from, wire::Welcome{});
    outbox_.send(from, encodeRoomList(lobby.rooms));
    return true;
}

bool Relay::handle(Client& client, wire::CreateRoom& request) {
    if (client.room) return false;
    std::list<Room>& rooms = client.lobby->rooms;
    // A name that is taken or over 64 bytes gets a refusal, and the client may try again on the
    // same connection.
    const bool isFree = request.name.size() <= kMaxListedText && !roomNamed(rooms, request.name);
    Room* room = isFree ? &rooms.emplace_back(request.name, request.options) : nullptr;
    answerRoomRequest(client, room, request.nickName);
    return true;
}

bool Relay::handle(Client& client, wire::JoinRoom& request) {
    if (client.room) return false;
    Room* room = roomNamed(client.lobby->rooms, request.name);
    answerRoomRequest(client, room && room->admits(client.userID) ? room : nullptr, request.nickName);
    return true;
}

bool Relay::handle(Client& client, wire::JoinRandomRoom& request) {
    if (client.room) return false;
    const auto isJoinable = [&](const Room& room) { return room.isVisible() && room.admits(client.userID); };
    // Takes the first match, which is the oldest visible room that admits the player, so rooms
    // fill up in order of age.
    answerRoomRequest(client, findRoom(client.lobby->rooms, isJoinable), request.nickName);
    return true;
}

bool Relay::handle(Client& client, wire::SetProperties& request) {
    if (!client.room) return false;
    // A change from anyone but the master is ignored, at no cost to the connection.
    if (client.actorNumber != client.room->master()) return true;
    // Sent on to every player as a call is, so it takes from the same allowance.
    if (!affords(client, wire::encodeForClient(request).size())) return true;
    client.room->setProperties(request.properties);
    client.lobby->hasListChanged = true;
    // The master receives its own change back too, as no client is excepted.
    broadcast(*client.room, request);
    return true;
}

bool Relay::affords(Client& client, std::size_t callBytes) const {
    const auto elapsedMs = static_cast<std::size_t>(std::max<Millis>(0, now_ - client.allowanceTime));
    // Half a second regains 500 * 32768 / 1000 = 16384 bytes, and the cap keeps a long silence
    // from saving up more than 64 KiB.
    const std::size_t regained = elapsedMs * kCallBytesPerSecond / 1000;
    client.allowanceTime = now_;
    client.callAllowance = std::min(kCallBurstBytes, client.callAllowance + regained);
    // A call that is too large takes nothing, so a smaller one right after it may still pass.
    if (callBytes > client.callAllowance) return false;
    client.callAllowance -= callBytes;
    return true;
}

bool Relay::affordsPacket(Client& client) const {
    const Millis elapsedMs = std::max<Millis>(0, now_ - client.packetTime);
    client.packetTime = now_;
    // Counting in thousandths keeps this exact: one millisecond regains 1 * 2000, which is two
    // packets at 1000 each.
    client.packetAllowance = std::min(kPacketBurst * 1000, client.packetAllowance + elapsedMs * kPacketsPerSecond);
    if (client.packetAllowance < 1000) return false;
    client.packetAllowance -= 1000;
    return true;
}

bool Relay::handle(Client& client, wire::Call& call) {
    if (!client.room) return false;
    if (!affords(client, call.payload.bytes.size())) return true;
    // The size was charged above, before the payload is moved out. The sender does not get its own
    // call back.
    broadcast(*client.room, wire::RelayedCall{client.actorNumber, std::move(call.payload)}, &client);
    return true;
}

void Relay::answerRoomRequest(Client& client, Room* room, const std::string& nickName) {
    if (!room) return send(client.id, wire::Refused{});
    const engine::NetPlayer player = room->add(client.id, client.userID, nickName);
    client.room = room;
    client.actorNumber = player.actorNumber;
    // From here on the client gets no more room lists, including one it was still owed.
    client.lobby->visitors.erase(client.id);
    client.lobby->owedList.erase(client.id);
    client.lobby->hasListChanged = true;

    wire::Joined joined{player.actorNumber, room->master(), {}, room->properties()};
    // The newcomer was added above, so its own entry is in the list it receives; the others learn
    // of it from the broadcast.
    for (const Room::Member& member : room->members()) joined.players.push_back(member.player);
    send(client.id, std::move(joined));
    broadcast(*room, wire::PlayerJoined{player}, &client);
}

void Relay::send(ClientID to, const wire::RelayMessage& message) {
    outbox_.send(to, wire::encodeForClient(message));
}

void Relay::broadcast(const Room& room, const wire::RelayMessage& message, const Client* except) {
    // Encoded once, however many members receive it.
    const std::string packet = wire::encodeForClient(message);
    for (const Room::Member& member : room.members()) {
        if (!except || member.client != except->id) outbox_.send(member.client, packet);
    }
}

}  // namespace server
