#pragma once

class Player;

// The AI states that are more, or other, than a profile of the walker.
namespace ai {

struct Profile;

// acrobatics.cpp: played out by every peer on its own, up to the return to the default state.
void doJump(Player& self);
void doDoubleJump(Player& self);
void doSomersault(Player& self);
void doRoll(Player& self);
void doAirMove(Player& self);
void doGrab(Player& self);

// sleep.cpp
void doSleep(Player& self);

// entrances.cpp
void doRumbleEntrance(Player& self);
void doEagleWait(Player& self);
void doEagleEntrance(Player& self);
void doSmithEntrance(Player& self);

// bike.cpp
void doRide(Player& self);

// gaits.cpp: these stand in for `walk`.
bool chase(Player& self, const Profile& profile);
bool carry(Player& self, const Profile& profile);

}  // namespace ai
