#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace server {

/// What the clients of the service may hold, so that slow or idle ones cannot keep the others waiting.
struct ConnectionLimits {
    std::size_t perAddress = 8;
    std::size_t total = 512;
    /// A connection ends when a read or a write waits this long.
    std::chrono::milliseconds ioTimeout{5000};
    /// ... and when its request and reply have taken this long in all.
    std::chrono::milliseconds lifetime{10'000};
    /// ... and when it has sent this much: the largest form, with room for its headers.
    std::size_t maxReadBytes = 96 * 1024;
};

/// An HTTP server, or an HTTPS one when given a certificate and key, that serves each connection on a thread of its own
/// within `limits`, one request to a connection. A connection over a limit is closed unanswered.
std::unique_ptr<httplib::Server> makeGuardedServer(const ConnectionLimits& limits, const std::string& certificate,
                                                   const std::string& key);

}  // namespace server
