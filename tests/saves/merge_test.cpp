/*
 * Checks how two copies of a saved game become one, and how the result travels to and from the
 * online save. The Merge tests derive a second GameSave from the fixture's record, pass it in as
 * bytes or by pointer, then look at the record in memory and at the copy IVaultkeep holds under
 * keys with a leading underscore. Snapshot adds a sign-in on top, with a file in the profile's
 * snapshots folder acting as the online save. That file has to be written before signIn(), because
 * the load happens during it; uploads are seen by running frames and decoding the file again.
 */
#include "platform/paths.h"
#include "platform/preferences.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "saves/google_play_save_manager.h"
#include "saves/vaultkeep.h"
#include "tests/saves/small_game.h"
#include "tests/support/files.h"

namespace {

using Merge = SmallGame;

TEST_F(Merge, TheLargerValueWinsOnBothSidesAndOptionsStayLocal) {
    record.myCoin = 100;
    record.myLevel = 5;
    record.myXP = 10.5f;
    record.weaponLevel = {3, 1};
    record.equipListChar = {"charpaul"};
    GameUI::saveRecord();

    GameSave other = record;
    other.myCoin = 300;
    other.myLevel = 3;
    other.myXP = 20.25f;
    other.weaponLevel = {1, 4};
    other.hasOutfit[17] = true;
    other.hasSound = false;
    other.equipListChar = {"charsally"};
    // A trial on the other side is not carried over: `expected` below leaves this character's
    // status as it is locally.
    other.charStatus[kTwoStars] = GameSave::kOnTrial;

    GameSave expected = record;
    expected.myCoin = 300;
    expected.myXP = 20.25f;
    // The larger value is taken slot by slot, so {3, 1} and {1, 4} give {3, 4}, which neither side
    // had.
    expected.weaponLevel = {3, 4};
    expected.hasOutfit[17] = true;
    record.Merge(other.ToBytes());
    EXPECT_EQ(record.ToString(), expected.ToString());
    EXPECT_EQ(IVaultkeep::GetInt("_myLevel"), 5);
}

TEST_F(Merge, CharactersBeyondWhatTheStagesEarnedAreCharged) {
    struct Case {
        int stage, localCoins, cloudCoins, coinsAfter;
    };
    // The local side alone owns the three-star character, at 400; the cloud alone the two-star one, at 200.
    for (const Case merge : {Case{0, 500, 1000, 600},
                             {0, 1000, 500, 800},
                             {6, 1000, 500, 1000},
                             {6, 500, 1000, 600},
                             {9, 500, 1000, 1000},
                             {0, 100, 150, 150}}) {
        // Set before the copy is made, so both sides have reached the same stage and only coins
        // and characters differ.
        record.unlockedStageID[1] = merge.stage;
        GameSave other = record;
        record.charStatus = {GameSave::kLocked, GameSave::kOwned};
        other.charStatus = {GameSave::kOwned, GameSave::kLocked};
        record.myCoin = merge.localCoins;
        other.myCoin = merge.cloudCoins;
        GameUI::saveRecord();
        record.Merge(&other);
        EXPECT_EQ(record.myCoin, merge.coinsAfter) << "stage " << merge.stage << ", " << merge.localCoins << " coins";
        EXPECT_EQ(record.charStatus[kTwoStars], GameSave::kOwned);
        EXPECT_EQ(IVaultkeep::GetInt("_charStatus1"), GameSave::kOwned);
    }
}

TEST_F(Merge, AnOutsideRecordOfAnyNumbersComesInAsTheGameItselfCouldHaveMadeIt) {
    GameSave other = record;
    other.myCoin = other.myContinue = other.playCount = INT_MAX;
    other.myLevel = 100'000;
    other.myXP = -1e30f;
    other.unlockedStageID = {INT_MIN, -7, INT_MAX, 12};
    other.weaponLevel.fill(6'000'000);
    other.charLevel.fill(100'000);
    other.charStatus.fill(9);
    other.charTryCount.fill(-5);
    other.charXP.fill(std::numeric_limits<float>::infinity());
    record.Merge(other.ToBytes());

    // A merged record must already be a fixed point of repair(): running it once more on a copy
    // may change nothing.
    GameSave repaired = record;
    repaired.repair();
    EXPECT_EQ(repaired, record);
    EXPECT_EQ(record.myLevel, GameUI::maxLevel);
    // Negative stages rise to 0, and the largest allowed value is one past the last stage; 12 is
    // in range and stays.
    EXPECT_EQ(record.unlockedStageID, (std::array{0, 0, GameUI::MAX_STAGE_ID + 1, 12}));
    EXPECT_EQ(record.weaponLevel[11], GameUI::MAX_WEAPON_LV);
    EXPECT_EQ(record.charLevel[0], 9'999);
    EXPECT_EQ(IVaultkeep::GetInt("_weaponLevel0"), GameUI::MAX_WEAPON_LV) << "the cloud copy too";
    EXPECT_LT(record.myCoin, INT_MAX / 2) << "room for any reward";
}

TEST_F(Merge, WhatDoesNotDecodeTouchesNeitherStore) {
    const std::string stored = engine::preferenceText("data");
    record.Merge("not a record");
    // A null pointer is accepted and counts as nothing to merge.
    record.Merge(nullptr);
    EXPECT_EQ(engine::preferenceText("data"), stored);
    EXPECT_FALSE(IVaultkeep::HasKey("_myCoin"));
}

class Snapshot : public SmallGame {
protected:
    Snapshot() {
        GameUI::objUI = &engine::createObject("title");
        indicator = &engine::createObject("loadingGamedata", GameUI::objUI);
        indicator->setActive(false);
        GooglePlaySaveManager::instance();
        std::filesystem::create_directories(file.parent_path());
    }

    void signIn() {
        // The sign-in setting is written to a file in the profile folder, and the services are
        // then opened again on that same folder with it.
        const std::string settings = engine::profileFolder() + "/settings.json";
        writeFile(settings, R"({"gamesService": {"signIn": true}})");
        engine::flushPreferences();
        engine::openServices(engine::profileFolder(), settings);
        // The sign-in spans two steps: the indicator is visible after the first and hidden again
        // after the second, whether or not there was a record to load.
        runFrames();
        EXPECT_TRUE(indicator->activeSelf());
        runFrames();
        EXPECT_FALSE(indicator->activeSelf());
    }

    int uploadedCoins() const { return GameSave::FromBytes(readFile(file)).value().myCoin; }

    // Initialised after the SmallGame constructor has opened the engine, which profileFolder()
    // needs, and before the constructor body above uses its parent folder.
    const std::filesystem::path file = engine::profileFolder() + "/snapshots/GameSave.bin";
    Ref<Object> indicator;
};

TEST_F(Snapshot, SigningInMergesAnotherWritersRecord) {
    writeFile(file, readFile(testData("interop/roster-of-five.bin")));
    signIn();
    EXPECT_EQ(record.myLevel, 11);
    EXPECT_EQ(record.unlockedStageID, (std::array{3, 20, 6, 41}));
    EXPECT_EQ(record.charStatus[49], GameSave::kOwned);
}

TEST_F(Snapshot, ALoadThatFailsOnlyHidesTheIndicator) {
    const GameSave before = record;
    // The constructor made the folder but no file, so there is nothing to load.
    signIn();
    EXPECT_EQ(record, before);
}

TEST_F(Snapshot, UploadsNeedASignInAndCloseOnesCollapseIntoOne) {
    // This request comes before the sign-in and must be dropped, not queued: there is still no
    // file once signIn() is done.
    GooglePlaySaveManager::SaveOnline();
    signIn();
    EXPECT_FALSE(exists(file));

    for (const int coins : {1, 2, 3}) {
        GooglePlaySaveManager::SetInt("myCoin", coins, true);
        runFrames(60);
    }
    // The changes come at frames 0, 60 and 120. At frame 180 + 230 = 410, 290 after the last
    // change, the file still holds the first value; by frame 430 it holds the last one.
    runFrames(230);
    EXPECT_EQ(uploadedCoins(), 1);
    runFrames(20);
    EXPECT_EQ(uploadedCoins(), 3);
    EXPECT_EQ(GooglePlaySaveManager::GetInt("myXP", 7), 7) << "that field is no int";
}

}  // namespace
