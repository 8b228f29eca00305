#pragma once

#include <string>

#include "platform/settings.h"
#include "saves/vaultkeep.h"

/// Whether the player's name begins with the prefix that this setting holds.
inline bool hasDeveloperName(const char* prefixSetting) {
    const std::string prefix = engine::settingText(prefixSetting);
    return !prefix.empty() && Vaultkeep::GetString("playerName").starts_with(prefix);
}
