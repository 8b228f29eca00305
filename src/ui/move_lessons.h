#pragma once

#include <optional>

#include "core/engine.h"

/// Teaches the moves of the fighter being played: of its children, those named after a move ("charge", "combo",
/// "special", "super") show only when that fighter has the move, and every shown child is stacked from the first
/// child's place down by `spacing`, so no gap is left where a move is missing.
class MoveLessons : public Component {
public:
    float spacing = 52;

    void onStart() override { teach(); }
    void onFrame() override { teach(); }

private:
    void teach();

    /// Where the first row stood when the lessons were first taught.
    std::optional<float> top_;
};
