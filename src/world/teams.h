#pragma once

// The sides that an object's `teamID` names. Objects of one team never hit each other.

/// Hits nothing: after-images, a bike that has lost its rider.
constexpr int kNeutralTeam = -1;
constexpr int kNoTeam = 0;
constexpr int kPlayersTeam = 1;
/// In a free-for-all, every team from here on is a rival under the AI.
constexpr int kFirstFreeForAllTeam = 6;
/// From here on a death is remembered, so that a player who joins later does not meet the dead.
constexpr int kFirstRememberedTeam = 10;
constexpr int kPickupTeam = 19;
/// Crates are on this team too.
constexpr int kFirstEnemyTeam = 20;
