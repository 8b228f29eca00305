#include "platform/services.h"

#include <gtest/gtest.h>

#include "platform/cipher.h"
#include "platform/games_service.h"
#include "platform/localisation.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "tests/support/files.h"
#include "tools/common/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

class Services : public testing::Test {
protected:
    Services() { openServices(folder.path(), ""); }

    static void restart() {
        flushPreferences();
        reloadPreferences();
    }

    TempFolder folder;
    const fs::path preferencesFile = folder.path() / "preferences.json";
    const fs::path settingsFile = folder.path() / "settings.json";
};

TEST_F(Services, PreferencesLastAndOnlyTheirOwnerReadsThem) {
    setPreference("code", "Zoë\n\"");
    setPreference("id", -42);
    restart();
    EXPECT_EQ(preferenceText("code"), "Zoë\n\"");
    EXPECT_EQ(preferenceInt("id"), -42);
    EXPECT_EQ(preferenceInt("code", 7), 7);
    EXPECT_EQ(fs::status(preferencesFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1) << "no draft is left behind";
}

TEST_F(Services, UnreadablePreferencesAreSetAsideNeverOverwritten) {
    for (const std::string text : {"{\"data\": \"cut sho", "[]"}) {
        writeFile(preferencesFile, text);
        reloadPreferences();
        setPreference("id", 1);
        restart();
        EXPECT_EQ(preferenceInt("id"), 1);
    }
    EXPECT_EQ(readFile(preferencesFile.string() + ".unreadable"), "{\"data\": \"cut sho");
    EXPECT_EQ(readFile(preferencesFile.string() + ".unreadable2"), "[]");
}

TEST_F(Services, AFailedWriteIsReportedOnceAndTriedAgain) {
    setPreference("id", 1);
    fs::create_directories(preferencesFile / "obstacle");
    testing::internal::CaptureStderr();
    flushPreferences();
    flushPreferences();
    EXPECT_EQ(std::ranges::count(testing::internal::GetCapturedStderr(), '\n'), 1);

    fs::remove_all(preferencesFile);
    restart();
    EXPECT_EQ(preferenceInt("id"), 1);
}

TEST_F(Services, TheUsersSettingsOverrideTheShippedOnesValueByValue) {
    writeFile(settingsFile, R"({"developer": {"menuPrefix": "Abc"}})");
    openServices(folder.path(), "");
    EXPECT_EQ(settingText("developer.menuPrefix"), "Abc");
    EXPECT_EQ(settingText("developer.stagePrefix"), "Q7R4M");
    EXPECT_EQ(settingInt("developer.menuPrefix.deeper", 3), 3);
}

TEST_F(Services, BrokenSettingsAreRefusedInOneLineThatNamesTheFile) {
    EXPECT_THROW(loadSettings(settingsFile), std::runtime_error) << "the file does not exist";
    for (const char* text : {"{\n\"store\":\n", "[]", R"({"device": {"touch": "yes"}})", R"({"store": 5})"}) {
        writeFile(settingsFile, text);
        try {
            loadSettings(settingsFile);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& fault) {
            const std::string line = fault.what();
            EXPECT_NE(line.find(settingsFile), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
}

TEST_F(Services, AchievementsCountUpToTheirGoalAndLast) {
    incrementAchievement("deaths-10", 9);
    unlockAchievement("stage-14");
    unlockAchievement("no-such-id");
    restart();
    const auto unlocked = [] { return std::ranges::count_if(achievements(), &AchievementProgress::isUnlocked); };
    EXPECT_EQ(unlocked(), 1);
    incrementAchievement("deaths-10", 5);
    EXPECT_EQ(unlocked(), 2);
    for (const AchievementProgress& achievement : achievements()) {
        EXPECT_LE(achievement.steps, achievement.goal);
        EXPECT_TRUE(hasTerm(achievement.title) && hasTerm(achievement.description)) << achievement.id;
    }
}

TEST(Localisation, FallsBackToTheTermAndKeepsTheLanguageOnABadName) {
    EXPECT_EQ(translate("The Ring"), "The Ring");
    for (const char* name : {"Spanish", "", "Klingon"}) setCurrentLanguage(name);
    EXPECT_EQ(translate("The Ring"), "El ring");
    EXPECT_EQ(translate("ADVERT_HEADLINE"), "KNUCKLE\nFIZZ");
    EXPECT_EQ(translate("STAGE_POST"), "");
    EXPECT_EQ(translate("no such term"), "no such term");
    EXPECT_EQ(missingTerms(), std::vector<std::string>{"no such term"});
}

TEST(Base64, RoundTripsEveryPaddingAndRefusesMalformedText) {
    for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xfb\xff\xfe", "+//+"}}) {
        EXPECT_EQ(encodeBase64(bytes), text);
        EXPECT_EQ(decodeBase64(text), bytes);
    }
    EXPECT_EQ(decodeBase64("Zm\r\n8= "), "fo");
    for (const char* text : {"Zg", "Z===", "====", "Zg==Zg==", "Zm-_"}) EXPECT_FALSE(decodeBase64(text)) << text;
}

}  // namespace
