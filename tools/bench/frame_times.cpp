/*
 * Sorts its own copy of the times, then reads the longest and the median by position; an empty
 * list reports nothing.
 */
#include "tools/bench/frame_times.h"

#include <algorithm>

void reportFrameTimes(benchmark::State& state, std::vector<double> milliseconds) {
    if (milliseconds.empty()) return;
    std::ranges::sort(milliseconds);
    const double longest = milliseconds.back();
    state.SetIterationTime(longest / 1000);
    // Kept as a maximum over calls, unlike the median and the count.
    state.counters["longest_ms"] = std::max<double>(state.counters["longest_ms"], longest);
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["frames"] = static_cast<double>(milliseconds.size());
}
