/*
 * Sets up the shared services, advances the step clock, and wraps local time, notifications and
 * the placing of UI rectangles. onStart fills the static members that the static functions share,
 * so sound and the ground mask depend on an instance having started.
 */
#include "core/common.h"

#include <fmt/format.h>

#include "platform/adverts.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/localisation.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "saves/vaultkeep.h"

namespace {

/// Everything but fighters, hit boxes, projectiles, pick-ups and zones.
constexpr unsigned kGroundLayers = ~(1u << 8 | 1u << 9 | 1u << 13 | 1u << 14 | 1u << 20);
// 719,162 days of 86,400 seconds each, counted in the Gregorian calendar.
constexpr double kSecondsFromYearOneTo1970 = 62'135'596'800;
constexpr double kShareCoolDownSeconds = 1800;

}  // namespace

void Common::onStart() {
    engine::setLogEnabled(false);
    engine::initialisePublisherSdk([] { engine::log("VelmoraSDK INIT"); }, engine::log);
    layerMask = kGroundLayers;

    for (Ref<AudioSource>& source : audios) source = &object().add<AudioSource>();
    audio = &object().add<AudioSource>();
    music = &object().add<AudioSource>();
    music->loop = true;
    music->setVolume(kMusicVolume);
    // Set last, so that whoever finds the instance also finds its audio sources and layer mask in
    // place.
    common = this;
}

void Common::onStep() {
    ++frameCount;
}

double Common::getTimeSec() {
    return kSecondsFromYearOneTo1970 + engine::localSeconds();
}

// The comparison is strict: 1800 seconds after the stamp this is still false, and at 1801 it is
// true.
bool Common::hasContinueForShare() {
    return getTimeSec() - Vaultkeep::GetDouble("cooldown_share") > kShareCoolDownSeconds;
}

std::string Common::ListToString(const std::vector<std::string>& list) {
    return fmt::format("{}", fmt::join(list, ","));
}

// The size is relative to the anchors, so positive insets make it negative. With left 10, top 5,
// right 30, bottom 15 and a central pivot, the size is (-40, -20) and the position (10 - 20, 15 -
// 10) = (-10, 5). The depth is kept.
void Common::SetRect(engine::UiRect& trs, float left, float top, float right, float bottom) {
    trs.size = {-left - right, -bottom - top};
    const Vec2 pivotOffset = Vec2{left, bottom} + trs.size * trs.pivot;
    trs.object().setLocalPosition({pivotOffset.x, pivotOffset.y, trs.object().localPosition().z});
}

void Common::ScheduleNotification(int delayInSeconds, const std::string& msg) {
    engine::log(fmt::format("ScheduleNotification in {} s: {}", delayInSeconds, msg));
    engine::scheduleNotification({
        .id = 1,
        .delaySeconds = delayInSeconds,
        .title = engine::translate("BRAWLVANE"),
        .text = msg,
        .colour = {255, 68, 68, 255},
        .sound = true,
        .vibration = true,
        .lights = true,
        .largeIcon = "app_icon",
    });
}

void Common::CancelAllNotification() {
    engine::cancelAllNotifications();
}
