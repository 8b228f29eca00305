#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/bitmap.h"
#include "platform/graphics.h"

/// Sums what the measured frames asked of the graphics driver, and the processor time of all of the process's
/// threads (the rasteriser's included), and reports each a frame, with the longest of the measured iterations. The
/// processor time varies far less with the machine's load than the frame's wall time does.
class FrameTally {
public:
    FrameTally() : startSeconds_(processorSeconds()) {}

    /// Once an iteration, after its frame.
    void add(const engine::FrameCounts& counts) {
        drawCalls_ += counts.drawCalls;
        triangles_ += counts.triangles;
        const Clock::time_point now = Clock::now();
        longestMs_ = std::max(longestMs_, std::chrono::duration<double, std::milli>(now - lastAdded_).count());
        lastAdded_ = now;
    }

    void report(benchmark::State& state) const {
        const auto perFrame = benchmark::Counter::kAvgIterations;
        state.counters["draw_calls"] = benchmark::Counter(drawCalls_, perFrame);
        state.counters["triangles"] = benchmark::Counter(triangles_, perFrame);
        state.counters["cpu_ms_all_threads"] = benchmark::Counter((processorSeconds() - startSeconds_) * 1e3, perFrame);
        state.counters["longest_ms"] = longestMs_;
    }

private:
    static double processorSeconds() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec * 1e-6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }

    using Clock = std::chrono::steady_clock;

    double drawCalls_ = 0, triangles_ = 0, longestMs_ = 0;
    double startSeconds_;
    Clock::time_point lastAdded_ = Clock::now();
};

/// How many fragments covered each pixel on average, of a frame drawn while coverage was counted.
inline double fragmentsPerPixel(const engine::Bitmap& counts) {
    double sum = 0;
    for (std::size_t i = 0; i < counts.bytes.size(); i += engine::Bitmap::kChannels) sum += counts.bytes[i];
    const double pixels = static_cast<double>(counts.width) * counts.height;
    return pixels > 0 ? sum / engine::kCoverageStep / pixels : 0;
}

/// With repetitions, the least of them beside the median: the other load on a shared machine only ever adds.
inline void addLeastFrame(benchmark::internal::Benchmark* frames) {
    frames->ComputeStatistics("min", [](const std::vector<double>& times) { return *std::ranges::min_element(times); });
}
