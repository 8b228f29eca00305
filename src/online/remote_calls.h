#pragma once

#include <initializer_list>

#include "platform/network.h"

/// Sends one of the game's messages to the whole room; does nothing offline.
void callRoom(std::string_view name, std::initializer_list<engine::CallArgument> arguments);

/// Hands a call from the player with actor number `sender` to its receiver in `Common`. False, and nothing has
/// happened, when the call is unknown, is malformed or is not that player's to make.
bool deliverCall(int sender, const engine::RemoteCall& call);

/// What a newcomer is told of the ids of the dead, separated by commas: with the rest of the game status it fits in one
/// packet.
constexpr std::size_t kMaxToldDeadBytes = 24 * 1024;

/// The ids of the dead go to every newcomer, so what other peers add to them is bounded, in number and in bytes.
bool hasRoomForDeadID(std::string_view objectID);
