/*
 * Opens the profile, then runs what the services have waiting, once a frame. openServices must
 * come first and keeps a fixed order, because the settings decide whether to sign in. Callbacks
 * given to deliverLater collect in `pending` until pumpServices calls them, and servicesHoldInput
 * tells the loop when an advert or the achievements screen takes the input.
 */
#include "platform/services.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/paths.h"
#include "platform/preferences.h"
#include "platform/services/files.h"
#include "platform/services/service_state.h"
#include "platform/settings.h"

namespace engine {
namespace {

std::vector<std::function<void()>> pending;

std::string profileSettingsFile() {
    const std::string file = profileFolder() + "/settings.json";
    std::error_code ignored;
    return std::filesystem::exists(file, ignored) ? file : "";
}

bool anythingPressed() {
    for (int slot = 0; slot < kControllerSlots; ++slot) {
        if (anyActionWentDown(slot)) return true;
    }
    const auto began = [](const Touch& touch) { return touch.phase == TouchPhase::Began; };
    return anyKeyWentDown() || mouseWentDown() || std::ranges::any_of(touches(), began);
}

}  // namespace

void deliverLater(std::function<void()> callback) {
    // An empty function is dropped here, as calling it in the pump would throw.
    if (callback) pending.push_back(std::move(callback));
}

void openServices(const std::string& folder, const std::string& settingsFile) {
    setProfileFolder(folder);
    // At the start, so that a profile that has nowhere to go is said at once.
    const std::filesystem::path profile = profileFolder();
    for (const auto& drafts : {profile, profile / "snapshots"}) removeLeftoverDrafts(drafts);
    reloadPreferences();
    loadSettings(settingsFile.empty() ? profileSettingsFile() : settingsFile);
    if (settingFlag("gamesService.signIn")) signInToGamesService();
}

void pumpServices() {
    if (isAchievementsScreenOpen() && anythingPressed()) closeAchievementsScreen();
    // Unscaled, so that adverts and notices move on even while the game's time scale is 0.
    advanceAdvert(unscaledFrameTime());
    advanceAchievementNotices(unscaledFrameTime());
    // The queue is emptied before the first call, so a callback that queues another leaves it for
    // the next pump and cannot disturb this loop.
    for (const auto& callback : std::exchange(pending, {})) callback();
}

bool servicesHoldInput() {
    return currentAdvert() || isAchievementsScreenOpen();
}

}  // namespace engine
