#include "tools/common/new_player_record.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>
#include <map>
#include <stdexcept>
#include <vector>

#include "saves/game_save.h"

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(separator), text.size());
        if (end > 0) parts.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parts;
}

template <typename Number>
Number numberOf(std::string_view text) {
    Number value{};
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size())
        throw std::runtime_error(fmt::format("\"{}\" is not a number", text));
    return value;
}

std::map<std::string_view, std::string_view> wordsOf(std::string_view row) {
    std::map<std::string_view, std::string_view> words;
    for (const std::string_view word : split(row, ' ')) {
        const std::size_t equals = word.find('=');
        if (equals == std::string_view::npos) throw std::runtime_error(fmt::format("\"{}\" has no value", word));
        words[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return words;
}

/// Each owned, offered or tried fighter as id:status:level:xp:tries.
std::string fightersOf(const GameSave& record) {
    std::vector<std::string> fighters;
    for (int id = 0; id < GameSave::kCharacters; ++id)
        if (record.charStatus[id] != GameSave::kLocked || record.charTryCount[id] > 0)
            fighters.push_back(fmt::format("{}:{}:{}:{}:{}", id, record.charStatus[id], record.charLevel[id],
                                           record.charXP[id], record.charTryCount[id]));
    return fmt::format("{}", fmt::join(fighters, ","));
}

void applyFighters(std::string_view list, GameSave& record) {
    record.charStatus.fill(GameSave::kLocked);
    record.charTryCount.fill(0);
    for (const std::string_view fighter : split(list, ',')) {
        const std::vector<std::string_view> parts = split(fighter, ':');
        const int id = parts.empty() ? -1 : numberOf<int>(parts[0]);
        if (parts.size() != 5 || id < 0 || id >= GameSave::kCharacters)
            throw std::runtime_error(fmt::format("\"{}\" is not a fighter", fighter));
        record.charStatus[id] = numberOf<int>(parts[1]);
        record.charLevel[id] = numberOf<int>(parts[2]);
        record.charXP[id] = numberOf<float>(parts[3]);
        record.charTryCount[id] = numberOf<int>(parts[4]);
    }
}

}  // namespace

std::string describeRecord(int stageID, const GameSave& record) {
    return fmt::format(
        "stage={} level={} xp={} coins={} continues={} beat={:d} drafted={:d} weapons={} gang={} "
        "fighters={}",
        stageID, record.myLevel, record.myXP, record.myCoin, record.myContinue, record.beatCampaign,
        record.hasFirstChallenge, fmt::join(record.weaponLevel, ","), fmt::join(record.equipListChar, ","),
        fightersOf(record));
}

void applyRecord(std::string_view row, GameSave& record) {
    auto words = wordsOf(row);
    const auto take = [&words, row](std::string_view key) {
        const auto word = words.find(key);
        if (word == words.end()) throw std::runtime_error(fmt::format("The row \"{}\" has no {}", row, key));
        return word->second;
    };
    record.myLevel = numberOf<int>(take("level"));
    record.myXP = numberOf<float>(take("xp"));
    record.myCoin = numberOf<int>(take("coins"));
    record.myContinue = numberOf<int>(take("continues"));
    record.beatCampaign = numberOf<int>(take("beat")) != 0;
    record.hasFirstChallenge = numberOf<int>(take("drafted")) != 0;
    const std::vector<std::string_view> weapons = split(take("weapons"), ',');
    if (weapons.size() != record.weaponLevel.size())
        throw std::runtime_error("A row lists the wrong number of weapons");
    for (std::size_t i = 0; i < weapons.size(); ++i) record.weaponLevel[i] = numberOf<int>(weapons[i]);
    record.equipListChar.clear();
    for (const std::string_view member : split(take("gang"), ',')) record.equipListChar.emplace_back(member);
    applyFighters(take("fighters"), record);
}

std::string describeArrival(int step, int cursor) {
    return fmt::format("step={} cursor={}", step, cursor);
}

Arrival arrivalOf(std::string_view row) {
    const auto words = wordsOf(row);
    const auto optionalNumber = [&words](std::string_view key) -> std::optional<int> {
        const auto word = words.find(key);
        if (word == words.end()) return std::nullopt;
        const int value = numberOf<int>(word->second);
        if (value < 0) throw std::runtime_error(fmt::format("A row's {} is below 0", key));
        return value;
    };
    return {.step = optionalNumber("step"), .cursor = optionalNumber("cursor")};
}

std::optional<std::string_view> newPlayerRow(int stageID) {
    const std::string prefix = fmt::format("stage={} ", stageID);
    for (const std::string_view row : newPlayerTable())
        if (row.starts_with(prefix)) return row;
    return std::nullopt;
}

std::string tableSource(std::span<const std::string> rows) {
    std::string text =
        "// Written by `playtest campaign --new-profile --write-records FILE`; see docs/testing.md.\n"
        "// clang-format off\n"
        "#include \"tools/common/new_player_record.h\"\n\nnamespace {\n\nconstexpr std::string_view kRows[] = {\n";
    for (const std::string& row : rows) text += fmt::format("    \"{}\",\n", row);
    return text +
           "};\n\n}  // namespace\n\nstd::span<const std::string_view> newPlayerTable() {\n    return kRows;\n}\n";
}
