#include "tools/playtest/stage.h"

#include <fmt/format.h>

#include <utility>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/application.h"
#include "saves/game_save.h"
#include "stages/camera_bound.h"
#include "tools/common/game_run.h"
#include "tools/playtest/crate_log.h"
#include "tools/playtest/photographer.h"
#include "tools/playtest/wound_log.h"
#include "world/player.h"

namespace {

using Outcome = StageRun::Outcome;

void printBots(StageRun& run) {
    for (const StageBot& bot : run.bots()) fmt::print("step {}: {}\n", Common::frameCount, describeBot(bot));
}

/// Why the bot lost: each of its falls and what led to it, then how the game ended.
void explainLoss(const WoundLog& wounds, int continuesHeld, Outcome outcome) {
    for (const std::string& death : wounds.deaths()) fmt::print("lost a life: {}\n", death);
    if (outcome == Outcome::Stuck)
        fmt::print("lost: nothing happened for too long (see the bots' aims above)\n");
    else
        fmt::print("lost: {} falls with {} continues at hand{}\n", wounds.deaths().size(), continuesHeld,
                   GameSave::instance().beatCampaign ? ", and one at most after the campaign map" : "");
}

Report reportOn(StageRun& run, Outcome outcome, const StageOptions& options) {
    const bool passive = options.passive;
    Report report;
    report.outcome = outcome == Outcome::Clear ? "clear" : outcome == Outcome::Lost ? "lost" : "stuck";
    report.reachedGoal = outcome == (passive ? Outcome::Lost : Outcome::Clear);
    report.continues = run.continuesTaken();
    report.details["zone"] = fmt::format("{}", CameraBound::currentBoundID);
    using Record = StageOptions::Record;
    const char* const record = passive                             ? "\"passive\""
                               : options.record == Record::Veteran ? "\"veteran, for exploring\""
                               : options.record == Record::Profile ? "\"profile\""
                                                                   : "\"new player\"";
    report.details["record"] = record;
    report.details["player"] = fmt::format("\"{}\"", passive ? "passive" : StageBot::nameOf(options.style));
    if (report.reachedGoal) return report;
    printBots(run);
    fmt::print("{}", describeStage());
    std::fflush(stdout);
    if (const Player* me = run.bots().front().fighter())
        report.details["position"] = fmt::format("[{:.1f}, {:.1f}, {:.1f}]", me->pos.x, me->pos.y, me->pos.z);
    return report;
}

/// One attempt from the ready state to its end, and what it cost.
struct Attempt {
    Outcome outcome = Outcome::Playing;
    Report report;
};

Attempt playAttempt(const StageCommandOptions& options, const StageOptions& stage, Photographer& photographer) {
    StageRun run(stage);
    WoundLog wounds, bossWounds;
    CrateLog crates;
    Outcome outcome;
    const int continuesHeld = GameSave::instance().myContinue;
    for (int frame = 0; (outcome = run.advance()) == Outcome::Playing; ++frame) {
        if (options.traceInterval > 0 && frame % options.traceInterval == 0) printBots(run);
        photographer.runFrame();
        wounds.watch(run.bots().front().lastFighter());
        crates.watch(run.bots().front().lastFighter());
        // What the fighter's moves do to the boss tells why a duel goes as it does.
        const GameObj* boss = GameUI::bossList.empty() ? nullptr : GameUI::bossList.front().get();
        bossWounds.watch(boss && boss->hp > 0 ? dynamic_cast<const Player*>(boss) : nullptr);
    }
    if (options.listsWounds) wounds.print();
    if (options.traceInterval > 0 && outcome != Outcome::Clear) explainLoss(wounds, continuesHeld, outcome);
    Report report = reportOn(run, outcome, stage);
    report.details["continues_held"] = std::to_string(continuesHeld);
    report.details["damage"] = wounds.damageJson();
    report.details["boss_damage"] = bossWounds.damageJson();
    report.details["boss_caught_in"] = bossWounds.caughtInJson();
    report.details["heals"] = wounds.healsJson();
    report.details["taken"] = wounds.takenJson();
    report.details["crates"] = crates.json();
    return {outcome, std::move(report)};
}

}  // namespace

Report playStage(const StageCommandOptions& options) {
    RunOptions launch;
    launch.display = options.shotFolder.empty() ? engine::Display::None : engine::Display::Offscreen;
    if (options.isWindowed) launch.display = engine::Display::Window;
    launch.seed = options.seed;
    launch.profileFolder = options.profileFolder;
    launchGame(launch);

    Photographer photographer(options.shotFolder, options.shotInterval);
    StageOptions stage = options.stage;
    Attempt attempt;
    int attempts = 0, continues = 0;
    // A player who loses tries again from the same record; a run that got stuck is the bot's fault, not the stage's.
    for (;;) {
        stage.isRetry = attempts++ > 0;
        attempt = playAttempt(options, stage, photographer);
        continues += attempt.report.continues;
        const bool triesAgain = attempt.outcome == Outcome::Lost && !stage.passive && attempts < options.attempts;
        if (!triesAgain) break;
        fmt::print("attempt {} lost, and the player tries again\n", attempts);
        leaveLostStage();
    }
    Report report = std::move(attempt.report);
    report.continues = continues;
    report.details["attempts"] = std::to_string(attempts);
    // The result screen or the comic needs a moment to appear.
    if (attempt.outcome == Outcome::Clear) runFrames(90);
    photographer.take(report.outcome);
    if (options.isWindowed) {
        // The bot's run is not painted, so that it is over in moments; a person plays on from here, at the window's
        // own pace, until the window is closed.
        fmt::print("{}\n", report.outcome);
        std::fflush(stdout);
        engine::runApplication();
    }
    return report;
}
