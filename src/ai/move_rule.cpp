/*
 * Evaluates move rules in list order: the first whose condition and chance both pass runs one move
 * and ends the search, and if none passes nothing happens.
 */
#include "ai/move_rule.h"

#include <algorithm>

namespace ai {

bool Condition::holds(const Situation& situation) const {
    return std::all_of(bands_.begin(), bands_.begin() + count_, [&](const Band& band) {
        const float value = band.measure.of(situation);
        return value > band.low && value < band.high;
    });
}

bool Chance::comesUp(const Situation& situation) const {
    if (field_) return rollBelow(situation.item.*field_, situation.self);
    // kCertain skips the draw altogether, while a fixed 0 or 100 still goes through rollBelow.
    return percent_ == kCertain || rollBelow(percent_, situation.self);
}

void chooseMove(std::span<const MoveRule> rules, const Situation& situation) {
    for (const MoveRule& rule : rules) {
        // Drawn only when the condition holds, so every peer's cursor advances alike.
        if (!rule.when.holds(situation) || !rule.chance.comesUp(situation)) continue;
        (rule.share.comesUp(situation) ? rule.move : rule.otherwise)(situation);
        return;
    }
}

}  // namespace ai
