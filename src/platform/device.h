#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

/// Whether to show touch controls: always with the setting "device.touch", else while the touch screen is in use.
bool isTouchDevice();
/// Whether a controller was pressed more lately than the keyboard, so that hints name its buttons and not keys.
bool isPadInUse();
/// Whether an interface other than loopback is up.
bool hasNetwork();
/// Opens a web or mail address in the user's own program; other addresses are ignored.
void openLink(const std::string& address);
/// The local date and time, in seconds since the start of 1970.
double localSeconds();

struct Notification {
    int id = 0;
    int delaySeconds = 0;
    std::string title;
    std::string text;
    std::array<std::uint8_t, 4> colour{};
    bool sound = false;
    bool vibration = false;
    bool lights = false;
    std::string largeIcon;
    bool exactTiming = false;
};

// This platform has no local notifications and no parental controls.
inline void scheduleNotification(const Notification&) {}
inline void cancelAllNotifications() {}
inline bool isFreeCommunicationAllowed() {
    return true;
}

}  // namespace engine
