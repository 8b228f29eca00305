#pragma once

#include <deque>
#include <functional>
#include <string>

#include "tools/common/bot/progress_watch.h"
#include "tools/common/bot/stage_bot.h"

class GameSave;

/// Fighter levels have no cap, and online play earns them without any story progress.
constexpr int kVeteranFighterLevel = 70;

struct StageOptions {
    /// What the player has: a veteran's gang of one at `level`, what a new player has on reaching the stage, or what
    /// the profile that the game opened with holds.
    enum class Record { Veteran, NewPlayer, Profile };

    int stageID = 1;
    Record record = Record::Veteran;
    /// A character word, such as "sally". For a new player, empty keeps the gang of the record.
    std::string fighter = "jimothy";
    int level = kVeteranFighterLevel;
    int players = 1;
    StageBot::Style style = StageBot::Style::Fair;
    /// A lone level-1 fighter who only walks on, in place of a veteran who fights.
    bool passive = false;
    /// On the campaign map, plays on to its end rather than stopping after this stage's boss.
    bool wholeMap = false;
    /// A row in the new player table's form, played in place of the table's own row for the stage.
    std::string recordRow;
    /// Another attempt after a game over: the draws and the steps go on from where the last attempt left them, as
    /// they do for a player who tries again, rather than starting where the record's campaign met the stage.
    bool isRetry = false;
};

void makeVeteran(GameSave& record, int fighterLevel = kVeteranFighterLevel);

/// Prepares the record and enters the stage as the menus would. The game must have been launched.
/// Throws std::runtime_error for a fighter that does not exist.
void enterStage(const StageOptions& options);

/// As a player who has lost does before trying again: turns the continue down where it is offered, and leaves the
/// result for the map. Throws std::runtime_error when a screen on the way cannot be left.
void leaveLostStage();

/// One stage, played by bots from the ready state to its end.
class StageRun {
public:
    enum class Outcome { Playing, Clear, Lost, Stuck };

    /// Plugs the controllers in and enters the stage.
    explicit StageRun(const StageOptions& options);

    /// Lets the bots act for the next frame, which the caller then runs.
    Outcome advance();
    /// Runs frames until the stage has an outcome.
    Outcome play();

    int continuesTaken() const { return continues_; }
    std::deque<StageBot>& bots() { return bots_; }

private:
    Outcome judge() const;

    StageOptions options_;
    std::deque<StageBot> bots_;
    ProgressWatch watch_;
    int frames_ = 0;
    int continues_ = 0;
    bool wasGameOver_ = false;
    /// On the campaign map the fight goes on into the next stage's zone, after this stage's own zone showed its clear.
    bool hasClearedOwnZone_ = false;
};
