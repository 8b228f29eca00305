#pragma once

#include "director/game_ui.h"

/// Clearing each of these stages opens the next chapter of the comic.
constexpr int kChapterStages[] = {8, 14, 27, 34, GameUI::MAX_STAGE_ID};
