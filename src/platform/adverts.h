#pragma once

#include <functional>
#include <string>

// The publisher's SDK and the advert service. Answers arrive in a later pumpServices().
namespace engine {

void initialisePublisherSdk(std::function<void()> succeeded, std::function<void(const std::string& error)> failed);

struct RewardedVideoListener {
    std::function<void()> loaded;
    std::function<void()> completed;
    std::function<void()> failed;
};

/// Fills the screen with the house advert for "adverts.seconds" of real time. Ends with `completed` or `failed`.
void showRewardedVideo(RewardedVideoListener listener);

enum class AdvertResult { Failed, Skipped, Finished };

/// Hears of the adverts that the advert service shows of its own accord. This platform's service shows none.
struct AdvertListener {
    std::function<void(const std::string& placement)> ready;
    std::function<void(const std::string& placement)> started;
    std::function<void(const std::string& placement, AdvertResult)> finished;
    std::function<void(const std::string& message)> error;
};

inline void setAdvertListener(const AdvertListener&) {}

}  // namespace engine
