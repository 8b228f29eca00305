#pragma once

#include <string>

#include "platform/application.h"

struct GameOptions {
    /// Empty for the user's own.
    std::string profileFolder, settingsFile;
    engine::ApplicationOptions application;
};

/// Opens the services and the engine and registers the game, leaving the scene empty.
/// Throws std::runtime_error with one line for the user.
void openGame(const GameOptions& options);

/// Puts the director, the stage manager and the camera into the scene; the next frame shows the title.
void startGame();
