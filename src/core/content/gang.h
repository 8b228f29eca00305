#pragma once

#include <string>
#include <vector>

/// A rival gang: its title and its members' words, by tier.
class Gang {
public:
    /// Throws std::out_of_range unless the number is 0 to 32.
    explicit Gang(int newGangID);
    /// A boss alone, by word ("eagle").
    explicit Gang(const std::string& charName);

    std::string name;
    std::vector<std::string> bossList;
    std::vector<std::string> specialList;
    std::vector<std::string> midList;
    std::vector<std::string> trashList;
    std::string bossName;
    int gangID = 10;
    int outfitID = -1;
};
