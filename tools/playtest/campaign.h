#pragma once

#include <string>

#include "tools/common/bot/stage_bot.h"
#include "tools/playtest/command.h"

struct CampaignOptions {
    /// What a new player has, in place of a veteran's record.
    bool newProfile = false;
    /// The last stage to clear.
    int lastStage = 0;
    unsigned seed = 1;
    StageBot::Style style = StageBot::Style::Fair;
    /// Empty for no pictures.
    std::string shotFolder;
    /// Lost attempts at one stage, after which the player puts the game away.
    int patience = 40;
    /// Where to write the table of what the player had on reaching each stage; empty for nowhere.
    std::string recordsFile;
};

/// Plays from the title on, through the menus, until the last stage and the story that follows it are over.
Report playCampaign(const CampaignOptions& options);
