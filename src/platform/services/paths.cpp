#include "platform/paths.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

std::string chosenProfile;

std::filesystem::path userDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share";
}

}  // namespace

std::string programFolder() {
    std::error_code ignored;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return program.empty() ? "." : program.parent_path().string();
}

std::string assetsFolder() {
    return programFolder() + "/assets";
}

std::string profileFolder() {
    return chosenProfile.empty() ? (userDataFolder() / "brawlvane").string() : chosenProfile;
}

void setProfileFolder(const std::string& folder) {
    chosenProfile = folder;
}

}  // namespace engine
