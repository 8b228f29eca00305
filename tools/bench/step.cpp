// Whole steps (rules, AI, physics, clips) of two teams that never stop fighting, two fighters to a unit of street.
#include <benchmark/benchmark.h>

#include "core/common.h"
#include "stages/map_manager.h"
#include "tools/bench/game.h"
#include "tools/common/sparring.h"

namespace {

constexpr int kTeams[] = {20, 21};
constexpr int kWarmUpSteps = 300;
constexpr int kSteps = 3000;
/// As many solid boxes as a large map has.
constexpr int kProps = 300;

// The floor's top lies at height 0, and walls close the street one unit beyond each end: for a
// width of 5 the right one spans 6 to 7.
void buildStreet(float width) {
    sparring::addSolid({-200, -1, -10}, {400, 0, 10});
    sparring::addSolid({-2, 0, -10}, {-1, 20, 10});
    sparring::addSolid({width + 1, 0, -10}, {width + 2, 20, 10});
    sparring::addSolid({-200, 0, -5}, {400, 20, -4});
    for (int i = 0; i < kProps; ++i) sparring::addSolid({i - 50.0f, 0, 4}, {i - 49.0f, 20, 5});
}

// Neighbours stand half a unit apart, cycle through three depths and alternate teams: fighter 5
// starts at x 2.5, z 1, in team 21.
std::vector<Ref<Player>> startBrawl(int count) {
    Common::setRndID(0);
    buildStreet(count / 2.0f);
    std::vector<Ref<Player>> fighters;
    for (int i = 0; i < count; ++i)
        fighters.emplace_back(
            &sparring::placeAi(kCast[i % std::size(kCast)], {i / 2.0f, 0, i % 3 - 1.0f}, kTeams[i % 2]));
    sparring::run();
    // Health this large keeps the fighters standing, so the load stays the same throughout.
    for (Player* fighter : fighters) fighter->hp = fighter->maxHP = 1e6f;
    sparring::run(kWarmUpSteps);
    return fighters;
}

void Step(benchmark::State& state) {
    launchOnce();
    sparring::takeOver();
    const std::vector<Ref<Player>> fighters = startBrawl(state.range(0));
    int hits = 0;
    for (auto _ : state) {
        sparring::run();
        for (const Player* fighter : fighters) hits += fighter && fighter->hurtFrame == Common::frameCount + 1;
    }
    if (hits == 0) return state.SkipWithError("nobody was hit");
    // A minute is 3600 steps: 500 hits among 10 fighters in 3000 steps give 60 each. The divisor
    // holds because the registration below fixes the iterations at kSteps.
    state.counters["hits_per_fighter_minute"] = 3600.0 * hits / kSteps / fighters.size();
}

BENCHMARK(Step)->Arg(10)->Arg(40)->Arg(160)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
