#include "platform/network/wire/transport.h"

namespace engine::wire {
Host openHost(const ENetAddress* address, std::size_t peerCount) {
    static const bool isReady = enet_initialize() == 0;
    return Host(isReady ? enet_host_create(address, peerCount, 1, 0, 0) : nullptr);
}

void tunePeer(ENetPeer* peer) {
    enet_peer_timeout(peer, 0, kSilenceLimitMs, kSilenceLimitMs);
    // ENet would narrow its window whenever the round trip wavers, and a fight's calls would queue up behind it.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
}

void send(ENetPeer* peer, std::string_view packet) {
    ENetPacket* copy = enet_packet_create(packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE);
    if (copy && enet_peer_send(peer, 0, copy) != 0) enet_packet_destroy(copy);
}

std::string_view bytesOf(const ENetPacket* packet) {
    return {reinterpret_cast<const char*>(packet->data), packet->dataLength};
}

}  // namespace engine::wire
