#pragma once

#include <string>

/// Notes an entry of the record that is in the store but cannot be read; true only the first time for each key.
bool noteDamagedEntry(const std::string& key);

/// Words for the player when the saved game could not be read at the start and was kept aside, saying where it is,
/// or when some of its entries were damaged; empty when everything was read, and on every call after the first.
std::string takeUnreadableSaveNotice();
