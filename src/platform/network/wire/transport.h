#pragma once

#include <enet/enet.h>

#include <memory>
#include <string_view>

// The ENet set-up that both ends share: one reliable, ordered channel.
namespace engine::wire {

struct HostCloser {
    void operator()(ENetHost* host) const { enet_host_destroy(host); }
};
using Host = std::unique_ptr<ENetHost, HostCloser>;

/// How long the other end may stay silent before it counts as gone: long enough to sit out a slow device loading a
/// stage.
constexpr enet_uint32 kSilenceLimitMs = 8000;

/// Listens at `address`, or only dials out when that is null. Empty when the socket cannot be had.
Host openHost(const ENetAddress* address, std::size_t peerCount);

/// Tunes a connection that has just opened, and sets how long the other end may stay silent.
void tunePeer(ENetPeer* peer);

/// To be called before each service of the host: keeps the resends of a lost packet at most two round trips apart.
void keepResendsClose(ENetPeer* peer);

void send(ENetPeer* peer, std::string_view packet);

/// A packet's bytes, valid until the packet is destroyed.
std::string_view bytesOf(const ENetPacket* packet);

}  // namespace engine::wire
