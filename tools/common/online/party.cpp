#include "tools/common/online/party.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <thread>
#include <utility>

#include "tools/common/online/puppet.h"

namespace {

constexpr const char* kNames[] = {"Ada", "Bo_Bo", "Cy, Jr", "Dámaso"};

void launch(Client& client) {
    client.process.emplace("playtest", client.arguments);
}

void listenTo(Client& client) {
    try {
        client.sight = sightFrom(client.process->readLine());
    } catch (const std::exception& fault) {
        client.process.reset();
        throw std::runtime_error(client.name + ": " + fault.what());
    }
}

}  // namespace

Party::Party(const PartyOptions& options) : speed(options.speed) {
    restartServer();
    if (options.delayMs > 0 || options.loss > 0) proxy_.emplace(relayPort_, options.delayMs, options.loss);
    const std::string settings = writeSettings();
    for (int i = 0; i < options.clients; ++i) {
        Client& client = clients.emplace_back();
        client.name = kNames[i % std::size(kNames)];
        const std::string profile = folder_.path() / fmt::format("profile{}", i);
        const std::string seed = std::to_string(options.seed * 100 + i);
        client.arguments = {"puppet", "--profile", profile, "--settings", settings, "--seed", seed};
        if (options.canShoot) client.arguments.push_back("--offscreen");
        launch(client);
    }
    for (Client& client : clients) listenTo(client);
}

void Party::restartServer() {
    // A port that a killed server let go can be taken before it starts again, by another test's connection above all.
    // So the first ports lie below the range that the system hands out to connections, and a restart waits for them.
    constexpr int kLowestPort = 20'000, kPortsBelowConnections = 12'000, kAttempts = 40;
    constexpr auto kPause = std::chrono::milliseconds(250);
    const bool isFirst = relayPort_ == 0;
    std::mt19937 draw{std::random_device{}()};
    for (int attempt = 1;; ++attempt) {
        if (isFirst) {
            relayPort_ = kLowestPort + static_cast<int>(draw() % kPortsBelowConnections);
            httpPort_ = kLowestPort + static_cast<int>(draw() % kPortsBelowConnections);
        }
        try {
            server_.emplace("brawlvane-server",
                            std::vector<std::string>{"--relay-port", std::to_string(relayPort_), "--http-port",
                                                     std::to_string(httpPort_), "--data", folder_.path() / "server"});
            const std::string greeting = server_->readLine();
            if (std::sscanf(greeting.c_str(), "Listening on %*s relay port %d, http port %d", &relayPort_,
                            &httpPort_) != 2)
                throw std::runtime_error("The server says: " + greeting);
            return;
        } catch (const std::runtime_error&) {
            server_.reset();
            if (attempt == kAttempts) throw;
            if (!isFirst) std::this_thread::sleep_for(kPause);
        }
    }
}

std::string Party::writeSettings() const {
    const std::string path = folder_.path() / "settings.json";
    std::ofstream(path) << fmt::format(
        R"({{"servers": {{"regions": {{"us": "{0}", "asia": "{0}", "jp": "{0}", "eu": "{0}"}}, "transfer": "{1}"}}}})",
        fmt::format("127.0.0.1:{}", proxy_ ? proxy_->port() : relayPort_),
        fmt::format("http://127.0.0.1:{}", httpPort_));
    return path;
}

void Party::relaunch(Client& client) {
    launch(client);
    listenTo(client);
}

std::vector<Client*> Party::running() {
    std::vector<Client*> found;
    for (Client& client : clients)
        if (client.process) found.push_back(&client);
    return found;
}

void Party::keepPace() {
    // Lost time is not made up for: a burst of frames would look to the games like a stalled network.
    std::this_thread::sleep_until(nextBeat_);
    const std::chrono::duration<double> length(kFramesPerBeat * engine::kStepSeconds / speed);
    nextBeat_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(length);
}

void Party::beat() {
    keepPace();
    for (Client* client : running()) client->process->writeLine(std::exchange(client->order, ""));
    for (Client* client : running()) listenTo(*client);
    frames += kFramesPerBeat;
    if (watcher) watcher();
}

void Party::run(int count) {
    for (const int end = frames + count; frames < end;) beat();
}

void Party::await(const std::string& what, const std::function<bool()>& condition, int maxFrames) {
    for (const int end = frames + maxFrames; !condition(); beat()) {
        if (frames >= end) throw std::runtime_error("Waited in vain for " + what);
    }
}

void Party::awaitAll(const std::string& what, const std::function<bool(const Sight&)>& condition, int maxFrames) {
    await(
        what, [&] { return std::ranges::all_of(running(), condition, &Client::sight); }, maxFrames);
}

std::string Party::tell(Client& client, const std::string& order) {
    const int doneBefore = client.sight.ordersDone;
    client.order = order;
    await(client.name + " to " + order, [&] { return client.sight.ordersDone > doneBefore; });
    if (!client.sight.succeeded)
        throw std::runtime_error(fmt::format("{} cannot {} in state {}", client.name, order, client.sight.state));
    return client.sight.answer;
}

void Party::tellAll(const std::string& order) {
    for (Client* client : running()) tell(*client, order);
}
