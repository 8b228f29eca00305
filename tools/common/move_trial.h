#pragma once

#include <span>
#include <string>

#include "core/content/item.h"
#include "tools/common/bot/pad.h"
#include "world/player.h"

/// One of a fighter's moves, and how a player starts it.
struct Move {
    enum class Stance { Standing, Crouching, Airborne };

    const char* name;
    int state;
    std::string GameObj::*clip;
    Pad::Button button;
    Stance stance = Stance::Standing;
    /// What gives the move to a character; none for those that everyone has.
    bool Item::*flag = nullptr;
};

std::span<const Move> allMoves();

/// What came of performing a move once.
struct Trial {
    bool started = false, ended = false, keptHold = false;
    int steps = 0, hits = 0;
    float damage = 0;
    bool grabbed = false;
    /// What it did besides hurting, such as "summons"; empty for nothing.
    std::string effect;
};

/// Arranges the training room with a target at `distance`, then performs the move through the controller alone.
/// A `shotPath` that is not empty gets a picture of the first hit.
Trial tryMove(Pad& pad, const std::string& fighter, const Move& move, float distance, const std::string& shotPath);
