#pragma once

#include <string>

namespace engine {

/// The folder that holds the running program.
std::string programFolder();
/// "assets" beside the program.
std::string assetsFolder();

/// Where the player's files are kept: "brawlvane" in the user's data folder, unless set. Throws std::runtime_error,
/// with one line for the user, when it is not set and the environment names no data folder.
std::string profileFolder();
void setProfileFolder(const std::string& folder);

/// "brawlvane" in the user's cache folder, for what can be lost and made again; empty when the environment names none.
std::string cacheFolder();

}  // namespace engine
