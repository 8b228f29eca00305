// At -O2 GCC 12 suspects the way CLI11 parses a pair, wrongly.
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "platform/assets.h"
#include "platform/log.h"
#include "tools/common/game_run.h"
#include "tools/gallery/command.h"

// Each in the file of its name.
Command checkCommand;
Command comicCommand;
Command fightersCommand;
Command movesCommand;
Command mapCommand;
Command screensCommand;
Command showCommand;
Command spritesCommand;

namespace {

// Bits that a row combines to say which groups of options its command accepts, so a new group
// needs the next power of two.
enum Takes { kNames = 1, kOut = 2, kView = 4 };

struct CommandRow {
    const char* name;
    const char* summary;
    Command* run;
    int takes;
    /// A name that was asked for and not found fails the command, not only a mistake.
    bool needsEveryName = false;
};

// `main` walks this table twice, to declare the subcommands and to find the chosen one. A new
// command therefore needs only its declaration above, its function and a row here.
constexpr CommandRow kCommands[] = {
    {"check", "Builds every asset, or those whose names begin so, and lists the mistakes", checkCommand, kNames, true},
    {"comic", "Draws the story in every language: pages by number, strip, intro, or all", comicCommand, kNames | kOut},
    {"fighters", "Draws the named fighters, or all, from the side and the front", fightersCommand, kNames | kOut},
    {"moves", "Draws strips of a fighter's clips; --clip picks some by part of the name", movesCommand,
     kNames | kOut | kView},
    {"map", "Draws every zone of a map through its own camera", mapCommand, kNames | kOut},
    {"screens", "Draws the named menus, or all, at three shapes and in every language", screensCommand, kNames | kOut},
    {"show", "Draws templates as the game's camera sees them", showCommand, kNames | kOut | kView},
    {"sprites", "Draws sprites and pictures side by side", spritesCommand, kNames | kOut},
};

// A list such as `--yaw 0,90` replaces the default single 0. `at`, `zoom` and `pitch` stay empty
// when not given, so a command can tell an absent option from any value.
void declareView(CLI::App& command, Arguments& arguments) {
    command.add_option("--at", arguments.at, "The point looked at, as x,y,z")->delimiter(',');
    command
        .add_option("--zoom", arguments.zoom, "1 is the game's own view; without it a small thing fills the picture")
        ->check(CLI::PositiveNumber);
    command.add_option("--pitch", arguments.pitch, "How many degrees the camera looks down");
    command.add_option("--yaw", arguments.yaws, "Turns the template; a list gives a cell for each")->delimiter(',');
    command.add_option("--clip", arguments.clip, "Poses the template in this clip");
    command.add_option("--time", arguments.times, "From 0 to 1 along the clip; a list gives a cell for each")
        ->delimiter(',');
}

// Every subcommand binds its options to the same `Arguments`. They do not clash, since exactly one
// subcommand is accepted in a run, and fields that it does not declare keep their defaults.
void declare(CLI::App& command, int takes, Arguments& arguments) {
    if (takes & kNames) command.add_option("names", arguments.names);
    if (takes & kOut) {
        command.add_option("--out", arguments.out, "Where to write")->required();
        // 640x360 is split at the x into {640, 360}, and each number must lie between 32 and 4096.
        command.add_option("--size", arguments.size, "Of one picture, as WxH")
            ->delimiter('x')
            ->check(CLI::Range(32, 4096));
    }
    if (takes & kView) declareView(command, arguments);
}

void addAssetFile(const std::string& path) {
    std::ifstream file(path);
    engine::addAssetText(path, {std::istreambuf_iterator<char>(file), {}});
}

// Returns the exit code of the process: 1 when the command throws a runtime error, when an asset
// has a mistake, or when a name is missing and the row demands every name. Other kinds of
// exception pass through.
int run(const CommandRow& command, const Arguments& arguments, const std::vector<std::string>& assetFiles) {
    try {
        // The order matters: the further files are added to an open engine, and before the command
        // looks up any name, so that it can draw what they define.
        openEngine({.display = engine::Display::Offscreen});
        std::ranges::for_each(assetFiles, addAssetFile);
        command.run(arguments);
    } catch (const std::runtime_error& error) {
        engine::report(error.what());
        return 1;
    }
    // Missing names are listed for every command, but fail only those whose row sets
    // `needsEveryName`.
    for (const std::string& missing : engine::missingAssets()) std::cout << "missing " << missing << '\n';
    if (command.needsEveryName && !engine::missingAssets().empty()) {
        engine::report(std::to_string(engine::missingAssets().size()) + " assets are missing or cannot be read");
        return 1;
    }
    return engine::assetErrors().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App program("Draws Brawlvane's assets with the game's own renderer");
    // Falling through lets an option that the subcommand does not know reach the program, so
    // `--with` may also stand after the command's name.
    program.require_subcommand(1)->fallthrough();
    std::vector<std::string> assetFiles;
    // Each `--with` takes a single file. Were it to take more, the names that follow it would be
    // read as files; to add several, the option is repeated.
    program.add_option("--with", assetFiles, "A further asset file, such as a draft")
        ->check(CLI::ExistingFile)
        ->allow_extra_args(false);
    Arguments arguments;
    for (const CommandRow& row : kCommands)
        declare(*program.add_subcommand(row.name, row.summary), row.takes, arguments);
    // On a parse error or a call for help, this macro prints the message and returns from `main`.
    CLI11_PARSE(program, argc, argv);
    // The parser has insisted on one subcommand, and all of them come from this table, so one row
    // matches.
    for (const CommandRow& row : kCommands)
        if (program.got_subcommand(row.name)) return run(row, arguments, assetFiles);
}
