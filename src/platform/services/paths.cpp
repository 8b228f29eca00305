/*
 * Works out the folders for assets, profile and cache from the program's own place, the
 * environment and a chosen profile. Results are computed on each call, so setProfileFolder affects
 * only later ones and belongs before anything that reads the profile. Without a usable folder
 * profileFolder throws, while cacheFolder returns an empty string.
 */
#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

std::string chosenProfile;

/// As the XDG rules say: a relative path in either variable counts as none.
std::optional<std::filesystem::path> userDataFolder() {
    // The test for a slash also turns away an empty variable.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data;
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".local/share";
    return std::nullopt;
}

std::optional<std::filesystem::path> userCacheFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') return cache;
    if (const char* home = std::getenv("HOME"); home && *home == '/') return std::filesystem::path(home) / ".cache";
    return std::nullopt;
}

}  // namespace

std::string programFolder() {
    std::error_code ignored;
    // On Linux this link names the running program, so the assets are found from any working
    // directory. If it cannot be read, the working directory stands in.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return program.empty() ? "." : program.parent_path().string();
}

std::string assetsFolder() {
    return programFolder() + "/assets";
}

std::string profileFolder() {
    if (!chosenProfile.empty()) return chosenProfile;
    const auto data = userDataFolder();
    if (!data) {
        throw std::runtime_error(
            "There is no folder for the saved game: neither XDG_DATA_HOME nor HOME names one. "
            "Give one with --profile");
    }
    return (*data / "brawlvane").string();
}

void setProfileFolder(const std::string& folder) {
    chosenProfile = folder;
}

std::string cacheFolder() {
    const auto cache = userCacheFolder();
    return cache ? (*cache / "brawlvane").string() : std::string();
}

}  // namespace engine
