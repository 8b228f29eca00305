#pragma once

#include "tools/playtest/command.h"

struct MonkeyOptions {
    /// Of the monkey and of the game.
    unsigned seed = 1;
    int frames = 20000;
    /// The stage it begins in; 0 for the title.
    int stageID = 0;
    /// Every so many frames one is really drawn; 0 for none.
    int drawEvery = 0;
};

/// Plays the game with random keys, buttons, touches, resizes and pauses. It fails on a mistake in an asset, on a
/// record that has become unsound, or when a menu is left with nothing to press.
Report runMonkey(const MonkeyOptions& options);
