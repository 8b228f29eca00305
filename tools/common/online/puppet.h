#pragma once

#include "tools/common/game_run.h"

/// Between two beats a puppet runs this many frames.
inline constexpr int kFramesPerBeat = 3;

/// Runs the game for the process that started this one, until that hangs up. At each beat it writes its `Sight` as a
/// line and waits for a line in return, which is empty or holds an order:
///
///     veteran STAGE | novice STAGE   opens the online stages up to STAGE; the first also raises every level
///     click PATH | type PATH TEXT    works a control with the mouse and the keyboard
///     fight | stroll | rest          what the bot does in a stage from now on; one who strolls never attacks
///     shoot FILE                     saves a picture
///     describe | record              answers with the state of the stage, or with the record
[[noreturn]] void runPuppet(const RunOptions& options);
