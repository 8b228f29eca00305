/*
 * Turns a command line into one run and a closing line of JSON. main lets each row of kCommands
 * declare its arguments on a subcommand and keeps the closures it gets back. After parsing, the
 * closure of the chosen subcommand runs inside runSafely, and finish prints its Report together
 * with what the engine noted meanwhile.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "core/common.h"
#include "platform/assets.h"
#include "platform/json.h"
#include "platform/localisation.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "tools/playtest/command.h"

// Each in the file of its name.
Command campaignCommand;
Command movesCommand;
Command monkeyCommand;
Command onlineCommand;
Command profileCommand;
Command puppetCommand;
Command recordCommand;
Command stageCommand;

namespace {

// Command is a function type, so `declare` points at one of the functions declared above; a new
// command needs both a declaration and a row.
struct CommandRow {
    const char* name;
    const char* summary;
    Command* declare;
};

constexpr CommandRow kCommands[] = {
    {"campaign", "A bot plays from the title on, through the menus", campaignCommand},
    {"moves", "Performs every move of a fighter against a standing target", movesCommand},
    {"monkey", "Presses keys, buttons and the screen at random", monkeyCommand},
    {"online", "Several game processes and a server play one stage", onlineCommand},
    {"profile", "Writes a profile folder with what a new player has on reaching a stage", profileCommand},
    {"puppet", "One of those processes; \"online\" starts them itself", puppetCommand},
    {"record", "Decodes a record, saves it, loads it back and encodes it", recordCommand},
    {"stage", "A bot plays one stage", stageCommand},
};

// A runtime_error becomes a default Report, with outcome "failed" and the goal not reached, so
// finish still prints its line and the exit code is 1. Other exceptions pass through.
Report runSafely(const std::function<Report()>& run) {
    try {
        return run();
    } catch (const std::runtime_error& error) {
        engine::report(error.what());
        return {};
    }
}

int finish(const Report& report) {
    nlohmann::ordered_json line{
        {"outcome", report.outcome},
        {"steps", Common::frameCount},
        {"continues", report.continues},
        {"missing_assets", engine::missingAssets()},
        {"missing_terms", engine::missingTerms()},
    };
    if (!engine::assetErrors().empty()) line["asset_errors"] = engine::assetErrors();
    // Details are JSON text, so "12" comes out as the number 12. Set last, a detail replaces a key
    // of the same name above, as playOnline does with steps and missing_assets.
    for (const auto& [key, json] : report.details)
        line[key] = engine::parseJson<nlohmann::ordered_json>(json, "the report of " + key);
    // An indent of -1 keeps everything on one line, and bytes that are not valid UTF-8 are
    // replaced where dump would otherwise throw.
    std::cout << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    return report.reachedGoal ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App arguments("Plays Brawlvane through its input devices and reports how it went");
    arguments.require_subcommand(1);
    std::map<std::string, std::function<Report()>> runs;
    for (const CommandRow& row : kCommands)
        runs[row.name] = row.declare(*arguments.add_subcommand(row.name, row.summary));
    // On --help or a bad argument this macro returns from main, before a command runs or reports.
    CLI11_PARSE(arguments, argc, argv);
    const Report report = runSafely(runs[arguments.get_subcommands().front()->get_name()]);
    // The run's last save may still be written beside the loop: whoever reads the outcome may open the profile next.
    engine::flushPreferences();
    return finish(report);
}
