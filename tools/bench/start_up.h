#pragma once

#include <benchmark/benchmark.h>

/// The flag on which bench runs as the child that StartUp times, since a process can start only once.
constexpr const char* kStartUpChildFlag = "--start-up-child";

/// Starts the game in a fresh process and times its first frames: when the first is shown, how many are blank before
/// the title appears, and the longest until the title listens.
void StartUp(benchmark::State& state);
/// What the child does. Prints its figures on one line.
int runStartUpChild();
