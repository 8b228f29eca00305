// 1,000 clients in 250 rooms, each calling its room 20 times a second, through a relay on one thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "server/relay/relay_host.h"

namespace {

namespace wire = engine::wire;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 1000;
constexpr int kRoomSize = 4;
constexpr auto kCallInterval = 50ms;
constexpr auto kRunTime = 5s;
constexpr auto kPatience = 10s;
// About what a fighter's action takes.
constexpr std::size_t kPayloadBytes = 120;
// Each client is a connection of its own, but they share sockets so that one thread can drive them all. Each socket
// has a loopback address of its own, as the relay takes only a few connections from one address.
constexpr int kClientsPerSocket = 8;

class Crowd {
public:
    explicit Crowd(int port) {
        ENetAddress address{.port = static_cast<enet_uint16>(port)};
        enet_address_set_host_ip(&address, "127.0.0.1");
        for (int i = 0; i < kClients; ++i) {
            if (i % kClientsPerSocket == 0) {
                ENetAddress own{};
                enet_address_set_host_ip(&own, ("127.0.1." + std::to_string(hosts_.size() + 1)).c_str());
                hosts_.push_back(wire::openHost(&own, kClientsPerSocket));
            }
            peers_.push_back(enet_host_connect(hosts_.back().get(), &address, 1, 0));
        }
    }

    /// Room by room, so that the lobby never holds a crowd that must be sent every new list.
    bool fillRooms() {
        if (!pumpUntil([&] { return connected_ == kClients; })) return false;
        for (int i = 0; i < kClients; ++i) {
            const std::string room = std::to_string(i / kRoomSize);
            say(i, wire::Hello{.ticket = {"us", "1.0", std::to_string(i)}});
            say(i, i % kRoomSize == 0 ? wire::ClientMessage(wire::CreateRoom{room}) : wire::JoinRoom{room});
            if (!pumpUntil([&] { return joined_ > i; })) return false;
        }
        return true;
    }

    /// The clients take turns, evenly spread over the interval. Returns how many deliveries are owed.
    std::size_t talk() {
        const auto start = Clock::now();
        const std::size_t calls = kRunTime / kCallInterval * kClients;
        std::size_t sent = 0;
        while (sent < calls) {
            const std::size_t due = std::min<std::size_t>(calls, (Clock::now() - start) * kClients / kCallInterval);
            for (; sent < due; ++sent) call(sent % kClients);
            pump();
        }
        const std::size_t owed = calls * (kRoomSize - 1);
        pumpUntil([&] { return latenciesMs.size() == owed; });
        return owed;
    }

    std::vector<double> latenciesMs;

private:
    void say(int client, const wire::ClientMessage& message) {
        wire::send(peers_[client], wire::encodeForRelay(message));
    }

    void call(int client) {
        std::string payload(kPayloadBytes, '\0');
        const Clock::rep now = Clock::now().time_since_epoch().count();
        std::memcpy(payload.data(), &now, sizeof now);
        say(client, wire::Call{{payload}});
    }

    void receive(std::string_view packet) {
        const wire::RelayMessage message = wire::decodeFromRelay(packet).value();
        joined_ += std::holds_alternative<wire::Joined>(message);
        if (const auto* call = std::get_if<wire::RelayedCall>(&message)) {
            Clock::rep sentAt = 0;
            std::memcpy(&sentAt, call->payload.bytes.data(), sizeof sentAt);
            latenciesMs.push_back((Clock::now().time_since_epoch() - Clock::duration(sentAt)) / 1.0ms);
        }
    }

    void pump() {
        for (const wire::Host& host : hosts_) {
            for (ENetEvent event; enet_host_service(host.get(), &event, 0) > 0;) {
                connected_ += event.type == ENET_EVENT_TYPE_CONNECT;
                if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
                receive(wire::bytesOf(event.packet));
                enet_packet_destroy(event.packet);
            }
        }
    }

    bool pumpUntil(auto done) {
        const auto deadline = Clock::now() + kPatience;
        while (!done() && Clock::now() < deadline) pump();
        return done();
    }

    std::vector<wire::Host> hosts_;
    std::vector<ENetPeer*> peers_;
    int connected_ = 0;
    int joined_ = 0;
};

void Relay(benchmark::State& state) {
    const server::RelayHost relay("127.0.0.1", 0);
    Crowd crowd(relay.port());
    if (!crowd.fillRooms()) return state.SkipWithError("the rooms did not fill");

    std::size_t owed = 0;
    for (auto _ : state) owed += crowd.talk();

    std::vector<double>& latencies = crowd.latenciesMs;
    if (latencies.empty()) return state.SkipWithError("no call arrived");
    std::ranges::sort(latencies);
    state.counters["delivered"] = latencies.size();
    state.counters["lost"] = owed - latencies.size();
    state.counters["p50_ms"] = latencies[latencies.size() / 2];
    state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
}

BENCHMARK(Relay)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
