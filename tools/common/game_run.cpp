#include "tools/common/game_run.h"

#include "app/game.h"
#include "platform/graphics.h"
#include "tools/common/temp_folder.h"

namespace {

std::string temporaryProfile() {
    static const TempFolder folder;
    return folder.path();
}

std::function<void()> frameHook;

void runOneFrame(bool isPainted) {
    if (frameHook) frameHook();
    engine::runFrame(engine::kStepSeconds, isPainted);
}

}  // namespace

void beforeEachFrame(std::function<void()> hook) {
    frameHook = std::move(hook);
}

void openEngine(const RunOptions& options) {
    openGame({
        .profileFolder = options.profileFolder.empty() ? temporaryProfile() : options.profileFolder,
        .settingsFile = options.settingsFile,
        .application =
            {.display = options.display, .width = options.width, .height = options.height, .seed = options.seed},
    });
}

void launchGame(const RunOptions& options) {
    openEngine(options);
    startGame();
}

void runFrames(int count) {
    for (int i = 0; i < count; ++i) runOneFrame(false);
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
