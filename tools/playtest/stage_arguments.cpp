#include <CLI/CLI.hpp>

#include "director/game_ui.h"
#include "tools/playtest/stage.h"

std::function<Report()> stageCommand(CLI::App& arguments) {
    const auto options = std::make_shared<StageCommandOptions>();
    StageOptions& stage = options->stage;
    arguments.add_option("N", stage.stageID, "The stage")->required()->check(CLI::Range(1, GameUI::MAX_STAGE_ID));
    arguments.add_option("--fighter", stage.fighter, "Who plays, such as sally");
    arguments.add_option("--level", stage.level, "Of that fighter")->check(CLI::PositiveNumber);
    arguments.add_option("--players", stage.players, "How many controllers")
        ->check(CLI::Range(1, GameUI::kControllers));
    arguments.add_option("--seed", options->seed, "Of every random draw");
    arguments.add_flag("--passive", stage.passive, "A level-1 fighter who only walks on, until the game is over");
    arguments.add_flag("--whole-map", stage.wholeMap, "On the campaign map, plays on to its last boss");
    arguments.add_option("--shots", options->shotFolder, "A folder for pictures of the run");
    arguments.add_option("--shot-every", options->shotInterval, "Steps between pictures")->check(CLI::PositiveNumber);
    arguments.add_option("--trace", options->traceInterval, "Prints what the bots are doing every so many steps");
    arguments.add_flag("--wounds", options->listsWounds, "Lists what hurt the first player");
    return [options] { return playStage(*options); };
}
