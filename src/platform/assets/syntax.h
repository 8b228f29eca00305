#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One line of an asset file with the lines under it; its values are still source text.
struct Line {
    struct Pair {
        std::string key, value;
    };

    std::string word;
    std::vector<std::string> values;
    std::vector<Pair> pairs;
    std::vector<Line> children;
    const std::string* file = nullptr;
    int number = 0;

    const std::string* find(std::string_view key) const;
    bool hasFlag(std::string_view flag) const;
};

/// The top-level lines of a file. Mistakes are reported and their lines left out. `file` must outlive the result.
std::vector<Line> parseAssetText(const std::string& file, std::string_view text);

void reportAssetError(const Line& where, std::string_view what);

}  // namespace engine
