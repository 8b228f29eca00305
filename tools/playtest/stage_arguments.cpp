/*
 * Binds the options of a stage run to one shared struct and returns a closure that plays the stage
 * with them. CLI11 fills the struct during parsing and refuses options that exclude each other.
 * The closure then turns the plain flags into a bot style and a record kind, so it must run after
 * parsing, and its shared pointer keeps the bound fields alive.
 */
#include <CLI/CLI.hpp>

#include "director/game_ui.h"
#include "tools/playtest/stage.h"

std::function<Report()> stageCommand(CLI::App& arguments) {
    const auto options = std::make_shared<StageCommandOptions>();
    StageOptions& stage = options->stage;
    stage.record = StageOptions::Record::NewPlayer;
    // Emptied before parsing, so that an empty name afterwards means that no fighter was asked
    // for; the closure relies on this for a veteran.
    stage.fighter.clear();
    arguments.add_option("N", stage.stageID, "The stage")->required()->check(CLI::Range(1, GameUI::MAX_STAGE_ID));
    arguments.add_option("--fighter", stage.fighter, "Who plays alone, such as sally, in place of the record's gang");
    // Kept in a variable because --record, --level and --profile state their own rules in terms of
    // it.
    CLI::Option* veteran =
        arguments.add_flag("--veteran", options->isVeteran,
                           "Starts from a veteran's record, with every weapon at its best, in place of a new player's");
    CLI::Option* row =
        arguments
            .add_option("--record", stage.recordRow,
                        "A new player's record in the form of tools/common/new_player_table.cpp, such as a stuck "
                        "campaign prints")
            ->excludes(veteran);
    // A level without --veteran is refused at parsing rather than ignored.
    arguments.add_option("--level", stage.level, "Of a veteran's fighter")->check(CLI::PositiveNumber)->needs(veteran);
    arguments.add_option("--players", stage.players, "How many controllers")
        ->check(CLI::Range(1, GameUI::kControllers));
    arguments.add_option("--seed", options->seed, "Of every random draw");
    arguments
        .add_option("--attempts", options->attempts,
                    "Tries again from the same record after a game over, up to this many attempts in all")
        ->check(CLI::Range(1, 9));
    arguments.add_flag("--passive", stage.passive, "A level-1 fighter who only walks on, until the game is over");
    arguments.add_flag("--masher", options->isMasher,
                       "Walks at the nearest foe on screen and presses attack, nothing else");
    arguments.add_flag(
        "--newcomer", options->isNewcomer,
        "Walks on and mashes attack at whoever comes level with it, without ever stepping into a foe's lane");
    arguments.add_flag(
        "--self-at-once", options->isSelfAtOnce,
        "The fair bot, but knowing its own fighter at once rather than late (the bot before it saw its fighter late)");
    arguments.add_flag("--oracle", options->isOracle, "Today's bot, which reads the game's state and answers at once");
    arguments.add_flag("--whole-map", stage.wholeMap, "On the campaign map, plays on to its last boss");
    arguments.add_option("--shots", options->shotFolder, "A folder for pictures of the run");
    arguments.add_option("--shot-every", options->shotInterval, "Steps between pictures")->check(CLI::PositiveNumber);
    // No range check: playStage prints only for an interval above 0, so 0 or less turns this off.
    // With 100 it prints at frames 0, 100, 200 and so on of each attempt.
    arguments.add_option("--trace", options->traceInterval, "Prints what the bots are doing every so many steps");
    arguments.add_flag("--wounds", options->listsWounds, "Lists what hurt the first player");
    arguments.add_flag("--window", options->isWindowed,
                       "Plays in a window, which the keyboard and mouse take over once the bot is done");
    arguments
        .add_option("--profile", options->profileFolder,
                    "Plays from the record of this profile folder (see the command profile) and keeps what it wins")
        ->excludes(veteran)
        ->excludes(row);
    return [options] {
        // These four flags do not exclude each other, so the last match wins: --masher with
        // --oracle plays as Oracle. With none of them, the style keeps its default.
        if (options->isMasher) options->stage.style = StageBot::Style::Masher;
        if (options->isNewcomer) options->stage.style = StageBot::Style::Newcomer;
        if (options->isSelfAtOnce) options->stage.style = StageBot::Style::FairSelfAtOnce;
        if (options->isOracle) options->stage.style = StageBot::Style::Oracle;
        // Parsing lets through only one of --veteran and --profile, so these two lines do not
        // compete. With neither, the record stays NewPlayer as set above.
        if (options->isVeteran) options->stage.record = StageOptions::Record::Veteran;
        if (!options->profileFolder.empty()) options->stage.record = StageOptions::Record::Profile;
        // --veteran --fighter sally keeps sally; only a veteran without a name gets this one.
        if (options->isVeteran && options->stage.fighter.empty()) options->stage.fighter = "jimothy";
        return playStage(*options);
    };
}
