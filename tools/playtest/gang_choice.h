#pragma once

#include <optional>
#include <string>
#include <vector>

// What a player decides between the stages.

/// The gang for the chosen stage, as template names with the leader first. Each of `setbacks` hands the lead to the
/// next best fighter.
std::vector<std::string> chooseGang(int setbacks);

/// Whether the fighters owned are too few to fill the star budget.
bool hasIdleStars();
bool canDraft();

/// The weapon to pay for next, if any is worth it and affordable.
std::optional<int> chooseUpgrade();
