#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

/// How often one address may ask: `burst` requests at once, then one more each `interval`.
struct Pace {
    int burst = 1;
    std::chrono::milliseconds interval{1000};
};

/// What each address may ask of the record transfer. A code typed wrong a few times, a record saved again and again and
/// moved to a few devices stay well within it; guessing codes, or filling the disk with records, does not.
struct RequestLimits {
    /// Tries of an id and code: a retrieve or an update. Each costs the slow hash of a code.
    Pace codeTries{.burst = 20, .interval = std::chrono::seconds(3)};
    /// New records, each of which stays on disk.
    Pace newRecords{.burst = 10, .interval = std::chrono::seconds(60)};
};

/// The requests of each address, held to a pace. Safe to use from several threads.
class RequestPace {
public:
    using Clock = std::chrono::steady_clock;

    explicit RequestPace(Pace pace) : pace_(pace) {}

    /// Counts a request from the address; when it goes beyond the pace, counts nothing and returns how long the
    /// address must wait for the next.
    std::optional<std::chrono::milliseconds> wait(const std::string& address, Clock::time_point now = Clock::now());

private:
    Pace pace_;
    std::mutex mutex_;
    /// When each address may ask as much as a newcomer may again. One that may is forgotten.
    std::unordered_map<std::string, Clock::time_point> freshAt_;
    std::size_t forgetAt_ = 1024;
};

}  // namespace server
