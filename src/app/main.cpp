#include <CLI/CLI.hpp>

#include "app/game.h"
#include "platform/log.h"

int main(int argc, char** argv) {
    GameOptions options;
    CLI::App flags("Brawlvane, a beat-'em-up for up to four players");
    flags.add_option("--profile", options.profileFolder, "The folder for the saved game and the preferences");
    flags.add_option("--settings", options.settingsFile, "A settings file that overrides the shipped values");
    CLI11_PARSE(flags, argc, argv);

    try {
        openGame(options);
        startGame();
    } catch (const std::runtime_error& error) {
        engine::report(error.what());
        return 1;
    }
    engine::runApplication();
    engine::closeApplication();
}
