#pragma once

#include <optional>

#include "core/content/item.h"
#include "world/player.h"

namespace ai {

/// What a fighter knows on a step on which it decides.
struct Situation {
    Situation(Player& self, GameObj& target, float depthGap);

    /// The nearest hostile projectile, or null. Looked for only when a rule asks.
    const GameObj* shot() const;

    Player& self;
    GameObj& target;
    const Item& item;
    /// From the fighter to its target.
    const Vec3 offset;
    /// The gap in depth to the target that the fighter had when the step began.
    const float depthGap;

private:
    mutable std::optional<const GameObj*> shot_;
};

/// Draws from the fighter's own stream, whose cursor travels with its decisions.
bool rollBelow(float percent, Player& self);

/// True on steps 1, 1 + period, ... of the current state.
inline bool every(int period, const Player& self) {
    return self.stateFrame % period == 1;
}

/// +1 when `to` is the greater, else -1.
inline float sideOf(float from, float to) {
    return from < to ? 1 : -1;
}

bool isOwnedHere(const Player& self);
/// Online, the id of the player whose peer decides the fighter's moves and its next target.
std::string deciderOf(const GameObj& fighter);
/// Whether this peer decides the fighter's moves and its next target.
bool isDecidedHere(const Player& self);
/// Online, only the peer that decides picks the next target, and only in the fighter's routine, where the word that it
/// sends restarts nothing but the walk, as a resync does. Each peer sees the players where it sees them, and its own
/// nearer than they are, so peers that chose for themselves would each send the fighter after a player of their own.
bool mayRetarget(const Player& self);
/// Picks the nearest enemy, and tells the others at once of a new one, so the decision passes to the target's peer.
void retarget(Player& self);
bool hasLiveTarget(const Player& self);
/// The nearest enemy, passing over one that the fighter has given up while there is another. Without one, `targetID`
/// keeps naming the last.
void pickTarget(Player& self);

}  // namespace ai
