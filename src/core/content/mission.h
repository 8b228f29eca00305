#pragma once

#include <optional>
#include <string>
#include <vector>

/// One stage of the campaign, with its texts in the language current when it was built.
class Mission {
public:
    /// A number below 1 gives the first stage, one beyond the last an empty duel.
    explicit Mission(int stageID);

    /// The opponents' words ("bvulcrux"), boss first; in a rumble the boss comes last.
    std::vector<std::string> charList{"empty"};
    std::string bossName;
    std::optional<std::string> fightRules;
    std::string bossMapName;  // the first portrait of the stage information
    int mapID = 1;
    float diff = 3;
    int outfitID = -1;
    int areaID = 0;
    int endTurn = 0;
    std::string name;
    std::string introMsg;
    std::string endMsg;
    int reward = 0;
    bool isFFA = false;
    bool isBeat = false;
    bool isBombs = false;
    bool isRumble = false;
    bool is1V1 = false;
    bool isMob = false;
};
