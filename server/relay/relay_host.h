#pragma once

#include <stop_token>
#include <thread>
#include <vector>

#include "platform/network/wire/transport.h"
#include "server/relay/relay.h"

namespace server {

/// A relay on a UDP port, served by a thread of its own from construction to destruction. One address holds at most a
/// few of its connections, and a connection that stays silent for `kSilenceLimitMs`, or leaves far too many of the
/// others' calls untaken, ends.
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

    /// What each client has yet to take of the others' calls: the bytes of those that wait to be sent to it or to be
    /// acknowledged by it, counted up as they are sent and down as ENet lets them go. Before the host, which lets the
    /// last of them go as it closes.
    std::vector<std::size_t> untakenCallBytes_;
    engine::wire::Host host_;
    Relay relay_{*this};
    std::jthread thread_;
};

}  // namespace server
