#pragma once

#include <string>

#include "platform/application.h"

struct GameOptions {
    /// Empty for the user's own.
    std::string profileFolder, settingsFile;
    engine::ApplicationOptions application;
    /// Builds the scene's template while the display opens, for a `startGame` that follows at once: one that adds
    /// assets of its own first leaves this off.
    bool buildsSceneEarly = false;
};

/// Opens the services and the engine and registers the game, leaving the scene empty.
/// Throws std::runtime_error with one line for the user.
void openGame(const GameOptions& options);

/// Puts the director, the stage manager and the camera into the scene; the next frame shows the title.
void startGame();
