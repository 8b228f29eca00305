#include "server/relay/relay_host.h"

#include <enet/protocol.h>
#include <enet/time.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <span>

#include "server/listen_error.h"

namespace server {
namespace {

namespace wire = engine::wire;

constexpr std::size_t kMaxClients = 2048;
constexpr enet_uint32 kIdleWaitMs = 10;
constexpr int kSocketBufferBytes = 4 * 1024 * 1024;
// Bounds what one client can make the relay hold. ENet's packet limit also applies to what the relay sends.
constexpr std::size_t kMaxWaitingBytes = 256 * 1024;
constexpr std::size_t kMaxPacketBytes = 1024 * 1024;
static_assert(kMaxRoomListBytes <= kMaxPacketBytes);
// A household or a LAN party behind one router, with room for connections that are still timing out.
constexpr long kMaxSlotsPerAddress = 8;

// What ENet holds for one client at most: a window of packets on the way, as much as it sends before an
// acknowledgement.
constexpr std::size_t kMaxPacketsInEnet = 256;
constexpr std::size_t kMaxBytesInEnet = 64 * 1024;

// What a client may leave untaken of what the relay sends it, nearly all of which is the others' calls and changes of
// the room's properties. A fight sends less than a kilobyte a second, so this is minutes of one, while three others in
// flood may send up to 96 KiB a second between them.
constexpr std::size_t kMaxUntakenBytes = 512 * 1024;
// What holding one packet costs beyond its bytes, as a string in a client's queue or as ENet's packet and command: the
// smallest calls would otherwise let a client leave several times the limit untaken.
constexpr std::size_t kHeldPacketBytes = 64;

/// The byte that a message of this type begins with.
template <class Message>
char typeByte() {
    static const char byte = wire::encodeForClient(Message{})[0];
    return byte;
}

/// The bytes of the messages that begin with `type` and wait to be sent to the client, or to be acknowledged by it.
std::size_t untakenBytes(const ENetPeer& peer, char type) {
    std::size_t bytes = 0;
    for (const ENetList* commands : {&peer.outgoingCommands, &peer.sentReliableCommands}) {
        for (const ENetListNode* node = enet_list_begin(commands); node != enet_list_end(commands);
             node = enet_list_next(node)) {
            const auto& command = *reinterpret_cast<const ENetOutgoingCommand*>(node);
            const ENetPacket* packet = command.packet;
            if (packet && packet->dataLength > 0 && static_cast<char>(packet->data[0]) == type)
                bytes += command.fragmentLength;
        }
    }
    return bytes;
}

Millis clockNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

/// Drops a connection request from an address that already holds its share of the slots, before ENet gives it one:
/// requests that are never completed would otherwise hold their slots until they time out.
int ENET_CALLBACK screenRequests(ENetHost* host, ENetEvent*) {
    if (host->receivedDataLength < sizeof(enet_uint16)) return 0;
    enet_uint16 peerID = 0;
    std::memcpy(&peerID, host->receivedData, sizeof peerID);
    peerID = ENET_NET_TO_HOST_16(peerID) & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    // Only a request to connect is addressed to no peer.
    if (peerID != ENET_PROTOCOL_MAXIMUM_PEER_ID) return 0;
    const std::span<const ENetPeer> peers(host->peers, host->peerCount);
    const long held = std::ranges::count_if(peers, [&](const ENetPeer& peer) {
        return peer.state != ENET_PEER_STATE_DISCONNECTED && peer.address.host == host->receivedAddress.host;
    });
    return held >= kMaxSlotsPerAddress ? 1 : 0;
}

wire::Host listenOn(const std::string& listenAddress, int port) {
    ENetAddress address{.port = static_cast<enet_uint16>(port)};
    if (enet_address_set_host(&address, listenAddress.c_str()) != 0)
        throw ListenError(listenAddress, port, EADDRNOTAVAIL);
    wire::Host host = wire::openHost(&address, kMaxClients);
    if (!host) throw ListenError(listenAddress, port);
    host->maximumPacketSize = kMaxPacketBytes;
    host->maximumWaitingData = kMaxWaitingBytes;
    host->intercept = screenRequests;
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
    return host;
}

}  // namespace

RelayHost::RelayHost(const std::string& listenAddress, int port)
    : backlogs_(kMaxClients),
      host_(listenOn(listenAddress, port)),
      thread_([this](std::stop_token stop) { serve(stop); }) {}

void RelayHost::serve(std::stop_token stop) {
    while (!stop.stop_requested()) {
        // Servicing visits every peer, so it is done once for a whole batch of events.
        ENetEvent event;
        for (ClientID client = 0; client < host_->peerCount; ++client)
            if (host_->peers[client].state == ENET_PEER_STATE_CONNECTED) wire::keepResendsClose(&host_->peers[client]);
        bool hasEvent = enet_host_service(host_.get(), &event, kIdleWaitMs) > 0;
        relay_.advanceTo(clockNow());
        for (; hasEvent; hasEvent = enet_host_check_events(host_.get(), &event) > 0) dispatch(event);
        handOverWaiting();
        dropSilentPeers();
        dropLaggingPeers();
    }
    // A goodbye spares the players the wait for a time-out.
    for (ClientID client = 0; client < host_->peerCount; ++client) expel(client);
}

void RelayHost::dispatch(const ENetEvent& event) {
    const ClientID client = event.peer - host_->peers;
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: wire::tunePeer(event.peer); break;
        case ENET_EVENT_TYPE_DISCONNECT:
            forgetWaiting(client);
            relay_.disconnect(client);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            relay_.receive(client, wire::bytesOf(event.packet));
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_NONE: break;
    }
}

// A client that takes in what it is sent more slowly than it comes, though it keeps answering, would otherwise have the
// relay hold all that it has not taken, without end.
void RelayHost::dropLaggingPeers() {
    for (ClientID client = 0; client < host_->peerCount; ++client) {
        const Backlog& backlog = backlogs_[client];
        const std::size_t held = backlog.bytesInEnet + backlog.waitingBytes +
                                 kHeldPacketBytes * (backlog.packetsInEnet + backlog.waiting.size());
        if (host_->peers[client].state != ENET_PEER_STATE_CONNECTED || held <= kMaxUntakenBytes) continue;
        expel(client);
        relay_.disconnect(client);
    }
}

// ENet looks for a time-out only when a resend falls due, and its resends grow ever further apart: left to itself it
// notices a silent peer five or more seconds late.
void RelayHost::dropSilentPeers() {
    for (ClientID client = 0; client < host_->peerCount; ++client) {
        const ENetPeer& peer = host_->peers[client];
        if (peer.state != ENET_PEER_STATE_CONNECTED) continue;
        if (ENET_TIME_DIFFERENCE(host_->serviceTime, peer.lastReceiveTime) < wire::kSilenceLimitMs) continue;
        expel(client);
        relay_.disconnect(client);
    }
}

void RelayHost::send(ClientID client, std::string_view packet) {
    Backlog& backlog = backlogs_[client];
    const bool hasRoom = backlog.packetsInEnet < kMaxPacketsInEnet && backlog.bytesInEnet < kMaxBytesInEnet;
    if (backlog.waiting.empty() && hasRoom) return handOver(client, packet);
    if (backlog.waiting.empty()) withWaiting_.push_back(client);
    backlog.waiting.emplace_back(packet);
    backlog.waitingBytes += packet.size();
}

void RelayHost::handOver(ClientID client, std::string_view packet) {
    ENetPacket* copy = enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE);
    if (!copy) return;
    Backlog& backlog = backlogs_[client];
    ++backlog.packetsInEnet;
    backlog.bytesInEnet += packet.size();
    copy->userData = &backlog;
    copy->freeCallback = [](ENetPacket* taken) {
        auto& from = *static_cast<Backlog*>(taken->userData);
        --from.packetsInEnet;
        from.bytesInEnet -= taken->dataLength;
    };
    if (enet_peer_send(&host_->peers[client], 0, copy) != 0) enet_packet_destroy(copy);
}

void RelayHost::handOverWaiting() {
    for (const ClientID client : withWaiting_) {
        Backlog& backlog = backlogs_[client];
        while (!backlog.waiting.empty() && backlog.packetsInEnet < kMaxPacketsInEnet &&
               backlog.bytesInEnet < kMaxBytesInEnet) {
            handOver(client, backlog.waiting.front());
            backlog.waitingBytes -= backlog.waiting.front().size();
            backlog.waiting.pop_front();
        }
    }
    std::erase_if(withWaiting_, [&](ClientID client) { return backlogs_[client].waiting.empty(); });
}

void RelayHost::forgetWaiting(ClientID client) {
    Backlog& backlog = backlogs_[client];
    backlog.waiting.clear();
    backlog.waitingBytes = 0;
    // A new connection in the same slot may have packets waiting before the next hand-over, and is listed anew then.
    std::erase(withWaiting_, client);
}

bool RelayHost::isTakingRoomList(ClientID client) const {
    return !backlogs_[client].waiting.empty() || untakenBytes(host_->peers[client], typeByte<wire::RoomList>()) > 0;
}

void RelayHost::expel(ClientID client) {
    enet_peer_disconnect_now(&host_->peers[client], 0);
    forgetWaiting(client);
}

}  // namespace server
