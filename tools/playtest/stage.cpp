#include "tools/playtest/stage.h"

#include <fmt/format.h>

#include "core/common.h"
#include "director/game_ui.h"
#include "stages/camera_bound.h"
#include "tools/common/game_run.h"
#include "world/player.h"

namespace {

using Outcome = StageRun::Outcome;

/// Takes pictures at an interval, and soon after each new zone and each change of the game's state.
class Photographer {
public:
    explicit Photographer(const StageCommandOptions& options) : options_(options) {}

    /// Runs the next frame, painted if a picture is due.
    void runFrame() {
        const std::pair scene(GameUI::state, CameraBound::currentBoundID);
        if (scene != scene_) due_ = std::min(due_, Common::frameCount + kSettleSteps);
        scene_ = scene;
        if (Common::frameCount < due_) return runFrames();
        due_ = Common::frameCount + options_.shotInterval;
        take(fmt::format("zone{}", CameraBound::currentBoundID));
    }

    void take(const std::string& title) const {
        if (options_.shotFolder.empty()) return runFrames();
        const std::string path = fmt::format("{}/{:06}-{}.png", options_.shotFolder, Common::frameCount, title);
        if (!shoot(path)) throw std::runtime_error("Cannot write " + path);
    }

private:
    static constexpr int kSettleSteps = 45;

    const StageCommandOptions& options_;
    std::pair<int, float> scene_{GameUI::ST_READY, 0};
    int due_ = 110;
};

void printBots(StageRun& run) {
    for (const StageBot& bot : run.bots()) fmt::print("step {}: {}\n", Common::frameCount, describeBot(bot));
}

Report reportOn(StageRun& run, Outcome outcome, bool passive) {
    Report report;
    report.outcome = outcome == Outcome::Clear ? "clear" : outcome == Outcome::Lost ? "lost" : "stuck";
    report.reachedGoal = outcome == (passive ? Outcome::Lost : Outcome::Clear);
    report.continues = run.continuesTaken();
    report.details["zone"] = fmt::format("{}", CameraBound::currentBoundID);
    if (report.reachedGoal) return report;
    printBots(run);
    fmt::print("{}", describeStage());
    std::fflush(stdout);
    if (const Player* me = run.bots().front().fighter())
        report.details["position"] = fmt::format("[{:.1f}, {:.1f}, {:.1f}]", me->pos.x, me->pos.y, me->pos.z);
    return report;
}

}  // namespace

Report playStage(const StageCommandOptions& options) {
    RunOptions launch;
    launch.display = options.shotFolder.empty() ? engine::Display::None : engine::Display::Offscreen;
    launch.seed = options.seed;
    launchGame(launch);

    StageRun run(options.stage);
    Photographer photographer(options);
    Outcome outcome;
    for (int frame = 0; (outcome = run.advance()) == Outcome::Playing; ++frame) {
        if (options.traceInterval > 0 && frame % options.traceInterval == 0) printBots(run);
        photographer.runFrame();
    }
    const Report report = reportOn(run, outcome, options.stage.passive);
    // The result screen or the comic needs a moment to appear.
    if (outcome == Outcome::Clear) runFrames(90);
    photographer.take(report.outcome);
    return report;
}
