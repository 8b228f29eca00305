#pragma once

#include <deque>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/network/wire/transport.h"
#include "server/relay/relay.h"

namespace server {

/// A relay on a UDP port, served by a thread of its own from construction to destruction. One address holds at most a
/// few of its connections, and a connection that stays silent for `kSilenceLimitMs`, or leaves far too much of what
/// it is sent untaken, ends.
class RelayHost : private Outbox {
public:
    /// Port 0 takes any free port. Throws `ListenError` when the port cannot be had.
    RelayHost(const std::string& listenAddress, int port);

    int port() const { return host_->address.port; }

private:
    void serve(std::stop_token stop);
    void dispatch(const ENetEvent& event);
    void dropSilentPeers();
    void dropLaggingPeers();
    void send(ClientID client, std::string_view packet) override;
    void expel(ClientID client) override;
    bool isTakingRoomList(ClientID client) const override;

    /// What waits for one client: the packets that ENet holds until the client acknowledges them, and behind those,
    /// once ENet holds its share, the packets that wait here in their order. ENet looks through everything that it
    /// holds for a peer each time it sends, so its share is kept to what it can have on the way at once.
    struct Backlog {
        std::deque<std::string> waiting;
        std::size_t packetsInEnet = 0;
        std::size_t bytesInEnet = 0;
        std::size_t waitingBytes = 0;
    };

    void handOver(ClientID client, std::string_view packet);
    void handOverWaiting();
    void forgetWaiting(ClientID client);

    /// One for every slot, made once and never resized: each packet handed to ENet keeps its backlog's address. Before
    /// the host, which lets the last packets go as it closes.
    std::vector<Backlog> backlogs_;
    std::vector<ClientID> withWaiting_;
    engine::wire::Host host_;
    Relay relay_{*this};
    std::jthread thread_;
};

}  // namespace server
