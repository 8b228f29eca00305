// Whole frames, drawn to the finish, of eight fighters brawling under the HUD where the scenery costs most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "director/game_ui.h"
#include "director/menus/menu_screen.h"
#include "platform/frame_probe.h"
#include "platform/graphics.h"
#include "stages/map_manager.h"
#include "stages/spawners/shared_spawners.h"
#include "tools/bench/frame_tally.h"
#include "tools/bench/game.h"
#include "tools/common/hands.h"
#include "tools/common/sparring.h"
#include "tools/common/stage_run.h"
#include "world/pickup_weapon.h"

namespace {

/// The wrestling ring with its crowd, where a rumble brings the most fighters.
constexpr int kBusiestStage = 14;
constexpr int kFighters = 8;
constexpr int kTeams[] = {20, 21};
constexpr int kPatienceFrames = 900;
/// How long a challenger speaks before being answered.
constexpr int kChallengeSteps = 40;
constexpr int kClosingSteps = 120;
/// The bench enters a stage without the cover that a player's entry has, and then chooses the quality: the pictures of
/// pick-ups are made meanwhile, a few a frame, as after a change of quality.
constexpr int kWarmUpFrames = 90;
constexpr int kFrames = 180;

std::vector<Player*> liveFighters() {
    std::vector<Player*> fighters;
    engine::forEachLive<Player>([&](Player& fighter) {
        if (fighter.object().name.starts_with("char")) fighters.push_back(&fighter);
    });
    return fighters;
}

/// FRAME_STAGE=N measures stage N's own fight, its foes and no more, rather than eight fighters in the ring.
std::optional<int> chosenStage() {
    const char* stage = std::getenv("FRAME_STAGE");
    if (!stage) return std::nullopt;
    return std::atoi(stage);
}

/// False when the fight does not begin.
bool startBrawl() {
    returnToTitle();
    const std::optional<int> stage = chosenStage();
    enterStage({.stageID = stage.value_or(kBusiestStage)});
    // A duel's challenger is answered as a player would.
    const auto begun = [] {
        if (GameUI::dialogID == "challenger" && GameUI::stateFrame > kChallengeSteps) tapKey(engine::Key::Return);
        return GameUI::state == GameUI::ST_GAME && Player::player;
    };
    if (!runUntil(begun, kPatienceFrames)) return false;
    if (stage) {
        sparring::run(kClosingSteps);
        for (Player* fighter : liveFighters()) fighter->hp = fighter->maxHP = 1e6f;
        return true;
    }
    // No further entrants.
    for (RumbleSpawner* spawner : MapManager::rootRoom->getAllInChildren<RumbleSpawner>()) spawner->setEnabled(false);
    const Vec3 middle = Player::player->object().position();
    for (int i = liveFighters().size(); i < kFighters; ++i)
        sparring::placeAi(kCast[i], middle + Vec3{i - 2.f, 0, i % 3 - 1.f}, kTeams[i % 2]);
    sparring::run();
    for (Player* fighter : liveFighters()) fighter->hp = fighter->maxHP = 1e6f;
    sparring::run(kClosingSteps);
    return true;
}

int fightersInView() {
    return std::ranges::count_if(liveFighters(), [](const Player* fighter) {
        const Vec3 spot = engine::Camera::main()->worldToScreen(fighter->object().position());
        return spot.x > 0 && spot.x < engine::screenWidth() && spot.y > 0 && spot.y < engine::screenHeight();
    });
}

/// The pick-ups lying on screen, turning above their pools of light.
int pickupsInView() {
    const engine::Camera& camera = *engine::Camera::main();
    int seen = 0;
    engine::forEachLive<PickupWeapon>([&](PickupWeapon& pickup) {
        const engine::Object* show = pickup.object().find("lying/show");
        if (!show || !show->activeInHierarchy()) return;
        const Vec3 spot = camera.worldToScreen(show->position());
        seen += spot.x > 0 && spot.x < engine::screenWidth() && spot.y > 0 && spot.y < engine::screenHeight();
    });
    return seen;
}

/// `quality` is the choice on the options screen.
void measureFrames(benchmark::State& state, int quality) {
    if (!startBrawl()) return state.SkipWithError("the fight did not begin");
    engine::setQualityLevel(kLowestQualityLevel + quality);
    for (int i = 0; i < kWarmUpFrames; ++i) engine::runFrame();
    int seen = 0, pickups = 0;
    std::optional<FrameTally> tally;
    // With FRAME_PIECES set, where the wall time of a frame goes, piece by piece: the loop's phases and the passes.
    std::map<std::string, double> pieceMs;
    engine::probe::isOn = std::getenv("FRAME_PIECES");
    // FRAME_PIECES=rasterised: with LP_NUM_THREADS=1, what each piece costs the rasteriser.
    engine::probe::waitsForRasteriser =
        engine::probe::isOn && std::string_view(std::getenv("FRAME_PIECES")) == "rasterised";
    for (auto _ : state) {
        if (!tally) tally.emplace();
        if (engine::probe::isOn) engine::probe::beginFrame();
        engine::runFrame();
        if (engine::probe::isOn)
            for (const auto& piece : engine::probe::endFrame().pieces) pieceMs[piece.name] += piece.ms;
        seen += fightersInView();
        pickups += pickupsInView();
        tally->add(engine::lastFrameCounts());
    }
    state.counters["fighters_in_view"] = benchmark::Counter(seen, benchmark::Counter::kAvgIterations);
    state.counters["pickups_in_view"] = benchmark::Counter(pickups, benchmark::Counter::kAvgIterations);
    tally->report(state);
    for (const auto& [piece, ms] : pieceMs) {
        std::string name = "ms_" + piece;
        std::ranges::replace(name, ' ', '_');
        state.counters[name] = ms / kFrames;
    }
    engine::probe::isOn = engine::probe::waitsForRasteriser = false;
    const char* picture = std::getenv("FRAME_PICTURE");
    const std::string path = picture ? std::string(picture) + "." + std::to_string(quality) : "";
    if (picture) engine::saveScreenshot(path + ".png");
    // One more frame, not timed, to see how many times its pixels were covered.
    engine::setCountingCoverage(true);
    engine::runFrame();
    engine::setCountingCoverage(false);
    const engine::Bitmap counts = engine::captureScreen();
    state.counters["fragments_per_pixel"] = fragmentsPerPixel(counts);
    if (picture) engine::savePng(counts, path + ".coverage.png");
    // And one with the fighters away: the counts of the scenery with its pick-ups, the shadows and the HUD. It runs a
    // step, since one that ran none counted a whole layer more on every stage.
    const std::vector<Player*> fighters = liveFighters();
    for (Player* fighter : fighters) fighter->object().setActive(false);
    engine::setCountingCoverage(true);
    engine::runFrame();
    engine::setCountingCoverage(false);
    for (Player* fighter : fighters) fighter->object().setActive(true);
    state.counters["scenery_fragments_per_pixel"] = fragmentsPerPixel(engine::captureScreen());
    state.counters["scenery_triangles"] = static_cast<double>(engine::lastFrameCounts().triangles);
    state.counters["scenery_draw_calls"] = engine::lastFrameCounts().drawCalls;
}

void configure(benchmark::internal::Benchmark* frames) {
    frames->Iterations(kFrames)->UseRealTime()->Unit(benchmark::kMillisecond)->Apply(addLeastFrame);
}

BENCHMARK_CAPTURE(measureFrames, , 0)->Name("Frame")->Apply(configure);
BENCHMARK_CAPTURE(measureFrames, , 1)->Name("Frame/good")->Apply(configure);
BENCHMARK_CAPTURE(measureFrames, , 2)->Name("Frame/best")->Apply(configure);

}  // namespace
