#pragma once

#include <string>
#include <string_view>
#include <vector>

// Deployment values: the shipped assets/settings.json, overridden value by value by the user's own file.
// Keys are dotted paths, such as "store.password". A key that is absent gives the fallback.
namespace engine {

/// An empty name means the shipped values alone, which is also what the getters see if this is never called.
/// Throws std::runtime_error, with one line for the user, when a file is unreadable or a value has the wrong type.
void loadSettings(const std::string& userFile);
/// Applies JSON text as if it were one more settings file.
void overrideSettings(std::string_view json);

std::string settingText(std::string_view key, const std::string& fallback = "");
int settingInt(std::string_view key, int fallback = 0);
double settingNumber(std::string_view key, double fallback = 0);
bool settingFlag(std::string_view key, bool fallback = false);
/// An array of texts.
std::vector<std::string> settingList(std::string_view key);
/// The names inside a group, in the order of the file.
std::vector<std::string> settingNames(std::string_view key);

}  // namespace engine
