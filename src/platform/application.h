#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace engine {

enum class Display {
    Window,
    /// Draws into a buffer, for pictures. Has no devices and no sound.
    Offscreen,
    /// Draws nothing, though layout, projection and GUI events work as if it did.
    None,
};

struct ApplicationOptions {
    std::string title;
    Display display = Display::Window;
    int width = 1280, height = 720;
    /// Of the engine's random source; a fresh one when unset.
    std::optional<unsigned> seed;
    /// Offscreen, spreads its loading over frames as a window does, so that its frames cost what a player's would.
    bool isPaced = false;
    /// Runs on a thread of its own once the assets are indexed, while the display opens: what needs the assets and no
    /// graphics, such as building the first scene's template.
    std::function<void()> besideDisplay;
};

/// Opens the display and the devices and indexes the assets. Throws std::runtime_error with a line for the user.
void openApplication(const ApplicationOptions& options);
void closeApplication();

/// Runs frames on the real clock until the window is closed or quit() is called.
void runApplication();
void quit();

/// One frame that lasts `seconds` on the loop's clock. Without `draw` the GUI events still run but paint nothing.
void runFrame(float seconds = kStepSeconds, bool draw = true);

/// What minimising and restoring the window does: tells every live component.
void setApplicationPaused(bool paused);
void setTargetFrameRate(int framesPerSecond);

}  // namespace engine
