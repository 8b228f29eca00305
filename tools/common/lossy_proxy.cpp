#include "tools/common/lossy_proxy.h"

#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

class Socket {
public:
    Socket() : descriptor_(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
        sockaddr_in address = loopback(0);
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(descriptor_, generic, size) != 0 || getsockname(descriptor_, generic, &size) != 0) {
            throw std::runtime_error("cannot open a UDP port on loopback");
        }
        port = ntohs(address.sin_port);
    }
    Socket(const Socket&) = delete;
    ~Socket() { close(descriptor_); }

    /// The sender's port, or 0 when nothing waits.
    int receive(std::string& bytes) const {
        char buffer[4096];
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const auto count = recvfrom(descriptor_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (count < 0) return 0;
        bytes.assign(buffer, count);
        return ntohs(from.sin_port);
    }

    void send(int toPort, const std::string& bytes) const {
        const sockaddr_in to = loopback(toPort);
        sendto(descriptor_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

    int port = 0;

private:
    int descriptor_;
};

struct Datagram {
    Clock::time_point due;
    const Socket* via;
    int toPort;
    std::string bytes;
};

void forward(std::stop_token stop, std::unique_ptr<Socket> front, int targetPort, int delayMs, double loss,
             const LossyProxy::Snag& snag, std::atomic<int>& snagsLeft) {
    // One socket for each client, so that the target can tell them apart.
    std::map<int, Socket> backs;
    std::deque<Datagram> inFlight;
    std::mt19937 random;
    std::string bytes;
    const auto isSnagged = [&](bool isOnWayBack) {
        if (snagsLeft <= 0 || isOnWayBack != snag.isOnWayBack || bytes.find(snag.bytes) == std::string::npos)
            return false;
        --snagsLeft;
        return true;
    };
    const auto carry = [&](const Socket& via, int toPort, bool isOnWayBack) {
        if (isSnagged(isOnWayBack) || std::bernoulli_distribution(loss)(random)) return;
        inFlight.push_back({Clock::now() + std::chrono::milliseconds(delayMs), &via, toPort, bytes});
    };
    while (!stop.stop_requested()) {
        while (const int client = front->receive(bytes)) carry(backs[client], targetPort, false);
        for (const auto& [client, back] : backs) {
            while (back.receive(bytes)) carry(*front, client, true);
        }
        for (; !inFlight.empty() && inFlight.front().due <= Clock::now(); inFlight.pop_front()) {
            inFlight.front().via->send(inFlight.front().toPort, inFlight.front().bytes);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

LossyProxy::LossyProxy(int targetPort, int delayMs, double loss) : LossyProxy(targetPort, delayMs, loss, Snag{}) {}

LossyProxy::LossyProxy(int targetPort, int delayMs, double loss, Snag snag) : snagsLeft_(snag.times) {
    auto front = std::make_unique<Socket>();
    port_ = front->port;
    thread_ = std::jthread(forward, std::move(front), targetPort, delayMs, loss, std::move(snag), std::ref(snagsLeft_));
}
