#pragma once

// The director's blocks for the two screens in front of online play; each runs once a step while its state lasts.

/// `ST_LOBBY`: regions, nick name and the room list.
void stepLobby();

/// `ST_MULTI`: the choice between arcade and rumble.
void stepMultiMenu();
