#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/localisation.h"
#include "platform/log.h"
#include "saves/stored_record.h"
#include "saves/unreadable_notice.h"
#include "saves/vaultkeep.h"

namespace {

constexpr int kButtonLayouts = 3;
constexpr int kStarterCharacters[] = {3, 4, 7};
constexpr int kStartingCoins = 5'242'880;
constexpr int kStartingContinues = 6;
constexpr int kBestQuality = 2;

/// What a new player starts with, and so what a damaged or missing entry of a record reads as.
GameSave freshProfile() {
    GameSave record;
    record.myLevel = 1;
    record.charLevel.fill(1);
    record.qualityLevel = kBestQuality;
    record.myCoin = kStartingCoins;
    record.myContinue = kStartingContinues;
    return record;
}

/// False when the entry is there but no longer decrypts, or is not the number it should be.
template <class Value>
bool readEntry(const std::string& key, Value& value) {
    if constexpr (std::is_same_v<Value, std::string>) {
        const auto text = Vaultkeep::ReadString(key);
        if (text) value = *text;
        return text.has_value();
    } else if constexpr (std::is_same_v<Value, float>) {
        const auto number = Vaultkeep::ReadFloat(key);
        if (number) value = *number;
        return number.has_value();
    } else {
        const auto number = Vaultkeep::ReadInt(key);
        if (number) value = std::is_same_v<Value, bool> ? *number > 0 : *number;
        return number.has_value();
    }
}

/// Once a process: a damaged entry stays damaged until the record is next saved.
void reportDamage(const std::string& key) {
    if (noteDamagedEntry(key))
        engine::report("The saved entry \"" + key + "\" is damaged, and reads as a new player's value");
}

/// False when the store holds no entry of a record at all. An entry that is missing or damaged costs only itself.
bool readRecord(GameSave& record) {
    const GameSave carried = record;
    record = freshProfile();
    record.btnLayoutID = carried.btnLayoutID;
    record.btnScale = carried.btnScale;
    RosterSlots roster;
    bool isAnyThere = false;
    forEachStoredValue(record, roster, [&]<class Value>(const std::string& key, Value& value) {
        if (!Vaultkeep::HasKey(key)) return;
        isAnyThere = true;
        if (!readEntry(key, value)) reportDamage(key);
    });
    record.equipListChar.assign(roster.begin(), roster.end());
    record.repair();  // also closes the gaps of the empty slots
    return isAnyThere;
}

void readDirectorValues() {
    GameUI::nextGangID = Vaultkeep::GetInt("nextGangID");
    GameUI::nextMapID = Vaultkeep::GetInt("nextMapID");
    GameUI::ffaMapID = Vaultkeep::GetInt("ffaMapID");
    GameUI::nextChallenge = Vaultkeep::GetInt("nextChallenge");
    GameUI::nextBombs = Vaultkeep::GetInt("nextBombs");
    GameUI::nextRumble = Vaultkeep::GetInt("nextRumble");
    GameUI::nextFFA = Vaultkeep::GetInt("nextFFA");
    GameUI::mapTurn = Vaultkeep::GetInt("mapTurn");
    GameUI::mapSheetID = Vaultkeep::GetInt("mapSheetID");
    // A draft won by a clear is kept until it is made, even if the game closes on the result screen.
    GameUI::hasDraft = Vaultkeep::GetInt("hasDraft") != 0;

    const int layout = Vaultkeep::GetInt("btnLayoutID");
    GameUI::btnLayoutID = layout >= 0 && layout < kButtonLayouts ? layout : 0;
    const float scale = Vaultkeep::GetFloat("btnScale");
    GameUI::btnScale = scale > 0 ? scale : 1;
}

void ownStarters(GameSave& record) {
    for (const int starter : kStarterCharacters) record.charStatus[starter] = GameSave::kOwned;
}

/// The record is a new player's already; only the random start and the first map sheet are left to choose.
void startNewProfile(GameSave& record) {
    engine::log(engine::currentLanguage());
    record.mapRndID = Common::RndReal(Common::kRandomTableSize);
    GameUI::mapSheetID = 1;
    GameUI::saveRecord();
}

}  // namespace

void GameUI::saveRecord() {
    engine::log("saveRecord");
    Vaultkeep::SetInt("btnLayoutID", btnLayoutID);
    Vaultkeep::SetFloat("btnScale", btnScale);
    // Stored only while due, so that a record without one is stored as it always was.
    if (hasDraft) {
        Vaultkeep::SetInt("hasDraft", 1);
    } else if (Vaultkeep::HasKey("hasDraft")) {
        Vaultkeep::DeleteKey("hasDraft");
    }
    writeRecord<Vaultkeep>(GameSave::instance(), "");
    Vaultkeep::SetString("CurrentLanguage", engine::currentLanguage());
    Vaultkeep::Save();
}

void GameUI::loadRecord() {
    engine::log("LoadRecord");
    GameSave& record = GameSave::instance();
    const bool isThere = readRecord(record);
    readDirectorValues();
    ownStarters(record);
    if (!isThere) startNewProfile(record);
    engine::setCurrentLanguage(Vaultkeep::GetString("CurrentLanguage"));
}
