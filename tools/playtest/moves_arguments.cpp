/*
 * Declares the arguments of the moves command and returns a closure that reads them through
 * CLI11's option handles, which have their values only after parsing.
 */
#include <CLI/CLI.hpp>

#include "tools/playtest/moves.h"

std::function<Report()> movesCommand(CLI::App& arguments) {
    const CLI::Option* word = arguments.add_option("WORD", "A fighter, such as sally, or all")->required();
    const CLI::Option* shots = arguments.add_option("--shots", "A folder for a picture of each move's first hit");
    return [word, shots] { return playMoves(word->as<std::string>(), shots->as<std::string>()); };
}
