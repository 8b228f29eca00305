/*
 * Declares the options of the monkey command and returns the closure that runs it, with the values
 * kept in a MonkeyOptions that outlives this function.
 */
#include <CLI/CLI.hpp>

#include "director/game_ui.h"
#include "tools/playtest/monkey.h"

std::function<Report()> monkeyCommand(CLI::App& arguments) {
    const auto options = std::make_shared<MonkeyOptions>();
    arguments.add_option("--seed", options->seed, "Of the monkey and of the game");
    arguments.add_option("--frames", options->frames, "How long it plays")->check(CLI::PositiveNumber);
    // The check sees only a value that is given, so 0, for the title, is had by leaving the option
    // out.
    arguments.add_option("--stage", options->stageID, "Begins in this stage, with a fighter that the seed picks")
        ->check(CLI::Range(1, GameUI::MAX_STAGE_ID));
    arguments.add_option("--draw-every", options->drawEvery, "Draws one frame in so many, offscreen")
        ->check(CLI::PositiveNumber);
    return [options] { return runMonkey(*options); };
}
