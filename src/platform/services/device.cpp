/*
 * Answers questions about the machine from the settings, the last input, the network interfaces
 * and the clock, and opens links through SDL; each function stands alone.
 */
#include "platform/device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>
#include <ctime>

#include "platform/input/events.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace engine {

bool isTouchDevice() {
    // The setting forces touch on; otherwise the answer follows the last input and may change
    // during play.
    return settingFlag("device.touch") || wasTouchedLast();
}

bool isPadInUse() {
    return wasPadPressedLast();
}

bool hasNetwork() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    // One running interface besides loopback is enough; whether it reaches anything is not tested.
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next)
        found |= (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(interfaces);
    return found;
}

void openLink(const std::string& address) {
    // Other schemes are dropped without a report, and the test is case-sensitive.
    if (!address.starts_with("https://") && !address.starts_with("http://") && !address.starts_with("mailto:")) return;
    if (SDL_OpenURL(address.c_str()) != 0) report("Cannot open " + address + ": " + SDL_GetError());
}

double localSeconds() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    // Local wall time, counted from 1970. The offset, 7200 at UTC+2, includes daylight saving, so
    // the value jumps when the clocks change.
    return std::chrono::duration<double>(now.time_since_epoch()).count() + static_cast<double>(local.tm_gmtoff);
}

}  // namespace engine
