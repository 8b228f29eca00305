#pragma once

#include <string>

/// Words for the player when the saved game could not be read at the start and was kept aside, saying where it is;
/// empty when everything was read, and on every call after the first.
std::string takeUnreadableSaveNotice();
