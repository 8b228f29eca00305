#pragma once

#include <set>
#include <string>
#include <vector>

class Player;

/// The crates broken in a run: when, where, what each held and who broke it, for telling what a stage's crates give
/// the player.
class CrateLog {
public:
    /// Call it once a frame, with the first player's fighter (null while it is dead) to tell its own breaks.
    void watch(const Player* fighter);
    /// Each crate broken: step, where, the item and who broke it ("me" for the first player), as a JSON array.
    std::string json() const;

private:
    /// The ids of the crates that stood whole at the last look: an id, unlike an address, is never another's.
    std::set<std::string> whole_;
    std::vector<std::string> broken_;
};

/// The name of an item by its weapon id, as the report gives it.
const char* itemName(int weaponID);
