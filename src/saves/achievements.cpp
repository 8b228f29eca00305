/*
 * Looks up an achievement's id in the settings and passes unlocks, counted steps and the sign-in
 * result on to the engine.
 */
#include "saves/achievements.h"

#include "director/game_ui.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace {

/// The names under "achievements" in the settings, in the order of the enumeration.
constexpr const char* kSettingNames[] = {
    "gangLevel3",       "gangLevel12", "fiveCharacters", "twentyCharacters", "campaignMap",
    "stage14",          "stage22",     "stage34",        "lastStage",        "fewOnlineClears",
    "manyOnlineClears", "fewDeaths",   "manyDeaths",     "fewKills",         "manyKills",
};
// Catches a missing or surplus name at compile time, though not two names in the wrong order. An
// enumerator added after ManyKills has to take its place here.
static_assert(std::size(kSettingNames) == static_cast<size_t>(Achievement::ManyKills) + 1);

}  // namespace

std::string achievementId(Achievement achievement) {
    // The enumerator's number picks the name: GangLevel12 is 1, so the setting read is
    // "achievements.gangLevel12.id".
    return engine::settingText(std::string("achievements.") + kSettingNames[static_cast<int>(achievement)] + ".id");
}

void GameUI::unlockAchievement(const std::string& id) {
    engine::unlockAchievement(id);
}

void GameUI::incrementAchievement(const std::string& id, int steps) {
    engine::incrementAchievement(id, steps);
}

void GameUI::ProcessAuthentication(bool success) {
    engine::log(success ? "====> Authenticated achievements success." : "====> Authenticated achievements fail.");
}
