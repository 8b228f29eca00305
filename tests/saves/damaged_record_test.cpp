// Each entry of a veteran's stored record, damaged, removed or set to an extreme, on the disk between two runs of the
// real game: the rest of the progress survives, the entry comes back in range, and the player still reaches a fight.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <map>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/preferences.h"
#include "platform/virtual_input.h"
#include "saves/quiremark.h"
#include "saves/stored_record.h"
#include "saves/vaultkeep.h"
#include "stages/map_manager.h"
#include "tools/common/game_run.h"
#include "tools/common/hands.h"
#include "world/player.h"

namespace {

using engine::virtual_input::PadButton;

// The stored keys of the roster are this name and a digit, such as "equipListChar0".
const std::string kRoster = "equipListChar";

/// Every stored value of a record as text, by key; the roster as one list, since a lost member leaves no gap.
std::map<std::string, std::string> entriesOf(GameSave record) {
    std::map<std::string, std::string> entries{{kRoster, fmt::format("{}", fmt::join(record.equipListChar, " "))}};
    RosterSlots roster;
    // Roster members are skipped here because the joined list above already covers them.
    forEachStoredValue(record, roster, [&](const std::string& key, const auto& value) {
        if (!key.starts_with(kRoster)) entries[key] = fmt::format("{}", value);
    });
    return entries;
}

// The player must exist before its state is read, be standing, and be past the frame until which
// the game holds it still.
bool canFight() {
    return GameUI::state == GameUI::ST_GAME && Player::player && Player::player->state == GameObj::S_STAND &&
           GameUI::freezePlayerFrame < Common::frameCount;
}

// The parameter is the key of one stored entry. A veteran's record is built once the game has
// launched, then stored afresh for each kind of damage, so no damage or play carries over to the
// next.
class DamagedRecord : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        launchGame();
        pad = engine::virtual_input::plugController();
        waitForScreen();
        // Starts from the running game's record, so fields not set below keep the values the game
        // gave them.
        veteran = record;
        veteran.unlockedStageID = {12, 3, 0, 2};
        veteran.myLevel = 9;
        veteran.myXP = 120;
        veteran.myCoin = 4321;
        veteran.myContinue = 4;
        veteran.beatCampaign = veteran.hasFirstChallenge = true;
        veteran.hasOutfit[2] = true;
        veteran.myOutfitID = 2;
        veteran.nextStoryPercent = 60;
        // Levels run 1 to 5 and start over, so neighbouring entries differ and a value loaded into
        // the wrong place shows up.
        for (int i = 0; i < 9; ++i) veteran.weaponLevel[i] = i % 5 + 1;
        for (int i = 0; i < GameSave::kCharacters; ++i) veteran.charLevel[i] = i % 7 + 1;
        veteran.charStatus[5] = GameSave::kOwned;
        veteran.charStatus[6] = GameSave::kOnTrial;
        veteran.charTryCount[6] = 1;
        veteran.charXP[5] = 30;
        // The roster is stored by name, and the names come from the map manager, so the game has
        // to be launched first.
        const auto& characters = MapManager::GetInstance()->charList;
        veteran.equipListChar = {characters[5]->name, characters[3]->name};
    }

    /// Stores the veteran, lets `damage` change the stored record, and opens the title as a new run would.
    void loadAfter(const std::function<void()>& damage) {
        // The order matters: store the whole record, damage it, write it to disk, and only then
        // read the file back into the store.
        record = veteran;
        GameUI::saveRecord();
        damage();
        Quiremark::Save();
        engine::flushPreferences();
        engine::reloadPreferences();
        Quiremark::OverwriteLocalSaveFile(engine::preferenceText("data"));
        // Clears the copy in memory, so the values compared later can only come from the store as
        // the title opens.
        record = {};
        GameUI::setState(GameUI::ST_TITLE);
        waitForScreen();
    }

    /// Plays from the title through whatever screens come, as a player who wants to fight would.
    bool reachAFight() {
        // Bounded, so a game that is stuck on one screen fails the test and doesn't hang it.
        for (int screen = 0; screen < 40; ++screen) {
            // If the fight doesn't come in time, the switch below still acts on the current state,
            // for instance by pressing A.
            if (GameUI::isInStage() && runUntil(canFight, 1200)) return true;
            // A record with no stage unlocked holds 0, which becomes 1, the first stage to click
            // on.
            const int stage = std::clamp(record.unlockedStageID[GameUI::saveRecordID], 1, GameUI::MAX_STAGE_ID);
            switch (GameUI::state) {
                case GameUI::ST_TITLE: clickOn("btnPlay"); break;
                case GameUI::ST_WORLDMAP: clickOn("stage" + std::to_string(stage)); break;
                case GameUI::ST_WORLDMAPOVERLAY: clickOn("btnFight"); break;
                case GameUI::ST_SELECT: clickOn("btnStart"); break;
                default: tapButton(pad, PadButton::A);
            }
            waitForScreen();
        }
        return false;
    }

    // This is the game's own record, which loading and play change; the veteran is a separate copy
    // that they leave alone.
    GameSave& record = GameSave::instance();
    GameSave veteran;
    int pad = 0;
};

TEST_P(DamagedRecord, CostsOnlyItselfAndLeavesTheGamePlayable) {
    const std::string key = GetParam();
    // Vaultkeep is given the plain key and Quiremark the encrypted one. That lets a damage replace
    // the stored text as it is, or delete it.
    const std::string raw = Vaultkeep::Encrypt(key, Vaultkeep::strPassword);
    // The numbers include both ends of a 32-bit int, and 1e38, which no int holds but a float
    // still does.
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"does not decrypt", [&] { Quiremark::SetString(raw, "Zm9yZ2VkIGJ5IGhhbmQ="); }},
        {"is no number", [&] { Vaultkeep::SetString(key, "twelve"); }},
        {"is missing", [&] { Quiremark::DeleteKey(raw); }},
        {"is -7", [&] { Vaultkeep::SetString(key, "-7"); }},
        {"is the least int", [&] { Vaultkeep::SetString(key, "-2147483648"); }},
        {"is the largest int", [&] { Vaultkeep::SetString(key, "2147483647"); }},
        {"is huge", [&] { Vaultkeep::SetString(key, "1e38"); }},
    };
    for (const auto& [how, damage] : damages) {
        SCOPED_TRACE(key + " " + how);
        testing::internal::CaptureStderr();
        loadAfter(damage);
        // Taken before the fight, so it holds only what was said while storing and loading.
        const std::string said = testing::internal::GetCapturedStderr();

        GameSave survivor = veteran;
        // A damaged roster member is dropped and the rest move up: losing index 0 leaves only the
        // second name. The index is the key's last character, so it works for single digits only.
        if (key.starts_with(kRoster)) survivor.equipListChar.erase(survivor.equipListChar.begin() + (key.back() - '0'));
        std::map<std::string, std::string> expected = entriesOf(survivor), loaded = entriesOf(record);
        // The damaged entry may come back as any valid value, so it is left out of both sides. For
        // a roster key this removes nothing, and the shortened list is still compared.
        expected.erase(key);
        loaded.erase(key);
        EXPECT_EQ(loaded, expected) << "the rest of the progress";
        GameSave repaired = record;
        // Repairing a copy must change nothing, which shows that the damaged entry too was brought
        // into range on loading.
        repaired.repair();
        EXPECT_EQ(repaired, record) << "every value is one the game could have made";
        EXPECT_EQ(said.find("Zm9yZ2Vk"), std::string::npos) << said;
        // Only this damage has to be reported, under the plain key. The stored text itself must
        // not be printed for any of them.
        if (std::string_view(how) == "does not decrypt") {
            EXPECT_NE(said.find('"' + key + "\" is damaged"), std::string::npos) << said;
        }
        EXPECT_TRUE(reachAFight()) << "stopped in state " << GameUI::state;
    }
}

// One entry of each field of the record, and one of each array.
INSTANTIATE_TEST_SUITE_P(EveryField, DamagedRecord,
                         testing::Values("regionID", "qualityLevel", "hasRated", "hasSound", "hasMusic",
                                         "hasFirstChallenge", "beatCampaign", "playCount", "myCoin", "myContinue",
                                         "myLevel", "myXP", "myOutfitID", "mapRndID", "nextStoryPercent",
                                         "unlockedStageID0", "equipListChar0", "hasOutfit2", "weaponLevel0",
                                         "charLevel5", "charStatus5", "charTryCount6", "charXP5", "isFullUnlock"));

}  // namespace
