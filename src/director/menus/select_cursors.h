#pragma once

// The four cursors of the character-select screen. The keyboard shares the first with controller 0.

void createCursors();
/// Moves, clicks, locks in and starts. False when the rest of the step must not run.
bool driveCursors();
void joinControllers();
/// Shows the cursors that are in use, and leaves the keyboard's focus on the first.
void showCursors();
/// A popup has the focus for now.
void suspendCursors();
/// In local co-op: makes the roster the fighters of the controllers that have joined.
void gatherLocalPlayers();
