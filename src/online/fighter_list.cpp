#include "online/fighter_list.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/text.h"

namespace {

// A comma in a nick travels as this character, which nobody can type. An underscore needs no stand-in: the nick is
// whatever lies between the first and the last one.
constexpr char kCommaInNick = '\x1f';

std::string replaced(std::string text, char from, char to) {
    std::ranges::replace(text, from, to);
    return text;
}

std::optional<ListedFighter> readEntry(const std::string& entry) {
    const std::size_t first = entry.find('_'), last = entry.rfind('_');
    if (first == last) return std::nullopt;
    ListedFighter fighter{entry.substr(0, first), replaced(entry.substr(first + 1, last - first - 1), kCommaInNick, ',')};
    const char* end = entry.data() + entry.size();
    const auto number = std::from_chars(entry.data() + last + 1, end, fighter.skinID);
    if (number.ec != std::errc() || number.ptr != end) return std::nullopt;
    return fighter;
}

}  // namespace

std::string writeFighterList(const std::vector<ListedFighter>& fighters) {
    std::string text;
    for (const auto& [objectID, nickName, skinID] : fighters) {
        if (!text.empty()) text += ',';
        text += objectID + '_' + replaced(nickName, ',', kCommaInNick) + '_' + std::to_string(skinID);
    }
    return text;
}

std::vector<ListedFighter> readFighterList(std::string_view text) {
    std::vector<ListedFighter> fighters;
    for (const std::string& entry : splitText(text, ',')) {
        if (const auto fighter = readEntry(entry)) fighters.push_back(*fighter);
    }
    return fighters;
}
