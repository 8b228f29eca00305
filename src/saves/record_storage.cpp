#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/localisation.h"
#include "platform/log.h"
#include "saves/stored_record.h"
#include "saves/vaultkeep.h"

namespace {

constexpr int kButtonLayouts = 3;
constexpr int kLeastStoryPercent = 20;
constexpr int kStarterCharacters[] = {3, 4, 7};
constexpr int kStartingCoins = 5'242'880;
constexpr int kStartingContinues = 6;
constexpr int kBestQuality = 2;

void readRecord(GameSave& record) {
    RosterSlots roster;
    forEachStoredValue(record, roster, []<class Value>(const std::string& key, Value& value) {
        if constexpr (std::is_same_v<Value, std::string>) {
            value = Vaultkeep::GetString(key);
        } else if constexpr (std::is_same_v<Value, float>) {
            value = Vaultkeep::GetFloat(key);
        } else if constexpr (std::is_same_v<Value, bool>) {
            value = Vaultkeep::GetInt(key) > 0;
        } else {
            value = Vaultkeep::GetInt(key);
        }
    });
    record.equipListChar.assign(roster.begin(), roster.end());
    record.repair();  // also closes the gaps of the empty slots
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

    const int layout = Vaultkeep::GetInt("btnLayoutID");
    GameUI::btnLayoutID = layout >= 0 && layout < kButtonLayouts ? layout : 0;
    const float scale = Vaultkeep::GetFloat("btnScale");
    GameUI::btnScale = scale > 0 ? scale : 1;
}

void applyLimits(GameSave& record) {
    record.nextStoryPercent = std::clamp(record.nextStoryPercent, kLeastStoryPercent, 100);
    for (int i = 0; i < GameSave::kCharacters; ++i) {
        // The gang's curve, which lies above the characters' own, so that experience waiting for a level is kept.
        record.charXP[i] = std::min(record.charXP[i], static_cast<float>(GameUI::getMaxXP(record.charLevel[i])));
    }
    for (const int starter : kStarterCharacters) record.charStatus[starter] = GameSave::kOwned;
}

void startNewProfile(GameSave& record) {
    engine::log(engine::currentLanguage());
    record.myOutfitID = -1;
    record.myLevel = 1;
    record.charLevel.fill(1);
    record.charXP.fill(0);
    record.mapRndID = Common::RndReal(Common::kRandomTableSize);
    GameUI::mapSheetID = 1;
    record.beatCampaign = false;
    record.hasSound = true;
    record.hasMusic = true;
    record.qualityLevel = kBestQuality;
    record.myCoin = kStartingCoins;
    record.myContinue = kStartingContinues;
    record.isFullUnlock = false;
    GameUI::saveRecord();
}

}  // namespace

void GameUI::saveRecord() {
    engine::log("saveRecord");
    Vaultkeep::SetInt("btnLayoutID", btnLayoutID);
    Vaultkeep::SetFloat("btnScale", btnScale);
    writeRecord<Vaultkeep>(GameSave::instance(), "");
    Vaultkeep::SetString("CurrentLanguage", engine::currentLanguage());
    Vaultkeep::Save();
}

void GameUI::loadRecord() {
    engine::log("LoadRecord");
    GameSave& record = GameSave::instance();
    readRecord(record);
    readDirectorValues();
    applyLimits(record);
    if (record.myLevel < 1) startNewProfile(record);
    engine::setCurrentLanguage(Vaultkeep::GetString("CurrentLanguage"));
}
