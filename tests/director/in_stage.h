#pragma once

#include <gtest/gtest.h>

#include "director/game_ui.h"
#include "saves/game_save.h"
#include "tools/common/game_run.h"
#include "tools/common/hands.h"
#include "tools/common/stage_run.h"

// The real game, launched into a stage.

constexpr int kMobStage = 8, kDuelStage = 9, kRumbleStage = 14;

GameSave& record();

/// Launches the game and lets bots play the stage until its fight has begun.
StageRun& beginFight(const StageOptions& options);
/// Lets the bots play until the condition holds; false when it still does not after `maxFrames`.
bool playUntil(const std::function<bool()>& condition, int maxFrames = 3000);
bool playUntilState(int state, int maxFrames = 3000);

/// Presses a button of the first controller and lets go.
void press(Pad::Button button);

void knockOut(GameObj* fighter);
/// Knocks the bosses out and runs frames until the clear sequence has begun.
void winFight();
/// Knocks the local side out and runs frames until the continue screen would be up.
void loseFight();
/// The text of a canvas's child.
std::string textOf(const Object* canvas, std::string_view path);
