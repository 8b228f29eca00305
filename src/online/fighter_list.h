#pragma once

#include <string>
#include <string_view>
#include <vector>

// The players' fighters as the game status carries them: "p1_Ann_3,p2_Bob_0".

struct ListedFighter {
    std::string objectID;
    std::string nickName;
    int skinID = 0;

    bool operator==(const ListedFighter&) const = default;
};

std::string writeFighterList(const std::vector<ListedFighter>& fighters);
/// An entry that cannot be read is left out.
std::vector<ListedFighter> readFighterList(std::string_view text);
