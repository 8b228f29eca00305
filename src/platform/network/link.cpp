/*
 * Carries packets to one address without making its owner wait. The constructor gives the name
 * look-up to a thread of its own, and poll() drives the rest: it goes through dial() until the
 * address is known and a connection request is out, then services ENet and reports one event per
 * call. The owner has to keep polling, both to get packets and to keep the connection going. The
 * destructor passes an open host to a last thread, so that the goodbye can still get through.
 */
#include "platform/network/link.h"

#include <charconv>
#include <thread>

#include "platform/network/wire/messages.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr auto kAnswerTimeout = 6s;
constexpr auto kLingerTime = 3s;
constexpr enet_uint32 kLingerWaitMs = 20;

// Splits at the last colon and wants nothing but a port after it: "host:80x" is turned down for
// its tail, and "host:70000" because from_chars fails on what the 16-bit port cannot hold.
std::optional<ENetAddress> resolve(const std::string& address) {
    const std::size_t colon = address.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    ENetAddress resolved{};
    const char* end = address.data() + address.size();
    const auto port = std::from_chars(address.data() + colon + 1, end, resolved.port);
    if (port.ec != std::errc() || port.ptr != end) return std::nullopt;
    if (enet_address_set_host(&resolved, address.substr(0, colon).c_str()) != 0) return std::nullopt;
    return resolved;
}

/// Repeats whatever the network lost of the last packets, until the relay hangs up.
void linger(wire::Host host) {
    const auto deadline = std::chrono::steady_clock::now() + kLingerTime;
    ENetEvent event{};
    while (event.type != ENET_EVENT_TYPE_DISCONNECT && std::chrono::steady_clock::now() < deadline) {
        if (enet_host_service(host.get(), &event, kLingerWaitMs) < 0) return;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }
}

}  // namespace

Link::Link(const std::string& address) {
    // A name server may take seconds and cannot be interrupted, so nobody ever waits for this thread.
    std::packaged_task<std::optional<ENetAddress>()> task([address] { return resolve(address); });
    lookUp_ = task.get_future();
    std::thread(std::move(task)).detach();
}

Link::~Link() {
    if (!isOpen_) return;
    send(wire::encodeForRelay(wire::Goodbye{}));
    enet_host_flush(host_.get());
    // The thread becomes the host's sole owner and destroys it when linger() returns; peer_
    // belongs to that host.
    std::thread(linger, std::move(host_)).detach();
}

Link::Signal Link::dial() {
    if (!lookUp_.valid() || lookUp_.wait_for(0s) != std::future_status::ready) return Signal::Nothing;
    // get() empties the future, so after a bad address later calls stop at the valid() test and
    // report Nothing.
    const std::optional<ENetAddress> address = lookUp_.get();
    if (!address) return Signal::BadAddress;
    host_ = wire::openHost(nullptr, 1);
    if (host_) peer_ = enet_host_connect(host_.get(), &*address, 1, 0);
    if (!peer_) return Signal::NoAnswer;
    enet_host_flush(host_.get());
    answerDeadline_ = std::chrono::steady_clock::now() + kAnswerTimeout;
    return Signal::Nothing;
}

Link::Signal Link::poll(std::string& packet) {
    if (!peer_) return dial();
    // A failed send (no route for the moment) is not fatal: ENet repeats it until the silence limit.
    ENetEvent event{};
    if (isOpen_) wire::keepResendsClose(peer_);
    enet_host_service(host_.get(), &event, 0);
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: isOpen_ = true; wire::tunePeer(peer_); return Signal::Opened;
        // The same event ends an open connection or a mere attempt. The old isOpen_ tells which,
        // and clearing it keeps the destructor from sending a goodbye.
        case ENET_EVENT_TYPE_DISCONNECT: return std::exchange(isOpen_, false) ? Signal::Closed : Signal::NoAnswer;
        case ENET_EVENT_TYPE_RECEIVE:
            packet = wire::bytesOf(event.packet);
            enet_packet_destroy(event.packet);
            return Signal::Packet;
        case ENET_EVENT_TYPE_NONE: break;
    }
    return !isOpen_ && std::chrono::steady_clock::now() > answerDeadline_ ? Signal::NoAnswer : Signal::Nothing;
}

void Link::send(std::string_view packet) {
    if (isOpen_) wire::send(peer_, packet);
}

}  // namespace engine
