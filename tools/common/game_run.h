#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"

/// How a tool or a test runs the game.
struct RunOptions {
    engine::Display display = engine::Display::None;
    int width = 1280, height = 720;
    unsigned seed = 1;
    /// Offscreen, spreads loading over frames as a window does.
    bool isPaced = false;
    /// Empty for a temporary profile that goes with the process.
    std::string profileFolder;
    std::string settingsFile;
};

/// Opens the engine with the game's components registered and an empty scene. Once per process.
void openEngine(const RunOptions& options = {});
/// openEngine, then the game's scene. No frame has run yet.
void launchGame(const RunOptions& options = {});

/// The hook runs ahead of each frame that the functions below run.
void beforeEachFrame(std::function<void()> hook);

/// Looks at each frame that the functions below run: `begin` just before it, `end` just after, with its milliseconds.
struct FrameWatch {
    std::function<void()> begin;
    std::function<void(double milliseconds)> end;
};
void watchFrames(FrameWatch watch);

/// Frames of one step each, with nothing painted unless paintFrames said otherwise.
void runFrames(int count = 1);
/// From now on the functions here paint every frame, as a window would, and time each one.
void paintFrames();
/// How long each frame since the last call took, in milliseconds, in order.
std::vector<double> takeFrameTimes();
/// Runs frames until the condition holds; false when it still does not after `maxFrames`.
bool runUntil(const std::function<bool()>& condition, int maxFrames);
/// Runs one painted frame and saves it as a PNG file, making the folder if need be. Needs a display.
bool shoot(const std::string& path);
