/*
 * Runs the start-up child when its flag is the sole argument, otherwise the benchmarks; unknown
 * arguments, no benchmark run or a caught runtime_error return 1.
 */
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string_view>

#include "platform/log.h"
#include "tools/bench/start_up.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == kStartUpChildFlag) return runStartUpChild();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    try {
        return benchmark::RunSpecifiedBenchmarks() > 0 ? 0 : 1;
    } catch (const std::runtime_error& error) {
        engine::report(error.what());
        return 1;
    }
}
