/*
 * Starts the program: reads the flags, opens the game, puts in the scene and runs it, or only
 * prints the local server's ports.
 */
#include <CLI/CLI.hpp>

#include "app/game.h"
#include "online/servers.h"
#include "platform/log.h"
#include "platform/services.h"

int main(int argc, char** argv) {
    GameOptions options{.buildsSceneEarly = true};
    CLI::App flags("Brawlvane, a beat-'em-up for up to four players");
    flags.add_option("--profile", options.profileFolder, "The folder for the saved game and the preferences");
    flags.add_option("--settings", options.settingsFile, "A settings file that overrides the shipped values");
    bool isServerQuery = false;
    flags.add_flag("--local-server-flags", isServerQuery, "Only prints the ports that a server on loopback must serve");
    CLI11_PARSE(flags, argc, argv);

    try {
        // Needs the services but no display, so it returns before `openGame`.
        if (isServerQuery) {
            engine::openServices(options.profileFolder, options.settingsFile);
            std::cout << localServerFlags() << '\n';
            return 0;
        }
        openGame(options);
        startGame();
    } catch (const std::runtime_error& error) {
        engine::report(error.what());
        return 1;
    }
    // Outside the `try`: only failures while opening or starting become a report and exit code 1.
    engine::runApplication();
    engine::closeApplication();
}
