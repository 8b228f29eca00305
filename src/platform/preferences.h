#pragma once

#include <string>

// Small values that outlive the process, in one file of the profile folder.
namespace engine {

std::string preferenceText(const std::string& key, const std::string& fallback = "");
int preferenceInt(const std::string& key, int fallback = 0);
/// The stored value as JSON, whatever its type (a text comes quoted); empty when there is none.
std::string preferenceJson(const std::string& key);
bool hasPreference(const std::string& key);
/// Of a file that was damaged at the start, the text entry `key` that the damage cut short, as far as it went: for a
/// reader that can tell what of it is whole. Empty when there is none, or once the entry is set again.
std::string preferenceCutShort(const std::string& key);

void setPreference(const std::string& key, const std::string& value);
void setPreference(const std::string& key, int value);
void removePreference(const std::string& key);
void removeAllPreferences();

/// Writes the file if anything has changed, and returns once it is written. A kill at any moment leaves the old file or
/// the new one. A failure is reported, and the next call tries again.
void flushPreferences();
/// As flushPreferences, but the file is written on a thread of its own, since a disk that others keep busy can take
/// tens of milliseconds to make it last; the loop calls this at the end of every frame. A write still going on when it
/// is called again leaves what has changed since to the next call; flushPreferences waits for it first.
void flushPreferencesAside();
/// Where the file that could not be read at the start is kept (from the first write on); empty when it was read.
std::string unreadablePreferencesKeptAs();
std::string preferencesFile();

/// Forgets what is in memory, so that the next access reads the profile folder's file, as a new process would.
void reloadPreferences();

}  // namespace engine
