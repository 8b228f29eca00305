// The frame in which the campaign map appears, from its source: what is left of building it after the ready state's
// frames have built some each, cloning it, and baking and drawing what the camera sees of it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "director/game_ui.h"
#include "platform/assets.h"
#include "stages/map_manager.h"
#include "tools/bench/game.h"
#include "tools/common/game_run.h"
#include "tools/common/stage_run.h"

namespace {

constexpr int kLoads = 8;
constexpr int kPatienceFrames = 60;

double secondsOfFrame() {
    const auto start = std::chrono::steady_clock::now();
    engine::runFrame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void StageLoad(benchmark::State& state) {
    double longest = 0;
    for (auto _ : state) {
        returnToTitle();
        engine::unloadTemplate(GameUI::getMapURL(GameUI::kCampaignMap));
        enterStage({.stageID = 1});
        double seconds = 0;
        for (int i = 0; i < kPatienceFrames && !MapManager::rootRoom; ++i) seconds = secondsOfFrame();
        if (!MapManager::rootRoom) return state.SkipWithError("the map did not load");
        state.SetIterationTime(seconds);
        longest = std::max(longest, seconds);
    }
    state.counters["longest_ms"] = longest * 1000;
}

BENCHMARK(StageLoad)->Iterations(kLoads)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
