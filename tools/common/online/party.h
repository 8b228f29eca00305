#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

#include "tools/common/lossy_proxy.h"
#include "tools/common/online/child_process.h"
#include "tools/common/online/sight.h"
#include "tools/common/temp_folder.h"

struct PartyOptions {
    int clients = 2;
    /// The fastest that the games may run, as a multiple of real time.
    double speed = 8;
    /// Between each client and the relay, in each direction.
    int delayMs = 0;
    double loss = 0;
    unsigned seed = 1;
    bool canShoot = false;
};

/// One player's game process.
struct Client {
    std::string name;
    std::vector<std::string> arguments;
    /// Empty once it has been killed.
    std::optional<ChildProcess> process;
    Sight sight;
    /// Goes out with the next beat.
    std::string order;
};

/// A server process and game processes on loopback. The games advance beat by beat, none before all have finished the
/// last, so they keep one pace however busy the machine is. Whatever goes wrong throws std::runtime_error.
class Party {
public:
    /// Every client is at the title afterwards.
    explicit Party(const PartyOptions& options);

    void beat();
    void run(int frames);
    /// Beats until the condition holds.
    void await(const std::string& what, const std::function<bool()>& condition, int maxFrames = 3600);
    /// The same for a condition that every running client must meet at once.
    void awaitAll(const std::string& what, const std::function<bool(const Sight&)>& condition, int maxFrames = 3600);
    /// Beats until the client has carried the order out (see puppet.h), and returns its answer.
    std::string tell(Client& client, const std::string& order);
    void tellAll(const std::string& order);

    std::vector<Client*> running();
    /// Kills the game if it is running, and starts it again on its profile.
    void relaunch(Client& client);
    /// Kills the server if it is running, and starts it again on its data and ports.
    void restartServer();
    void killServer() { server_.reset(); }
    /// Not through the lossy proxy.
    int relayPort() const { return relayPort_; }

private:
    void keepPace();
    std::string writeSettings() const;

    TempFolder folder_;
    std::optional<ChildProcess> server_;
    int relayPort_ = 0, httpPort_ = 0;
    std::optional<LossyProxy> proxy_;
    std::chrono::steady_clock::time_point nextBeat_;

public:
    std::deque<Client> clients;
    double speed;
    int frames = 0;
    /// Called after each beat.
    std::function<void()> watcher;
};
