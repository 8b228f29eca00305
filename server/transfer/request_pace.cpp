#include "server/transfer/request_pace.h"

#include <algorithm>

namespace server {

std::optional<std::chrono::milliseconds> RequestPace::wait(const std::string& address, Clock::time_point now) {
    const std::scoped_lock lock(mutex_);
    if (freshAt_.size() >= forgetAt_) {
        std::erase_if(freshAt_, [&](const auto& entry) { return entry.second <= now; });
        forgetAt_ = std::max<std::size_t>(1024, 2 * freshAt_.size());
    }
    Clock::time_point& freshAt = freshAt_.try_emplace(address, now).first->second;
    freshAt = std::max(freshAt, now);
    // Each request puts the time of being fresh again one interval on; a burst's worth ahead is as far as it goes.
    const Clock::duration ahead = freshAt + pace_.interval - now;
    const Clock::duration most = pace_.interval * pace_.burst;
    if (ahead > most) return std::chrono::ceil<std::chrono::milliseconds>(ahead - most);
    freshAt += pace_.interval;
    return std::nullopt;
}

}  // namespace server
