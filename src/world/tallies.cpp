/*
 * Keeps the local player's counts of kills and deaths and passes them on to the achievements.
 * Deaths are reported one by one, whereas four kills only raise the counter and the fifth reports
 * all five.
 */
#include "world/tallies.h"

#include "core/common.h"
#include "director/game_ui.h"
#include "saves/achievements.h"

void countMyKill() {
    // Reported in batches, to spare the games service.
    constexpr int kBatch = 5;
    if (++GameUI::killCount < kBatch) return;
    GameUI::killCount = 0;
    GameUI::incrementAchievement(achievementId(Achievement::FewKills), kBatch);
    GameUI::incrementAchievement(achievementId(Achievement::ManyKills), kBatch);
}

void countMyDeath() {
    GameUI::playerDieFrame = Common::frameCount;
    ++GameUI::myDeath;
    GameUI::incrementAchievement(achievementId(Achievement::FewDeaths), 1);
    GameUI::incrementAchievement(achievementId(Achievement::ManyDeaths), 1);
}
