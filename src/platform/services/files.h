#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Each throws std::system_error, naming the file, when it fails.
namespace engine {

std::string readWholeFile(const std::filesystem::path& file);

/// Leaves the old file or the new one, whenever the process dies. Only the owner may read it. Creates its folder.
void replaceFile(const std::filesystem::path& file, std::string_view bytes);

/// Removes the drafts that replaceFile left in the folder when a process died in mid-write. A draft of a process that
/// still runs is its own business. Throws nothing: a draft that stays costs only its room.
void removeLeftoverDrafts(const std::filesystem::path& folder);

}  // namespace engine
