#include "tools/common/game_run.h"

#include <chrono>
#include <utility>

#include "app/game.h"
#include "platform/graphics.h"
#include "platform/preferences.h"
#include "tools/common/temp_folder.h"

namespace {

/// The profile of a run that names none. A write of the preferences may still go on beside the loop when the run
/// ends; it would make the folder again after it was removed, so it ends first.
struct TemporaryProfile {
    TempFolder folder;
    ~TemporaryProfile() { engine::flushPreferences(); }
};

std::string temporaryProfile() {
    static const TemporaryProfile profile;
    return profile.folder.path();
}

std::function<void()> frameHook;
FrameWatch frameWatch;
bool isPaintingAll = false;
std::vector<double> frameTimes;

void runOneFrame(bool isPainted) {
    if (frameHook) frameHook();
    if (frameWatch.begin) frameWatch.begin();
    const auto start = std::chrono::steady_clock::now();
    engine::runFrame(engine::kStepSeconds, isPainted || isPaintingAll);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    if (isPaintingAll) frameTimes.push_back(spent.count());
    if (frameWatch.end) frameWatch.end(spent.count());
}

void openGameFor(const RunOptions& options, bool buildsSceneEarly) {
    openGame({
        .profileFolder = options.profileFolder.empty() ? temporaryProfile() : options.profileFolder,
        .settingsFile = options.settingsFile,
        .application = {.display = options.display,
                        .width = options.width,
                        .height = options.height,
                        .seed = options.seed,
                        .isPaced = options.isPaced},
        .buildsSceneEarly = buildsSceneEarly,
    });
}

}  // namespace

void beforeEachFrame(std::function<void()> hook) {
    frameHook = std::move(hook);
}

void watchFrames(FrameWatch watch) {
    frameWatch = std::move(watch);
}

void openEngine(const RunOptions& options) {
    openGameFor(options, false);
}

void launchGame(const RunOptions& options) {
    // Nothing comes between, so the scene can be built as the game builds it.
    openGameFor(options, true);
    startGame();
}

void runFrames(int count) {
    for (int i = 0; i < count; ++i) runOneFrame(false);
}

void paintFrames() {
    isPaintingAll = true;
}

std::vector<double> takeFrameTimes() {
    return std::exchange(frameTimes, {});
}

bool runUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !condition(); ++i) runFrames();
    return condition();
}

bool shoot(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    runOneFrame(true);
    return engine::saveScreenshot(path);
}
