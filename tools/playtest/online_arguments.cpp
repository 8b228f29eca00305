/*
 * Sets up two commands, each by binding its command-line options to a shared options struct and
 * returning a closure that runs it. CLI11 writes into the struct while it parses, so the closure
 * must be called after parsing. The shared pointer in the closure keeps the bound fields alive
 * until then, so the closure has to be kept while the arguments are parsed.
 */
#include <CLI/CLI.hpp>

#include "director/game_ui.h"
#include "online/tandor_menu.h"
#include "tools/common/online/puppet.h"
#include "tools/playtest/online.h"

std::function<Report()> onlineCommand(CLI::App& arguments) {
    const auto options = std::make_shared<OnlineCommandOptions>();
    PartyOptions& party = options->party;
    arguments.add_option("--clients", party.clients, "How many game processes")->check(CLI::Range(1, 4));
    arguments.add_option("--stage", options->stageID, "The stage")->check(CLI::Range(1, GameUI::MAX_STAGE_ID));
    arguments.add_option("--fights", options->fights, "How many to win in a row")->check(CLI::Range(1, 99));
    arguments.add_option("--late", options->lateBy, "The last client joins after so many frames of fighting");
    arguments.add_option("--delay", party.delayMs, "Milliseconds to the relay, and as many back")
        ->check(CLI::Range(0, 2000));
    arguments.add_option("--loss", party.loss, "The share of packets lost each way")->check(CLI::Range(0.0, 1.0));
    const auto* speed =
        arguments.add_option("--speed", party.speed, "At most this many times real time; 8, or 1 with a delay")
            ->check(CLI::Range(0.1, 1000.0));
    arguments.add_option("--seed", party.seed, "Of the games' random draws");
    arguments.add_option("--shots", options->shotFolder, "A folder for pictures from every client");
    arguments.add_option("--shot-every", options->shotInterval, "Frames between pictures")->check(CLI::PositiveNumber);
    arguments.add_option("--trace", options->traceInterval, "Prints what each client sees every so many frames");
    arguments.add_flag("--hostile", options->hostile,
                       "A peer that forges, floods and oversizes calls about the others joins the fight");
    // The App owns the option behind speed, so it has to outlive this closure.
    return [options, speed] {
        // This rule joins two options, so it waits until both are parsed.
        if (options->hostile && options->party.clients >= TandorMenu::kRoomSize)
            throw CLI::ValidationError("--hostile", "the hostile peer needs a seat of the room: at most 3 clients");
        // The count tells a speed that was given from the default: --delay 100 alone plays at 1,
        // while --delay 100 --speed 4 stays at 4.
        if (options->party.delayMs > 0 && speed->count() == 0) options->party.speed = 1;
        return playOnline(*options);
    };
}

std::function<Report()> puppetCommand(CLI::App& arguments) {
    const auto options = std::make_shared<RunOptions>();
    arguments.add_option("--profile", options->profileFolder, "Its profile folder")->required();
    arguments.add_option("--settings", options->settingsFile, "Settings that name the server")->required();
    arguments.add_option("--seed", options->seed, "Of every random draw");
    // Without the flag the callback does not run, and the display keeps its default.
    arguments.add_flag_callback(
        "--offscreen", [options] { options->display = engine::Display::Offscreen; }, "Lets it take pictures");
    return [options]() -> Report { runPuppet(*options); };
}
