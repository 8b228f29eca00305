#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// What a player decides between the stages.

/// For each fighter, by template name, the games over it has led the gang into less the stages it has since led
/// the gang through: a player trusts a fighter less after each loss and trusts it again as it wins.
using Distrust = std::map<std::string, int>;

/// The gang for the chosen stage, as template names with the leader first: the strongest fighter that the player
/// trusts most leads, and each of `setbacks` at this stage hands the lead to the next.
std::vector<std::string> chooseGang(const Distrust& distrust, int setbacks);

/// Whether the fighters owned are too few to fill the star budget.
bool hasIdleStars();
bool canDraft();

/// The weapon to pay for next, if any is worth it and affordable.
std::optional<int> chooseUpgrade();
