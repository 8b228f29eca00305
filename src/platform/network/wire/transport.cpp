#include "platform/network/wire/transport.h"

#include <enet/time.h>

#include <algorithm>
#include <optional>

namespace engine::wire {
namespace {

/// Below this a resend would come before the acknowledgement of a packet that merely took its time.
constexpr enet_uint32 kShortestResendMs = 100;

template <typename Visit>
void forEachCommand(ENetList& commands, Visit visit) {
    for (ENetListIterator node = enet_list_begin(&commands); node != enet_list_end(&commands);
         node = enet_list_next(node))
        visit(*reinterpret_cast<ENetOutgoingCommand*>(node));
}

}  // namespace

Host openHost(const ENetAddress* address, std::size_t peerCount) {
    static const bool isReady = enet_initialize() == 0;
    return Host(isReady ? enet_host_create(address, peerCount, 1, 0, 0) : nullptr);
}

void tunePeer(ENetPeer* peer) {
    enet_peer_timeout(peer, 0, kSilenceLimitMs, kSilenceLimitMs);
    // ENet would narrow its window whenever the round trip wavers, and a fight's calls would queue up behind it.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
}

// ENet doubles the wait before each resend of a lost packet, and on the one ordered channel everything behind that
// packet waits with it. Lost six or seven times in a row, as happens now and then when a fifth of all packets go
// missing, a packet is next tried many seconds later: the others see a death that long after it happened, and once a
// single wait reaches the silence limit ENet ends the connection although both ends kept talking. Resends stay a
// couple of round trips apart instead, so a lost packet costs a fraction of a second, and the silence limit counts from
// the last acknowledgement of anything, which only real silence lets run out.
void keepResendsClose(ENetPeer* peer) {
    const enet_uint32 longest = std::max(kShortestResendMs, 2 * peer->roundTripTime);
    const auto hold = [&](ENetOutgoingCommand& command) {
        command.roundTripTimeout = std::min(command.roundTripTimeout, longest);
    };
    // Those waiting to be sent again were lost already, and carry their doubled wait.
    forEachCommand(peer->outgoingCommands, hold);
    std::optional<enet_uint32> due;
    forEachCommand(peer->sentReliableCommands, [&](ENetOutgoingCommand& command) {
        hold(command);
        const enet_uint32 resend = command.sentTime + command.roundTripTimeout;
        if (!due || ENET_TIME_LESS(resend, *due)) due = resend;
    });
    // ENet looks at its sent packets again only at the time it noted for them to fall due.
    if (due && ENET_TIME_LESS(*due, peer->nextTimeout)) peer->nextTimeout = *due;
}

void send(ENetPeer* peer, std::string_view packet) {
    ENetPacket* copy = enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE);
    if (copy && enet_peer_send(peer, 0, copy) != 0) enet_packet_destroy(copy);
}

std::string_view bytesOf(const ENetPacket* packet) {
    return {reinterpret_cast<const char*>(packet->data), packet->dataLength};
}

}  // namespace engine::wire
