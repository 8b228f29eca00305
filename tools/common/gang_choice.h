#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// What a player decides between the stages.

/// For each fighter, by template name, the games over it has led the gang into less the stages it has since led
/// the gang through: a player trusts a fighter less after each loss and trusts it again as it wins.
using Distrust = std::map<std::string, int>;

/// The gang for the chosen stage, as template names with the leader first: of the few fighters that the player trusts
/// most, the one that has led fewest of `lostHere`, the games over at this stage, leads, the most trusted first. So
/// after a game over the lead goes to someone who has not lost here while there is one.
std::vector<std::string> chooseGang(const Distrust& distrust, const Distrust& lostHere);

/// Whether the fighters owned are too few to fill the star budget.
bool hasIdleStars();
bool canDraft();

/// The weapon to pay for next, if any is worth it and affordable.
std::optional<int> chooseUpgrade();
