/*
 * Checks how values get from Vaultkeep to the disk and back, and what is saved when the stored
 * text is damaged. Vaultkeep turns values into text, encrypted unless useSecure is off; Quiremark
 * holds the model of entries, which is stored as JSON in the preference \"data\". Most tests set
 * values, call restart() to drop whatever has not reached the disk, and read again. The
 * StoredRecord tests do the same one level up, with GameUI::loadRecord() and saveRecord() for the
 * whole record.
 */
#include "director/game_ui.h"
#include "platform/json.h"
#include "platform/localisation.h"
#include "platform/settings.h"
#include "saves/vaultkeep.h"
#include "tests/saves/profile_fixture.h"
#include "tests/support/files.h"

namespace {

using Store = EmptyProfile;
using StoredRecord = EmptyProfile;

TEST_F(Store, CipherMatchesAnotherImplementationBothWays) {
    const auto samples = engine::parseJson(readFile(testData("interop/cipher.json")), "cipher.json");
    const std::string password = samples["password"];
    Vaultkeep::Initialize(password, samples["salt"]);
    for (const auto& sample : samples["cases"]) {
        // The same text must give the same cipher each time; anything random in the encryption
        // would break this comparison.
        EXPECT_EQ(Vaultkeep::Encrypt(sample["plain"], password), sample["cipher"]);
        EXPECT_EQ(Vaultkeep::Decrypt(sample["cipher"], password), sample["plain"]);
    }
    for (const std::string garbled : {"not Base64!", "QUJD", "VEVTVC5TQUxUIY9bQgvB", "VEVTVC5TQUxUIY9bQgvBi2gz"}) {
        // Text that cannot be decrypted comes back unchanged, with no exception and no empty
        // string.
        EXPECT_EQ(Vaultkeep::Decrypt(garbled, password), garbled);
    }
}

TEST_F(Store, WritesCompactJsonOnlyWhenSaved) {
    Vaultkeep::useSecure = false;
    Vaultkeep::SetInt("a", 1);
    Vaultkeep::SetFloat("b", 0.1f);
    // Setting a key again replaces its entry in place, so \"a\" stays ahead of \"b\". Numbers go
    // into StringData as text; the typed lists stay empty.
    Vaultkeep::SetInt("a", -3);
    Vaultkeep::Save();
    EXPECT_EQ(
        engine::preferenceText("data"),
        R"({"StringData":[{"Key":"a","Value":"-3"},{"Key":"b","Value":"0.1"}],"IntData":[],"FloatData":[],"BoolData":[]})");

    // Set but not saved, so the restart brings back -3.
    Vaultkeep::SetInt("a", 9);
    restart();
    EXPECT_EQ(Vaultkeep::GetInt("a"), -3);
    // Deleting needs no Save() to survive a restart, unlike setting a value.
    Vaultkeep::DeleteKey("a");
    restart();
    EXPECT_FALSE(Vaultkeep::HasKey("a"));
    EXPECT_TRUE(Vaultkeep::HasKey("b"));
}

TEST_F(Store, ReadsAPointOrACommaAndNothingThatIsNotFinite) {
    constexpr float kDefault = 7;
    // The whole text has to be a number that fits a float: \"12a\" has something left over and
    // 1e99 is too large, so both give the default.
    for (const auto& [text, number] : {std::pair{"10.5", 10.5f},
                                       {"10,5", 10.5f},
                                       {"1,5E+07", 1.5e7f},
                                       {"", kDefault},
                                       {"12a", kDefault},
                                       {"NaN", kDefault},
                                       {"Infinity", kDefault},
                                       {"1e99", kDefault}}) {
        Vaultkeep::SetString("number", text);
        EXPECT_EQ(Vaultkeep::GetFloat("number", kDefault), number) << text;
    }
    // A float has too few digits for this value, so it has to be kept as a double. It is no int
    // either, hence the default of 7 below.
    Vaultkeep::SetDouble("stamp", 63'900'000'000.125);
    EXPECT_EQ(Vaultkeep::GetDouble("stamp"), 63'900'000'000.125);
    EXPECT_EQ(Vaultkeep::GetInt("stamp", 7), 7);
}

TEST_F(Store, ASaltTooShortForTheCipherWritesNothingAtAll) {
    // The shortest salt accepted has 8 characters; this one has 7.
    engine::overrideSettings(R"({"store": {"salt": "1234567"}})");
    EXPECT_THROW(requireStoreSecrets(), std::runtime_error);
    Vaultkeep::Initialize("password", "1234567");
    // The failure must come before the entry is added, or the value would remain in the model
    // unencrypted.
    EXPECT_THROW(Vaultkeep::SetInt("myCoin", 5), std::runtime_error);
    EXPECT_TRUE(Quiremark::GetSaveFile().StringData.empty()) << "no plain text";
    engine::overrideSettings(R"({"store": {"salt": "12345678"}})");
    EXPECT_NO_THROW(requireStoreSecrets());
}

TEST_F(Store, AnItemOfTheWrongShapeCostsOnlyItself) {
    Vaultkeep::SetInt("myCoin", 4321);
    Vaultkeep::SetInt("myLevel", 9);
    Quiremark::Save();
    nlohmann::json model = engine::parseJson(engine::preferenceText("data"), "the model");
    // Three separate faults: a value that is not text, an item that is not an object, and a list
    // that is not a list. Each costs one line on stderr, and the good entries are still read.
    model["StringData"].push_back({{"Key", "odd"}, {"Value", 5}});
    model["StringData"].push_back(7);
    model["IntData"] = "not a list";
    testing::internal::CaptureStderr();
    Quiremark::OverwriteLocalSaveFile(model.dump());
    EXPECT_EQ(Vaultkeep::GetInt("myCoin"), 4321);
    EXPECT_EQ(Vaultkeep::GetInt("myLevel"), 9);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("(stored key odd)"), std::string::npos) << said;
    EXPECT_EQ(std::ranges::count(said, '\n'), 3) << said;
    // Single bad items do not make the whole model unreadable, so no copy is set aside.
    EXPECT_FALSE(engine::hasPreference("data.unreadable"));
}

TEST_F(Store, KeepsEveryUnreadableModelAside) {
    // The first text is cut short; the second is valid JSON but not an object. The second copy
    // gets a name of its own, so it does not replace the first.
    for (const auto& [text, keptAs] :
         {std::pair{"{\"StringData\":[{\"Ke", "data.unreadable"}, {"[1]", "data.unreadable2"}}) {
        Quiremark::OverwriteLocalSaveFile(text);
        testing::internal::CaptureStderr();
        // The model is parsed at the first read, not when the text is handed over, so the message
        // appears here.
        EXPECT_EQ(Vaultkeep::GetInt("myCoin"), 0);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(keptAs), std::string::npos);
        restart();
        EXPECT_EQ(engine::preferenceText(keptAs), text);
    }
}

TEST_F(Store, AFileCutShortInsideTheSavedGameKeepsTheEntriesBeforeTheCut) {
    Vaultkeep::useSecure = false;
    // An ordered_json keeps StringData first. A plain json sorts its keys and would put IntData,
    // with \"late\", ahead of the cut.
    nlohmann::ordered_json model = {{"StringData", nlohmann::json::array()}, {"IntData", nlohmann::json::array()}};
    for (int i = 0; i < 20; ++i)
        model["StringData"].push_back({{"Key", "a" + std::to_string(i)}, {"Value", std::to_string(i * 11)}});
    model["IntData"].push_back({{"Key", "late"}, {"Value", 1}});
    const std::string whole = nlohmann::json{{"code", "1234"}, {"data", model.dump()}}.dump(1, ' ');
    // Cut just after a backslash of the quoted model: the escape itself is cut too.
    const std::string cut = whole.substr(0, whole.find(R"({\"Key\":\"a12)") + 2);
    ASSERT_EQ(cut.back(), '\\');
    const std::filesystem::path file = folder.path() / "preferences.json";
    writeFile(file, cut);
    engine::reloadPreferences();
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine::preferenceText("code"), "1234");
    EXPECT_EQ(Vaultkeep::GetInt("a0"), 0);
    // The last whole entry: 11 * 11 = 121.
    EXPECT_EQ(Vaultkeep::GetInt("a11"), 121);
    EXPECT_FALSE(Vaultkeep::HasKey("a12"));
    EXPECT_FALSE(Vaultkeep::HasKey("late"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("12 whole entries are kept"), std::string::npos) << said;

    restart();
    EXPECT_EQ(Vaultkeep::GetInt("a11"), 121) << "what was kept is saved at once";
    EXPECT_EQ(readFile(file.string() + ".unreadable"), cut) << "the damaged file is all there";
}

TEST_F(StoredRecord, TheFirstLoadCreatesAndSavesAProfile) {
    GameUI::loadRecord();
    EXPECT_EQ(record.myCoin, 5'242'880);
    EXPECT_EQ(record.myContinue, 6);
    EXPECT_EQ(record.myOutfitID, -1);
    EXPECT_TRUE(record.hasSound && record.hasMusic);
    EXPECT_EQ(GameUI::getDraftCost(), 683) << "three characters are owned";

    const GameSave created = record;
    // This clears the record in memory, so the next loadRecord() has to rebuild it from the store
    // alone.
    restart();
    EXPECT_EQ(Quiremark::GetSaveFile().StringData.size(), 263u);
    GameUI::loadRecord();
    EXPECT_EQ(record, created);
}

TEST_F(StoredRecord, ProgressLayoutAndLanguageSurviveARestart) {
    record = GameSave::FromBytes(readFile(testData("interop/roster-of-five.bin"))).value();
    const GameSave saved = record;
    GameUI::btnLayoutID = 2;
    GameUI::btnScale = 1.25f;
    engine::setCurrentLanguage("Spanish");
    GameUI::saveRecord();

    restart();
    // restart() resets the record but not these settings, so they are changed by hand; otherwise
    // the checks would pass without anything being loaded.
    GameUI::btnLayoutID = 0;
    GameUI::btnScale = 1;
    engine::setCurrentLanguage("English");
    GameUI::loadRecord();
    EXPECT_EQ(record, saved);
    EXPECT_EQ(GameUI::btnLayoutID, 2);
    EXPECT_EQ(GameUI::btnScale, 1.25f);
    EXPECT_EQ(engine::currentLanguage(), "Spanish");
}

TEST_F(StoredRecord, ValuesOutOfRangeAreRepairedOnLoad) {
    GameUI::loadRecord();
    const std::pair<const char*, const char*> stored[] = {
        {"regionID", "4"},
        {"qualityLevel", "-1"},
        {"myOutfitID", "18"},
        {"mapRndID", "-5"},
        {"myXP", "NaN"},
        {"btnLayoutID", "3"},
        {"btnScale", "-2"},
        {"nextStoryPercent", "250"},
        {"charStatus3", "0"},
        {"charXP0", "450"},
        {"charLevel1", "3"},
        {"charXP1", "700"},
        {"charLevel2", "2147483647"},
        {"charXP2", "5"},
        {"equipListChar0", "charpaul"},
        {"equipListChar1", ""},
        {"equipListChar2", "../nobody"},
        {"equipListChar3", "crate"},
        {"equipListChar4", "charsally"},
        {"CurrentLanguage", "Klingon"},
    };
    // Written as text under the real keys, past any check that saveRecord() might make.
    for (const auto& [key, text] : stored) Vaultkeep::SetString(key, text);

    GameSave expected = record;
    // Fields not changed here must come out as they were: the bad region, the outfit 18 and the
    // NaN do not replace the earlier values.
    expected.qualityLevel = expected.mapRndID = 0;
    expected.nextStoryPercent = 100;
    expected.charLevel[1] = 3;
    expected.charLevel[2] = 9'999;
    // Experience is cut to the bound of the character's level: 450 becomes 400, and 700 at level 3
    // becomes 600. The 5 is within bounds and stays.
    expected.charXP = {400, 600, 5};
    // The empty name and the two that are no characters drop out, and the others close up in their
    // order.
    expected.equipListChar = {"charpaul", "charsally"};
    GameUI::loadRecord();
    EXPECT_EQ(record.ToString(), expected.ToString());
    EXPECT_EQ(GameUI::btnLayoutID, 0);
    EXPECT_EQ(GameUI::btnScale, 1);
    EXPECT_EQ(engine::currentLanguage(), "English");
}

}  // namespace
