#pragma once

#include "world/player.h"

namespace ai {

/// Called on each step of the walk at a live target, with whether the fighter is still walking at it rather than
/// standing where it means to. A fighter that pushes at a target for a while without coming nearer, such as one
/// behind a fence, gives that target up for a time.
void watchHeadway(Player& self, bool isPushing);

/// The target that the fighter has given up for now, or null.
const GameObj* givenUpTarget(const Player& self);

}  // namespace ai
