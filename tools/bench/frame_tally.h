#pragma once

#include <benchmark/benchmark.h>

#include "platform/graphics.h"

/// Sums what the measured frames asked of the graphics driver, and reports it a frame.
struct FrameTally {
    double drawCalls = 0, triangles = 0;

    void add(const engine::FrameCounts& counts) {
        drawCalls += counts.drawCalls;
        triangles += counts.triangles;
    }

    void report(benchmark::State& state) const {
        state.counters["draw_calls"] = benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
        state.counters["triangles"] = benchmark::Counter(triangles, benchmark::Counter::kAvgIterations);
    }
};
