// A saved game that cannot be read is kept aside, the title says in words where, and no log line repeats it; one
// whose entries are damaged keeps the rest, and the title says so too.
#include <gtest/gtest.h>

#include "director/game_ui.h"
#include "platform/json.h"
#include "platform/preferences.h"
#include "saves/game_save.h"
#include "saves/vaultkeep.h"
#include "tests/support/files.h"
#include "tools/common/game_run.h"
#include "tools/common/hands.h"
#include "tools/common/temp_folder.h"
#include "ui/message_popup.h"

namespace {

namespace fs = std::filesystem;

struct Damage {
    const char* name;
    std::string preferences;  // the whole file
    std::string keptAs;       // the words that say where
    std::string says = "so a new game begins";
};

/// A long secret, as a real save is long; a broken JSON string is what a parser likes to quote back.
const std::string kSecret = "SECRET" + std::string(20'000, 'x');

class UnreadableSave : public testing::TestWithParam<Damage> {};

TEST_P(UnreadableSave, IsKeptAsideAndThePlayerIsToldWhereInWords) {
    const TempFolder profile;
    const fs::path file = profile.path() / "preferences.json";
    writeFile(file, GetParam().preferences);
    testing::internal::CaptureStderr();
    launchGame({.profileFolder = profile.path()});
    waitForScreen();
    const std::string said = testing::internal::GetCapturedStderr();

    ASSERT_EQ(GameUI::state, GameUI::ST_TITLE);
    ASSERT_TRUE(GameUI::objPopupOverlay);
    const auto* popup = GameUI::objPopupOverlay->get<uimessage>();
    ASSERT_TRUE(popup);
    EXPECT_NE(popup->text.find("could not be read"), std::string::npos) << popup->text;
    EXPECT_NE(popup->text.find(GetParam().says), std::string::npos) << popup->text;
    EXPECT_NE(popup->text.find(file.string() + GetParam().keptAs), std::string::npos) << popup->text;
    EXPECT_EQ(said.find("SECRET"), std::string::npos) << said.substr(0, 300);
    EXPECT_LT(said.size(), 2'000u);

    engine::flushPreferences();
    const fs::path wholeFile = file.string() + ".unreadable";
    const std::string kept = fs::exists(wholeFile) ? readFile(wholeFile) : engine::preferenceText("data.unreadable");
    EXPECT_NE(kept.find(kSecret), std::string::npos) << "the old save is all there";
}

TEST(DamagedEntry, CostsOnlyItselfAndTheTitleSaysSo) {
    // Plain keys and values, so that the store can be written here by hand.
    Vaultkeep::useSecure = false;
    const nlohmann::json model = {{"StringData",
                                   {{{"Key", "myLevel"}, {"Value", "9"}},
                                    {{"Key", "myCoin"}, {"Value", "twelve"}},
                                    {{"Key", "myContinue"}, {"Value", "4"}}}}};
    const TempFolder profile;
    writeFile(profile.path() / "preferences.json", nlohmann::json{{"data", model.dump()}}.dump());
    testing::internal::CaptureStderr();
    launchGame({.profileFolder = profile.path()});
    waitForScreen();
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_NE(said.find("\"myCoin\" is damaged"), std::string::npos) << said;
    const GameSave& record = GameSave::instance();
    EXPECT_EQ(record.myLevel, 9);
    EXPECT_EQ(record.myContinue, 4);
    EXPECT_EQ(record.myCoin, 5'242'880) << "a new player's coins";
    ASSERT_EQ(GameUI::state, GameUI::ST_TITLE);
    ASSERT_TRUE(GameUI::objPopupOverlay) << "the title said nothing";
    const auto* popup = GameUI::objPopupOverlay->get<uimessage>();
    ASSERT_TRUE(popup);
    EXPECT_NE(popup->text.find("was damaged"), std::string::npos) << popup->text;
    EXPECT_NE(popup->text.find("everything else is kept"), std::string::npos) << popup->text;
}

INSTANTIATE_TEST_SUITE_P(
    Damages, UnreadableSave,
    testing::Values(Damage{"Entry", R"({"data": "{\"StringData\": \")" + kSecret + R"("})",
                           ", under the name \"data.unreadable\"."},
                    Damage{"File", R"({"data": ")" + kSecret, ".unreadable."},
                    Damage{"FileCutAfterAnEntry",
                           R"({"data": "{\"StringData\":[{\"Key\":\"x\",\"Value\":\"1\"},{\")" + kSecret,
                           ".unreadable.", "What could be read is kept"},
                    Damage{"EntryThatIsNoText", R"({"data": {"StringData": [")" + kSecret + R"("]}})",
                           ", under the name \"data.unreadable\"."}),
    [](const auto& info) { return info.param.name; });

}  // namespace
