#include "saves/game_save.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/content/item.h"
#include "platform/log.h"
#include "saves/record_fields.h"
#include "saves/record_format.h"

namespace {

constexpr int kRegions = 4;
constexpr int kQualityLevels = 3;

template <class Value>
std::string textOf(const Value& value) {
    if constexpr (std::is_same_v<Value, bool>) {
        return value ? "True" : "False";
    } else if constexpr (SingleValue<Value> || std::is_same_v<Value, std::string>) {
        return fmt::format("{}", value);
    } else {
        std::vector<std::string> elements;
        for (const auto& element : value) elements.push_back(textOf(element));
        return fmt::format("{}", fmt::join(elements, "|"));
    }
}

void keepBelow(int& index, int count, int fallback) {
    if (index < 0 || index >= count) index = fallback;
}

void keepFinite(float& number) {
    if (!std::isfinite(number)) number = 0;
}

void keepKnownFighters(Roster& roster) {
    const std::vector<std::string> known = Item::rosterNames();
    std::erase_if(roster, [&](const std::string& name) {
        return std::ranges::find(known, name) == known.end() || !Item(name).isChar;
    });
    if (roster.size() > GameSave::kRosterSlots) roster.resize(GameSave::kRosterSlots);
}

}  // namespace

GameSave& GameSave::instance() {
    static GameSave record;
    return record;
}

std::string GameSave::ToString() const {
    std::vector<std::string> fields;
    forEachField(*this,
                 [&](const std::string& name, const auto& field) { fields.push_back(name + "=" + textOf(field)); });
    return fmt::format("[GameSave: {}]", fmt::join(fields, ", "));
}

std::string GameSave::ToBytes() const {
    return record_format::write(*this);
}

std::optional<GameSave> GameSave::FromBytes(std::string_view bytes) {
    if (bytes.empty()) {
        engine::log("SavedGameData:FromBytes - Serialization of zero sized array");
        return std::nullopt;
    }
    try {
        return record_format::read(bytes);
    } catch (const std::runtime_error& fault) {
        engine::log(std::string("SavedGameData:FromBytes - Error when reading stream: ") + fault.what());
        return std::nullopt;
    }
}

void GameSave::repair() {
    const GameSave defaults;
    keepBelow(regionID, kRegions, defaults.regionID);
    keepBelow(qualityLevel, kQualityLevels, defaults.qualityLevel);
    keepBelow(myOutfitID, kOutfits, defaults.myOutfitID);
    // A draw reduces any seed above the table's length by itself.
    if (mapRndID < 0) mapRndID = defaults.mapRndID;
    keepFinite(btnScale);
    keepFinite(myXP);
    std::ranges::for_each(charXP, keepFinite);
    keepKnownFighters(equipListChar);
}
