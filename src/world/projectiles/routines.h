#pragma once

#include "world/weapon.h"

// The step routines of the weapon kinds. A weapon's age is its `stateFrame`.

/// False when the weapon is of no kind that flies.
bool stepFlight(Weapon& weapon);
/// The kinds that stay more or less in place: blasts, fires, the turret and the shield.
void stepBlast(Weapon& weapon);

/// Takes the weapon off the stage and leaves its `objDie` at `place`. Returns that, if it is a world object.
GameObj* burst(Weapon& weapon, Vec3 place);
