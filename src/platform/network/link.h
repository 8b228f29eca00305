#pragma once

#include <chrono>
#include <future>
#include <optional>
#include <string>

#include "platform/network/wire/transport.h"

namespace engine {

/// A pipe for packets to one address, from the name look-up to the goodbye that its destructor sends.
class Link {
public:
    enum class Signal { Nothing, Opened, Packet, BadAddress, NoAnswer, Closed };

    explicit Link(const std::string& address);
    ~Link();

    /// The next thing that happened; with `Packet`, its bytes are put in `packet`.
    Signal poll(std::string& packet);
    void send(std::string_view packet);

private:
    Signal dial();

    std::future<std::optional<ENetAddress>> lookUp_;
    wire::Host host_;
    ENetPeer* peer_ = nullptr;
    bool isOpen_ = false;
    std::chrono::steady_clock::time_point answerDeadline_;
};

}  // namespace engine
