#include <benchmark/benchmark.h>

#include <stdexcept>

#include "platform/log.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    try {
        return benchmark::RunSpecifiedBenchmarks() > 0 ? 0 : 1;
    } catch (const std::runtime_error& error) {
        engine::report(error.what());
        return 1;
    }
}
