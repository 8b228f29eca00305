/*
 * Declares the options of the campaign command and returns the closure that runs it. Parsing
 * happens after this function has returned, so the values go into a CampaignOptions on the heap,
 * which the closures share and keep alive. The returned one reads them when it is called and
 * passes them to playCampaign.
 */
#include <CLI/CLI.hpp>

#include "director/game_ui.h"
#include "tools/playtest/campaign.h"

std::function<Report()> campaignCommand(CLI::App& arguments) {
    const auto options = std::make_shared<CampaignOptions>();
    // The struct's own default of 0 lies below the range that --until accepts, so without this
    // line a run that leaves the option out would ask for stage 0.
    options->lastStage = GameUI::MAX_STAGE_ID;
    arguments.add_flag("--new-profile", options->newProfile, "Starts with only what a new player has");
    arguments.add_option("--until", options->lastStage, "The last stage")->check(CLI::Range(1, GameUI::MAX_STAGE_ID));
    arguments.add_option("--seed", options->seed, "Of every random draw");
    arguments.add_option("--shots", options->shotFolder, "A folder for pictures of the run");
    // The four style flags write the same field, so they do not add up; with none of them the
    // style stays Fair.
    arguments.add_flag_callback(
        "--oracle", [options] { options->style = StageBot::Style::Oracle; },
        "Today's bot, which reads the game's state and answers at once");
    arguments.add_flag_callback(
        "--self-at-once", [options] { options->style = StageBot::Style::FairSelfAtOnce; },
        "The fair bot, but knowing its own fighter at once rather than late (the bot before it saw its fighter late)");
    arguments.add_flag_callback(
        "--masher", [options] { options->style = StageBot::Style::Masher; },
        "Walks at the nearest foe on screen and presses attack, nothing else");
    arguments.add_flag_callback(
        "--newcomer", [options] { options->style = StageBot::Style::Newcomer; },
        "Walks on and mashes attack at whoever comes level with it, without ever stepping into a foe's lane");
    arguments
        .add_option("--patience", options->patience,
                    "Games over at one stage after which the player puts the game away, as lost (40)")
        ->check(CLI::Range(1, 1000));
    arguments.add_option("--write-records", options->recordsFile,
                         "Writes what the player had on reaching each stage, as the source of new_player_table.cpp");
    return [options] { return playCampaign(*options); };
}
