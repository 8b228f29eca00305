#pragma once

class GameObj;

// Puts this device's fighters into the running stage.

enum class Placement { StageStart, Continue };

/// One fighter per joined controller, the player's own alone, or the whole gang, as the stage asks.
void placeSide(Placement placement);
/// The local player's own fighter, which cannot be hurt for so many steps. Null when there is no stage.
GameObj* placeOwnFighter(int invulnerableSteps);
/// Tells the room of the local player's fighter.
void announceOwnFighter();
/// Brings back the co-op players who have been knocked out.
void replaceFallenCoopPlayers();
