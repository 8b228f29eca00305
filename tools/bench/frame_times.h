#pragma once

#include <benchmark/benchmark.h>

#include <vector>

/// Reports frame times in milliseconds: the longest as the case's time and as `longest_ms`, with `median_ms` beside it
/// to tell a hitch from a screen that is slow all the time.
void reportFrameTimes(benchmark::State& state, std::vector<double> milliseconds);
