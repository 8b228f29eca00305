#pragma once

#include "tools/common/online/party.h"
#include "tools/playtest/command.h"

struct OnlineCommandOptions {
    PartyOptions party;
    int stageID = 8;
    /// Each fight leads on to the next by itself.
    int fights = 1;
    /// The last client joins after the others have fought for this many frames.
    int lateBy = 0;
    /// Empty for no pictures.
    std::string shotFolder;
    /// In frames, as is `traceInterval`, for which 0 is never.
    int shotInterval = 900;
    int traceInterval = 0;
    /// A hostile peer joins the fight, which must go on as it would without it.
    bool hostile = false;
};

Report playOnline(const OnlineCommandOptions& options);
