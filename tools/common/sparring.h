#pragma once

#include <functional>
#include <string_view>

#include "tools/common/game_run.h"
#include "world/player.h"

// Real fighters in the game's own scene, on bare boxes. The director is switched off, so no fight is ever decided, and
// there is no camera to hold anyone in its window.
namespace sparring {

/// Launches the game into an empty stage, tuned as a stage of middling difficulty.
void open(const RunOptions& options = {});
/// The same for a game that has been launched already.
void takeOver();

void addSolid(Vec3 min, Vec3 max);

/// A fighter that has not started yet. Throws when the assets have no such template.
Player& place(std::string_view name, Vec3 position, int teamID);
/// This device's own fighter, which nobody steers.
Player& placePlayer(std::string_view name, Vec3 position);
/// Awake from the start and owned by this peer.
Player& placeAi(std::string_view name, Vec3 position, int teamID = 20);

/// Whole steps; a super move does not stop time.
void run(int steps = 1);
bool runUntil(const std::function<bool()>& condition, int maxSteps);

}  // namespace sparring
