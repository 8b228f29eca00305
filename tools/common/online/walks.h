#pragma once

#include "tools/common/online/party.h"

// The ways through the menus that lead to an online fight.

/// Beats until the client's screen is of this state, has faded in and listens.
void awaitScreen(Party& party, const Client& client, int state);
void awaitLobby(Party& party, const Client& client);

/// From the title to the lobby, where the client types its name.
void enterLobby(Party& party, Client& client);
/// From the lobby into a new room, and on to a stage that the client's record has open.
void hostStage(Party& party, Client& host, int stageID);
/// From the lobby into the fight of the first room listed.
void joinRoom(Party& party, Client& guest);

/// Makes everyone a "veteran" or a "novice" and takes them to the lobby. The first `players` then meet in the stage.
void gather(Party& party, const std::string& rank, int stageID, int players);

/// What every client sees, for a report of what went wrong.
std::string describeParty(Party& party);
