// A saved game that cannot be read is kept aside, the title says in words where, and no log line repeats it.
#include <gtest/gtest.h>

#include "director/game_ui.h"
#include "platform/preferences.h"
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
