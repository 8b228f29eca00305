#pragma once

class Player;

/// Works out a starting fighter's side, health, damage and AI routine from its team and the stage's difficulty.
void takeRole(Player& fighter);

/// The record's level for a character; 0 for one that the record has no slot for.
int savedLevel(int charID);
