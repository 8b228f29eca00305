#include "saves/game_save.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/content/item.h"
#include "director/game_ui.h"
#include "platform/log.h"
#include "saves/record_fields.h"
#include "saves/record_format.h"

namespace {

constexpr int kRegions = 4;
constexpr int kQualityLevels = 3;

/// A number of the record and the values the game itself gives it. Every path into the game brings the number in.
template <class Number>
struct Range {
    Number GameSave::*field;
    Number least, most;
};

// Far beyond what play earns, and far below where sums and prices of them would overflow.
constexpr int kMostCoins = 999'999'999;
constexpr int kMostContinues = 9'999;
constexpr int kMostTrialStarts = 2;
constexpr float kMostExperience = 1e9f;
/// The stages of the campaign map, which come first and run into each other.
constexpr int kCampaignMapStages = 5;

constexpr Range<int> kCounts[] = {
    {&GameSave::playCount, 0, INT_MAX},
    {&GameSave::myCoin, 0, kMostCoins},
    {&GameSave::myContinue, 0, kMostContinues},
    {&GameSave::myLevel, 1, GameUI::maxLevel},
    {&GameSave::nextStoryPercent, 20, 100},
    // A draw reduces any seed above the table's length by itself.
    {&GameSave::mapRndID, 0, INT_MAX},
};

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

template <class Number>
void keepWithin(Number& number, Number least, Number most) {
    number = std::isfinite(static_cast<double>(number)) ? std::clamp(number, least, most) : least;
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
    for (const auto& [field, least, most] : kCounts) keepWithin(this->*field, least, most);
    for (int& stage : unlockedStageID) keepWithin(stage, 0, GameUI::MAX_STAGE_ID + 1);
    // Clearing the campaign map opens the stage after it. A record that says one and not the other would send the
    // player from the map through the opening story and back to the map, for ever.
    if (beatCampaign) unlockedStageID[0] = std::max(unlockedStageID[0], kCampaignMapStages + 1);
    for (int& level : weaponLevel) keepWithin(level, 0, GameUI::MAX_WEAPON_LV);
    for (int& level : charLevel) keepWithin(level, 1, kMostCharacterLevel);
    for (int& count : charTryCount) keepWithin(count, 0, kMostTrialStarts);
    for (int& status : charStatus) keepBelow(status, kOnTrial + 1, kLocked);
    keepWithin(myXP, 0.0f, kMostExperience);
    keepFinite(btnScale);
    for (int i = 0; i < kCharacters; ++i) {
        // The gang's curve, which lies above the characters' own, so that experience waiting for a level is kept.
        keepWithin(charXP[i], 0.0f, static_cast<float>(GameUI::getMaxXP(charLevel[i])));
    }
    keepKnownFighters(equipListChar);
}
