#include "server/relay/relay_host.h"

#include <chrono>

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

Millis clockNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

wire::Host listenOn(const std::string& listenAddress, int port) {
    ENetAddress address{.port = static_cast<enet_uint16>(port)};
    if (enet_address_set_host(&address, listenAddress.c_str()) != 0)
        throw ListenError(listenAddress, port, EADDRNOTAVAIL);
    wire::Host host = wire::openHost(&address, kMaxClients);
    if (!host) throw ListenError(listenAddress, port);
    host->maximumPacketSize = kMaxPacketBytes;
    host->maximumWaitingData = kMaxWaitingBytes;
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
    return host;
}

}  // namespace

RelayHost::RelayHost(const std::string& listenAddress, int port)
    : host_(listenOn(listenAddress, port)), thread_([this](std::stop_token stop) { serve(stop); }) {}

void RelayHost::serve(std::stop_token stop) {
    while (!stop.stop_requested()) {
        // Servicing visits every peer, so it is done once for a whole batch of events.
        ENetEvent event;
        bool hasEvent = enet_host_service(host_.get(), &event, kIdleWaitMs) > 0;
        relay_.advanceTo(clockNow());
        for (; hasEvent; hasEvent = enet_host_check_events(host_.get(), &event) > 0) dispatch(event);
    }
    // A goodbye spares the players the wait for a time-out.
    for (ClientID client = 0; client < host_->peerCount; ++client) expel(client);
}

void RelayHost::dispatch(const ENetEvent& event) {
    const ClientID client = event.peer - host_->peers;
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: wire::tunePeer(event.peer); break;
        case ENET_EVENT_TYPE_DISCONNECT: relay_.disconnect(client); break;
        case ENET_EVENT_TYPE_RECEIVE:
            relay_.receive(client, wire::bytesOf(event.packet));
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_NONE: break;
    }
}

void RelayHost::send(ClientID client, std::string_view packet) {
    wire::send(&host_->peers[client], packet);
}

void RelayHost::expel(ClientID client) {
    enet_peer_disconnect_now(&host_->peers[client], 0);
}

}  // namespace server
