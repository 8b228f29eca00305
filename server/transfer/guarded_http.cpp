#include "server/transfer/guarded_http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <list>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The library listens with a queue of five, which a burst of connections overflows: the kernel then drops their
// requests, and each costs its client a second or more.
constexpr int kListenQueue = 512;

std::string remoteAddressOf(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return "";
    char text[INET6_ADDRSTRLEN] = "";
    const void* host = address.ss_family == AF_INET6
                           ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr)
                           : &reinterpret_cast<const sockaddr_in&>(address).sin_addr;
    return inet_ntop(address.ss_family, host, text, sizeof text) ? text : "";
}

/// Which connections are held, and by whom. A stop shuts every held socket down, so that its thread ends at once.
class Admissions {
public:
    explicit Admissions(const ConnectionLimits& limits) : limits_(limits) {}

    /// False when the service, or the connection's address, already holds all that it may, or when it is stopping.
    bool admit(int socket, const std::string& address) {
        const std::scoped_lock lock(mutex_);
        const auto count = perAddress_.find(address);
        if (isStopping_ || held_.size() >= limits_.total) return false;
        if (count != perAddress_.end() && count->second >= limits_.perAddress) return false;
        held_.emplace(socket, address);
        ++perAddress_[address];
        return true;
    }

    /// Before the socket is closed, so that a stop never touches a number that has been given to another.
    void release(int socket) {
        const std::scoped_lock lock(mutex_);
        const auto entry = held_.find(socket);
        if (--perAddress_[entry->second] == 0) perAddress_.erase(entry->second);
        held_.erase(entry);
    }

    void stop() {
        const std::scoped_lock lock(mutex_);
        isStopping_ = true;
        for (const auto& [socket, address] : held_) ::shutdown(socket, SHUT_RDWR);
    }

private:
    const ConnectionLimits& limits_;
    std::mutex mutex_;
    std::map<int, std::string> held_;
    std::map<std::string, std::size_t> perAddress_;
    bool isStopping_ = false;
};

/// Each connection at once on a thread of its own, so that one over a limit is closed at once, and the slow ones
/// keep nobody else waiting.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    explicit ThreadPerConnection(Admissions& admissions) : admissions_(admissions) {}

    void enqueue(std::function<void()> task) override {
        workers_.remove_if([](const Worker& worker) { return worker.isDone->load(); });
        auto isDone = std::make_shared<std::atomic<bool>>(false);
        try {
            std::jthread thread([task, isDone] {
                task();
                *isDone = true;
            });
            workers_.push_back({std::move(thread), isDone});
        } catch (const std::system_error&) {
            // Out of threads: this one connection then holds up the others, for its lifetime at most.
            task();
        }
    }

    void shutdown() override {
        admissions_.stop();
        workers_.clear();
    }

private:
    struct Worker {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> isDone;
    };

    Admissions& admissions_;
    std::list<Worker> workers_;
};

/// A connection, plain or TLS, on a socket that never blocks: each wait is bounded by the I/O time-out and by the
/// connection's lifetime, and what it may read is bounded too.
class GuardedStream final : public httplib::Stream {
public:
    GuardedStream(int socket, SSL* tls, const ConnectionLimits& limits)
        : socket_(socket), tls_(tls), limits_(limits), deadline_(Clock::now() + limits.lifetime) {
        fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
    }

    bool handshake() {
        return repeat([&] { return fromTls(SSL_accept(tls_)); }) > 0;
    }

    bool is_readable() const override { return (tls_ && SSL_pending(tls_) > 0) || wait(POLLIN); }
    bool is_writable() const override { return wait(POLLOUT); }

    ssize_t read(char* bytes, std::size_t size) override {
        if (bytesRead_ >= limits_.maxReadBytes) return -1;
        size = std::min({size, limits_.maxReadBytes - bytesRead_, std::size_t{INT_MAX}});
        const ssize_t count = repeat([&] {
            return tls_ ? fromTls(SSL_read(tls_, bytes, static_cast<int>(size)))
                        : fromSocket(recv(socket_, bytes, size, 0), POLLIN);
        });
        if (count > 0) bytesRead_ += count;
        return count;
    }

    ssize_t write(const char* bytes, std::size_t size) override {
        size = std::min(size, std::size_t{INT_MAX});
        return repeat([&] {
            return tls_ ? fromTls(SSL_write(tls_, bytes, static_cast<int>(size)))
                        : fromSocket(send(socket_, bytes, size, MSG_NOSIGNAL), POLLOUT);
        });
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = remoteAddressOf(socket_);
        port = 0;
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }

    socket_t socket() const override { return socket_; }

private:
    /// What one try came to: a count, or the readiness to wait for before the next try.
    struct Outcome {
        ssize_t count;
        short awaited = 0;
    };

    static Outcome fromSocket(ssize_t count, short awaited) {
        if (count >= 0) return {count};
        const bool isBusy = errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        return {-1, isBusy ? awaited : short{0}};
    }

    Outcome fromTls(int count) const {
        if (count > 0) return {count};
        switch (SSL_get_error(tls_, count)) {
            case SSL_ERROR_WANT_READ: return {-1, POLLIN};
            case SSL_ERROR_WANT_WRITE: return {-1, POLLOUT};
            case SSL_ERROR_ZERO_RETURN: return {0};
            default: return {-1};
        }
    }

    ssize_t repeat(auto attempt) const {
        while (true) {
            ERR_clear_error();
            const Outcome outcome = attempt();
            if (!outcome.awaited) return outcome.count;
            if (!wait(outcome.awaited)) return -1;
        }
    }

    bool wait(short events) const {
        const auto left = std::chrono::ceil<milliseconds>(deadline_ - Clock::now());
        const milliseconds timeout = std::min(left, limits_.ioTimeout);
        if (timeout.count() <= 0) return false;
        pollfd entry{.fd = socket_, .events = events};
        return poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
    }

    int socket_;
    SSL* tls_;
    const ConnectionLimits& limits_;
    Clock::time_point deadline_;
    std::size_t bytesRead_ = 0;
};

template <class Base>
class GuardedServer final : public Base {
public:
    template <class... Arguments>
    explicit GuardedServer(const ConnectionLimits& limits, const Arguments&... arguments)
        : Base(arguments...), limits_(limits), admissions_(limits_) {
        // Made as the loop that accepts connections begins, when the socket listens.
        this->new_task_queue = [this] {
            ::listen(this->svr_sock_, kListenQueue);
            return new ThreadPerConnection(admissions_);
        };
    }

private:
    bool process_and_close_socket(socket_t socket) override {
        if (admissions_.admit(socket, remoteAddressOf(socket))) {
            serve(socket);
            admissions_.release(socket);
        }
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        return true;
    }

    void serve(int socket) {
        if constexpr (std::is_same_v<Base, httplib::SSLServer>) {
            const std::unique_ptr<SSL, void (*)(SSL*)> tls(SSL_new(this->ssl_context()), SSL_free);
            if (!tls || SSL_set_fd(tls.get(), socket) != 1) return;
            GuardedStream stream(socket, tls.get(), limits_);
            if (!stream.handshake()) return;
            answer(stream);
            SSL_shutdown(tls.get());
        } else {
            GuardedStream stream(socket, nullptr, limits_);
            answer(stream);
        }
    }

    /// One request to a connection, so that the unread rest of a rejected body is never taken for the next.
    void answer(httplib::Stream& stream) {
        bool isClosed = false;
        this->process_request(stream, true, isClosed, nullptr);
    }

    ConnectionLimits limits_;
    Admissions admissions_;
};

}  // namespace

std::unique_ptr<httplib::Server> makeGuardedServer(const ConnectionLimits& limits, const std::string& certificate,
                                                   const std::string& key) {
    if (certificate.empty()) return std::make_unique<GuardedServer<httplib::Server>>(limits);
    auto secure = std::make_unique<GuardedServer<httplib::SSLServer>>(limits, certificate.c_str(), key.c_str());
    if (!secure->is_valid()) throw std::runtime_error("cannot use the certificate and key");
    return secure;
}

}  // namespace server
