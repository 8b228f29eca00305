/*
 * Checks the services that keep or read data outside the scene: preferences, settings, JSON,
 * achievements, translations and Base64. Fixture tests work in a temporary folder, where they
 * write files by hand, open or reload the services and look at both the values and the files left
 * behind. A new run of the program is imitated by flushing the preferences and reading them back.
 * The remaining tests call the parsers and lookups directly, mostly at their limits or with
 * damaged text.
 */
#include "platform/services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "platform/cipher.h"
#include "platform/games_service.h"
#include "platform/json.h"
#include "platform/localisation.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "tests/support/files.h"
#include "tools/common/temp_folder.h"

using namespace std::string_literals;

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Wraps the inner text in that many objects: nested(2) is {"a":{"a":1}}. The depth of 200,000 used
// below is meant for code that would recurse once for each level.
std::string nested(int depth, const std::string& inside = "1") {
    std::string text;
    for (int level = 0; level < depth; ++level) text += "{\"a\":";
    return text + inside + std::string(depth, '}');
}

class Services : public testing::Test {
protected:
    Services() { openServices(folder.path(), ""); }

    // The flush comes first, so that the values read afterwards have been through the file.
    static void restart() {
        flushPreferences();
        reloadPreferences();
    }

    // Must stay declared before the two paths, which are initialised from it.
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
    // Text read as a number gives the caller's default.
    EXPECT_EQ(preferenceInt("code", 7), 7);
    EXPECT_EQ(fs::status(preferencesFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1) << "no draft is left behind";
}

TEST_F(Services, UnreadablePreferencesAreSetAsideNeverOverwritten) {
    // Text cut short, valid JSON that is no object, and nesting too deep to accept. Each must be
    // moved away before the new preference is written in its place.
    for (const std::string& text : {"{\"data\": \"cut sho"s, "[]"s, nested(200'000)}) {
        writeFile(preferencesFile, text);
        reloadPreferences();
        setPreference("id", 1);
        restart();
        EXPECT_EQ(preferenceInt("id"), 1);
    }
    // The names are numbered from the second file on, so a later failure doesn't replace what an
    // earlier one set aside.
    EXPECT_EQ(readFile(preferencesFile.string() + ".unreadable"), "{\"data\": \"cut sho");
    EXPECT_EQ(readFile(preferencesFile.string() + ".unreadable2"), "[]");
    EXPECT_EQ(readFile(preferencesFile.string() + ".unreadable3"), nested(200'000));
}

TEST(SalvagedJson, KeepsWhatIsWholeBeforeTheDamage) {
    // The cut key and text are filled only when the damage falls inside a string that is a direct
    // member of the outer object.
    struct Case {
        std::string text, members, cutKey, cutText;
    };
    // An array keeps its finished elements, so {"c":3} stays and the broken object after it goes.
    // Half an escape is dropped from the cut text, leaving "caf". After the stray word nothing
    // more is read, not even the intact "b". A member nested too deeply is left out, while the
    // ones before it stay.
    for (const auto& [text, members, cutKey, cutText] : {
             Case{R"({"a": 1, "b": [1, 2, {"c": 3}, {"d)", R"({"a":1,"b":[1,2,{"c":3}]})", "", ""},
             Case{R"({"a": "x", "b": "half a te)", R"({"a":"x"})", "b", "half a te"},
             Case{R"({"a": "x", "b": "caf\u00)", R"({"a":"x"})", "b", "caf"},
             Case{R"({"a": 1, oops "b": 2})", R"({"a":1})", "", ""},
             Case{R"({"a": {"b": "cut inside)", "{}", "", ""},
             Case{R"([1, 2)", "{}", "", ""},
             Case{"", "{}", "", ""},
             Case{R"({"a": 1, "b": )" + nested(200'000), R"({"a":1})", "", ""},
         }) {
        const auto salvaged = salvageJsonObject(text);
        // Only the start of the text is printed, because one case is over a million characters
        // long.
        EXPECT_EQ(salvaged.members.dump(), members) << text.substr(0, 60);
        EXPECT_EQ(salvaged.cutKey, cutKey) << text.substr(0, 60);
        EXPECT_EQ(salvaged.cutText, cutText) << text.substr(0, 60);
    }
}

TEST_F(Services, DraftsLeftByADeadProcessAreRemovedAtTheStart) {
    fs::create_directories(folder.path() / "snapshots");
    // A draft's name ends in the id of the process writing it. The parent process is sure to be
    // another one and still running, while 99999999 is above any id that Linux gives out.
    const std::string live = std::to_string(::getppid());
    // Names that only resemble drafts: no number after "new", or a number followed by a letter.
    const char* kept[] = {"notes.new", "notes.newest", "settings.json.new12a"};
    for (const auto& name : {"preferences.json.new99999999", "snapshots/GameSave.bin.new99999999"})
        writeFile(folder.path() / name, "half a save");
    for (const auto& name : kept) writeFile(folder.path() / name, "mine");
    writeFile(folder.path() / ("preferences.json.new" + live), "another game's, being written");
    // The fixture opened the services on an empty folder, so it takes this second opening to meet
    // the drafts.
    openServices(folder.path(), "");
    std::set<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
        if (entry.is_regular_file()) left.insert(fs::relative(entry.path(), folder.path()).string());
    EXPECT_EQ(left, (std::set<std::string>{kept[0], kept[1], kept[2], "preferences.json.new" + live}));
}

TEST_F(Services, AFailedWriteIsReportedOnceAndTriedAgain) {
    setPreference("id", 1);
    // A folder that isn't empty, standing where the file belongs, makes every write fail.
    fs::create_directories(preferencesFile / "obstacle");
    testing::internal::CaptureStderr();
    // The loop's write, on a thread of its own, fails too, and flushPreferences waits for it.
    flushPreferencesAside();
    flushPreferences();
    flushPreferences();
    // Three writes have failed by now, but a single line may have been printed.
    EXPECT_EQ(std::ranges::count(testing::internal::GetCapturedStderr(), '\n'), 1);

    // Nothing is set again after this, so the value must have stayed pending through the failures
    // to reach the file.
    fs::remove_all(preferencesFile);
    flushPreferencesAside();
    // Waits for the write that goes on.
    reloadPreferences();
    EXPECT_EQ(preferenceInt("id"), 1);
}

TEST_F(Services, TheUsersSettingsOverrideTheShippedOnesValueByValue) {
    writeFile(settingsFile, R"({"developer": {"menuPrefix": "Abc"}})");
    // The settings are read when the services open, so they are opened again now that the file
    // exists.
    openServices(folder.path(), "");
    EXPECT_EQ(settingText("developer.menuPrefix"), "Abc");
    // The user's file has no such entry in the same section, so the shipped value must show
    // through.
    EXPECT_EQ(settingText("developer.stagePrefix"), "Q7R4M");
    // A path that leads on through a text value finds nothing and gives the default.
    EXPECT_EQ(settingInt("developer.menuPrefix.deeper", 3), 3);
}

TEST_F(Services, BrokenSettingsAreRefusedInOneLineThatNamesTheFile) {
    EXPECT_THROW(loadSettings(settingsFile), std::runtime_error) << "the file does not exist";
    // Well-formed JSON of just over 2 MiB, so only its size can be the reason to refuse it.
    const std::string tooLarge = "{\"a\": \"" + std::string(2 << 20, 'x') + "\"}";
    for (const std::string& text : {"{\n\"store\":\n"s, "[]"s, R"({"device": {"touch": "yes"}})"s, R"({"store": 5})"s,
                                    nested(200'000), tooLarge}) {
        writeFile(settingsFile, text);
        try {
            loadSettings(settingsFile);
            ADD_FAILURE() << text.substr(0, 80);
        } catch (const std::runtime_error& fault) {
            const std::string line = fault.what();
            EXPECT_NE(line.find(settingsFile), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            // Holds for the 2 MiB text as well, so the message can't be quoting the whole input.
            EXPECT_LT(line.size(), 200u) << line;
        }
    }
}

TEST(Json, RefusesTextTooLargeOrTooDeepNamingItsSourceAndNeverItsContent) {
    const JsonLimits limits{.maxBytes = 100, .maxDepth = 4};
    EXPECT_EQ(parseJson(nested(3), "ok", limits)["a"]["a"]["a"], 1);
    // Four levels are exactly the limit and pass; the refused cases below have five.
    EXPECT_EQ(parseJson("[[[[]]]]", "ok", limits).dump(), "[[[[]]]]");
    // The long text is 99 letters plus two brackets and two quotes, 103 bytes against a limit of
    // 100.
    const struct {
        std::string text, reason;
    } kRefused[] = {
        {nested(5), "it is nested deeper than 4 levels"},
        {"[[[[[]]]]]", "it is nested deeper than 4 levels"},
        {"[\"" + std::string(99, 's') + "\"]", "it is larger than 100 bytes"},
        {"{\"password\": \"hunter2", "syntax error"},
        {"{} trailing", "syntax error"},
    };
    for (const auto& [text, reason] : kRefused) {
        try {
            parseJson(text, "the reply", limits);
            ADD_FAILURE() << text;
        } catch (const JsonError& fault) {
            const std::string line = fault.what();
            EXPECT_TRUE(line.starts_with("the reply: ")) << line;
            EXPECT_NE(fault.reason().find(reason), std::string::npos) << line;
            // A syntax error must not repeat the text around it, which may hold a password.
            EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        }
    }
}

TEST(Json, ReadsAFileOnlyUpToItsLimit) {
    TempFolder folder;
    const fs::path file = folder.path() / "big.json";
    EXPECT_THROW(readJsonFile(file), std::system_error);
    // A folder exists but can't be read as a file, which must give a system error and not a JSON
    // one.
    EXPECT_THROW(readJsonFile(folder.path()), std::system_error);
    // 1,002 bytes, nearly all blanks: within the default limit, over the 999 set below.
    writeFile(file, "[" + std::string(1000, ' ') + "]");
    EXPECT_TRUE(readJsonFile(file).is_array());
    EXPECT_THROW(readJsonFile(file, {.maxBytes = 999}), JsonError);
    // A device has no useful size to ask for beforehand, so the limit has to stop the reading
    // itself.
    EXPECT_THROW(readJsonFile("/dev/zero", {.maxBytes = 1 << 16}), JsonError) << "an endless file";
}

TEST_F(Services, AchievementsCountUpToTheirGoalAndLast) {
    // Nine steps leave this one locked, so after the restart only "stage-14" counts. Five more
    // pass the goal, and the stored steps must stop there. The unknown id must change nothing.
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
    // The names after "Spanish" aren't languages and must leave Spanish in force.
    for (const char* name : {"Spanish", "", "Klingon"}) setCurrentLanguage(name);
    EXPECT_EQ(translate("The Ring"), "El ring");
    EXPECT_EQ(translate("ADVERT_HEADLINE"), "KNUCKLE\nFIZZ");
    EXPECT_EQ(translate("STAGE_POST"), "");
    EXPECT_EQ(translate("no such term"), "no such term");
    EXPECT_EQ(missingTerms(), std::vector<std::string>{"no such term"});
}

TEST(Base64, RoundTripsEveryPaddingAndRefusesMalformedText) {
    // One, two and three bytes take two, one and no padding signs. The high bytes encode to + and
    // /, which ordinary letters seldom reach.
    for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xfb\xff\xfe", "+//+"}}) {
        EXPECT_EQ(encodeBase64(bytes), text);
        EXPECT_EQ(decodeBase64(text), bytes);
    }
    EXPECT_EQ(decodeBase64("Zm\r\n8= "), "fo");
    // In turn: padding left out, too few digits for a byte, padding alone, text after the padding,
    // and signs of the URL-safe alphabet.
    for (const char* text : {"Zg", "Z===", "====", "Zg==Zg==", "Zm-_"}) EXPECT_FALSE(decodeBase64(text)) << text;
}

}  // namespace
