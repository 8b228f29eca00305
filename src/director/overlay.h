#pragma once

#include <string>

class GameObj;

// The pieces of the director's GUI event.

// What it draws.
void drawSuperFlash();
void drawFighterBars();
/// A foe's health bar shows for a while after each blow it takes; everyone else's always, except while the bars are
/// hidden (a pause, a fade, a large text or the continue screen).
bool showsHealthBar(const GameObj& obj);
void drawLobbyStatus();
/// The lobby's status line: how the connection stands, or an invitation when no room is listed.
std::string lobbyStatus();
void drawRoomNames();
/// On the world map, for the master of an online room.
void drawHostingNote();
void drawRespawnCounter(int stepsLeft);

// What it decides.
/// The living fighters of the local side: this device's, or online the whole room's.
int countLivingSide();
/// Whether this device sees the stage won as one of the two rules below finds it: the registered bosses down or, where
/// teams fight each other, one standing; in either case with no rumble entrant still to come.
bool seesStageWon();
void applyBossRule();
void applyLastTeamRule();
void enterOwnScore();
void applyRespawnRule();
void applyGameOverRule(int livingSide);
/// A super's flash holds time, and with it the fight's steps, which read the pause keys; while it lasts its GUI events
/// read them instead, so that a press in the flash pauses the fight as a click on the pause button does.
void readPauseKeysUnderFlash();

/// Shortcuts that only a developer's player name unlocks.
void readDeveloperKeys();
