/*
 * Runs each frame plainly or as a picture, by comparing the frame count with a due step. A new
 * state or camera bound at frame 1000 makes 1060 due, and another change before then puts it off
 * again. After a picture, the next is due one interval later.
 */
#include "tools/playtest/photographer.h"

#include <fmt/format.h>

#include "core/common.h"
#include "director/game_ui.h"
#include "stages/camera_bound.h"
#include "tools/common/game_run.h"

namespace {

/// For a fade to be over.
constexpr int kFadeSteps = 60;

}  // namespace

void Photographer::runFrame() {
    const std::pair scene(GameUI::state, CameraBound::currentBoundID);
    if (scene != scene_) due_ = Common::frameCount + kFadeSteps;
    scene_ = scene;
    if (Common::frameCount < due_) return runFrames();
    due_ = Common::frameCount + interval_;
    take(GameUI::isInStage() ? fmt::format("stage{}-zone{}", GameUI::stageID, CameraBound::currentBoundID)
                             : fmt::format("screen{}", GameUI::state));
}

void Photographer::take(const std::string& title) const {
    if (folder_.empty()) return runFrames();
    const std::string path = fmt::format("{}/{:06}-{}.png", folder_, Common::frameCount, title);
    if (!shoot(path)) throw std::runtime_error("Cannot write " + path);
}
