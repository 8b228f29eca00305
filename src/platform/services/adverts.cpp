/*
 * Plays one advert at a time as a countdown: showRewardedVideo starts it, advanceAdvert ages it
 * and currentAdvert exposes it for drawing. A request is refused while another advert runs or the
 * setting is off. Listeners are answered through deliverLater.
 */
#include "platform/adverts.h"

#include "platform/services/service_state.h"
#include "platform/settings.h"

namespace engine {
namespace {

struct Advert : Showing {
    std::function<void()> completed;
};

std::optional<Advert> playing;

}  // namespace

void initialisePublisherSdk(std::function<void()> succeeded, std::function<void(const std::string&)> failed) {
    if (settingFlag("adverts.enabled")) {
        deliverLater(std::move(succeeded));
    } else if (failed) {
        // Wraps the callback, which takes a reason, in one that takes nothing; the test before it
        // keeps an empty callback from being called.
        deliverLater([failed] { failed("Adverts are switched off in the settings"); });
    }
}

void showRewardedVideo(RewardedVideoListener listener) {
    if (playing || !settingFlag("adverts.enabled")) {
        deliverLater(std::move(listener.failed));
        return;
    }
    playing = Advert{{.seconds = static_cast<float>(settingNumber("adverts.seconds"))}, std::move(listener.completed)};
    deliverLater(std::move(listener.loaded));
}

void advanceAdvert(float seconds) {
    if (!playing) return;
    playing->elapsed += seconds;
    if (playing->remaining() > 0) return;
    deliverLater(std::move(playing->completed));
    playing.reset();
}

// Null when no advert plays; the pointer goes stale once advanceAdvert ends the advert.
const Showing* currentAdvert() {
    return playing ? &*playing : nullptr;
}

}  // namespace engine
