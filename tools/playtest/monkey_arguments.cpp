#include <CLI/CLI.hpp>

#include "tools/playtest/monkey.h"

std::function<Report()> monkeyCommand(CLI::App& arguments) {
    const CLI::Option* seed =
        arguments.add_option("--seed", "Of the monkey and of the game")->check(CLI::NonNegativeNumber)->default_val(1);
    const CLI::Option* frames =
        arguments.add_option("--frames", "How long it plays")->check(CLI::PositiveNumber)->default_val(20000);
    return [seed, frames] { return runMonkey(seed->as<unsigned>(), frames->as<int>()); };
}
