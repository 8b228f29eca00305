#pragma once

#include <string>

enum class Achievement {
    // Unlocked at once.
    GangLevel3,
    GangLevel12,
    FiveCharacters,
    TwentyCharacters,
    CampaignMap,
    Stage14,
    Stage22,
    Stage34,
    LastStage,
    // Counted up; each pair counts the same thing towards a near and a far goal.
    FewOnlineClears,
    ManyOnlineClears,
    FewDeaths,
    ManyDeaths,
    FewKills,
    ManyKills,
};

/// The games service's id, from the settings: what GameUI::unlockAchievement and incrementAchievement take.
std::string achievementId(Achievement achievement);
