#pragma once

#include "tools/common/stage_run.h"
#include "tools/playtest/command.h"

struct StageCommandOptions {
    StageOptions stage;
    unsigned seed = 1;
    /// Empty for no pictures.
    std::string shotFolder;
    /// In steps, as is `traceInterval`, for which 0 is never.
    int shotInterval = 600;
    int traceInterval = 0;
    /// How many times a player who loses tries again from the same record, counting the first.
    int attempts = 1;
    bool listsWounds = false;
    /// Plays in a window, and hands the game to the keyboard and mouse once the bot's run ends.
    bool isWindowed = false;
    /// The profile folder to play from and to keep; empty for a temporary one.
    std::string profileFolder;
    bool isVeteran = false, isMasher = false, isNewcomer = false, isOracle = false, isSelfAtOnce = false;
};

Report playStage(const StageCommandOptions& options);
