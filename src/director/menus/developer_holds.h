#pragma once

class GameUI;

// Long presses on the title screen that reset or prepare the record. They act only for a developer's player name.

/// On the Play and Multi buttons.
void readDeveloperButtonHolds();
/// On the middle of the screen.
void readDeveloperScreenHolds(GameUI& director);
