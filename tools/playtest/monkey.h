#pragma once

#include "tools/playtest/command.h"

/// Plays the game with random keys, buttons, touches, resizes and pauses. It fails on a mistake in an asset, on a
/// record that has become unsound, or when a menu is left with nothing to press.
Report runMonkey(unsigned seed, int frames);
