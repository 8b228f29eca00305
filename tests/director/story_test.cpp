/*
 * Plays the comic, from the opening strip through the intro scene to the five chapters after their
 * stages, and checks that it waits for presses, shows the right page and leads on to a fight or
 * the map. The story is a range of GameUI states; a test sets or reaches one, steps frames, and
 * looks at the pages under GameUI::objUI or the lines in GameUI::objOverlay. The tests in a window
 * check that pictures are whole on the first frame that shows them, and the last test checks where
 * the balloons sit in every language.
 */
#include "core/common.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/localisation.h"
#include "platform/ui.h"
#include "stages/camera_bound.h"
#include "tests/director/in_stage.h"
#include "ui/comic.h"

namespace {

// The states follow one another: strip, intro, the chapters 1 to 5 at kIntro + number, and then
// the whole comic, so chapter 5 is kStrip + 6 and kWholeComic comes right after it.
constexpr int kStrip = GameUI::ST_STORY0, kIntro = kStrip + 1, kWholeComic = kStrip + 7;

void confirm() {
    tapKey(engine::Key::Return);
}

bool reaches(int state, int maxFrames = 200) {
    return runUntil([state] { return GameUI::state == state; }, maxFrames);
}

/// The first of the comic's pages that shows, or null.
const Object* shownPage() {
    const Object* pages = GameUI::objUI ? GameUI::objUI->find("pages") : nullptr;
    if (!pages) return nullptr;
    const auto shown = std::ranges::find_if(pages->children(), &Object::activeSelf);
    return shown == pages->children().end() ? nullptr : *shown;
}

/// The one page that shows once the comic has come to rest, or null.
const Object* openPage() {
    // While one page slides out and the next slides in, two show at once; 70 frames let that end,
    // and a count other than one still gives null.
    runFrames(70);
    const Object* pages = GameUI::objUI ? GameUI::objUI->find("pages") : nullptr;
    if (!pages || std::ranges::count_if(pages->children(), &Object::activeSelf) != 1) return nullptr;
    return shownPage();
}

TEST(Story, LeadsANewProfileFromTheTitleIntoTheFirstFight) {
    launchGame();
    for (const char* button : {"btnPlay", "btnStart"}) {
        waitForScreen();
        ASSERT_TRUE(clickOn(button)) << button;
    }
    for (const char* hidden : {"sheet/c", "logo"}) {
        // No press comes for 300 frames, so the strip must still be waiting, with its next part
        // hidden.
        runFrames(300);
        ASSERT_EQ(GameUI::state, kStrip);
        EXPECT_FALSE(GameUI::objUI->find(hidden)->activeSelf());
        confirm();
    }
    ASSERT_TRUE(reaches(kIntro));

    runFrames(2);
    const Ref<Object> betty = engine::findObject("charbetty");
    ASSERT_TRUE(betty);
    const Vec3 start = betty->position();
    confirm();  // before she speaks
    runFrames(300);
    // The confirm sent before she spoke must not have cut her walk short: she still covers the
    // whole 2.1 units.
    EXPECT_NEAR(betty->position().x - start.x, 2.1f, 0.05f);
    EXPECT_EQ(textOf(GameUI::objOverlay, "txtName"), "BETTY");
    ASSERT_TRUE(clickOn("btnOK"));
    runFrames(100);
    EXPECT_EQ(textOf(GameUI::objOverlay, "txtName"), "JIMOTHY");
    confirm();
    // The Ref is tested first because she is removed from the stage on the way to the fight.
    ASSERT_TRUE(runUntil([&] { return betty && betty->position().z > start.z + 5; }, 100));

    ASSERT_TRUE(reaches(GameUI::ST_GAME, 1000));
    EXPECT_FALSE(betty);
    EXPECT_EQ(GameUI::mapID, GameUI::kCampaignMap);
    EXPECT_EQ(GameUI::playerList.size(), 1u);
    EXPECT_EQ(GameUI::targetOpacityWhite, 0);
    EXPECT_EQ(engine::assetErrors(), std::vector<std::string>{});
}

TEST(Story, OnePadAloneLeadsANewProfileFromTheTitleThroughTheStoryIntoTheFirstFight) {
    using engine::virtual_input::PadButton;
    launchGame();
    const int pad = engine::virtual_input::plugController();
    waitForScreen();
    tapButton(pad, PadButton::A);
    ASSERT_TRUE(reaches(GameUI::ST_SELECT));
    waitForScreen();
    tapButton(pad, PadButton::X);
    ASSERT_TRUE(reaches(kStrip));
    // Every page and line waits for a press; A is all the pad needs.
    for (int press = 0; press < 30 && GameUI::state != GameUI::ST_GAME; ++press) {
        runFrames(150);
        tapButton(pad, PadButton::A);
    }
    EXPECT_TRUE(reaches(GameUI::ST_GAME, 1000)) << "held in state " << GameUI::state << " at " << GameUI::dialogID;
    EXPECT_EQ(GameUI::mapID, GameUI::kCampaignMap);
}

TEST(Story, TheOpeningWaitsForEachPressWhenReplayedAndEndsOnTheMap) {
    launchGame();
    waitForScreen();
    record().beatCampaign = true;
    record().unlockedStageID[0] = 9;
    GameUI::setState(GameUI::ST_WORLDMAP);
    // Read twice, as the second replay has to stop at the same four points as the first.
    for (int reading = 0; reading < 2; ++reading) {
        waitForScreen();
        ASSERT_TRUE(touchOn("story0"));
        for (const char* wait : {"opening", "opening_2", "intro_1", "intro_2"}) {
            runFrames(200);
            ASSERT_EQ(GameUI::dialogID, wait);
            confirm();
        }
        confirm();  // as Betty leaves, with nothing left to confirm
        ASSERT_TRUE(reaches(GameUI::ST_WORLDMAP));
    }
}

struct ChapterCase {
    int number, stageID, firstPage, lastPage;
};

void PrintTo(const ChapterCase& chapter, std::ostream* out) {
    *out << "Stage" << chapter.stageID;
}

class Chapter : public testing::TestWithParam<ChapterCase> {
protected:
    static void read(const std::function<void()>& turnPage) {
        for (int page = GetParam().firstPage; page <= GetParam().lastPage; ++page) {
            const Object* shown = openPage();
            // A second turn that counted would show here: after page 0 it would open page 2 where
            // page 1 is expected.
            ASSERT_EQ(shown ? shown->name : "none", "page" + std::to_string(page));
            turnPage();
            turnPage();  // too soon to count
        }
        EXPECT_TRUE(reaches(GameUI::ST_WORLDMAP, 101));
    }
};

TEST_P(Chapter, PlaysAfterItsStageAndAgainFromTheMap) {
    beginFight({.stageID = GetParam().stageID});
    // A clear in a lower zone of the last stage resumes the fight, so the comic needs the last
    // zone to be the current one.
    if (GetParam().stageID == GameUI::MAX_STAGE_ID) CameraBound::currentBoundID = 4;
    GameUI::setState(GameUI::ST_STAGECLEAR);
    ASSERT_TRUE(reaches(kIntro + GetParam().number, 1000));
    read([] { press(Pad::Button::A); });
    // Chapter 1 leaves 40 and chapter 5 leaves 120.
    EXPECT_EQ(record().nextStoryPercent, 20 + 20 * GetParam().number);

    waitForScreen();
    ASSERT_TRUE(clickOn("story" + std::to_string(GetParam().number)));
    read([] {
        // Down and up make one click, with two frames each for the game to notice.
        for (const bool down : {true, false}) {
            engine::virtual_input::setMouseButton(down);
            runFrames(2);
        }
    });
}

// The page ranges join without a gap, 0 to 3, then 4 to 6 and so on up to 21, which makes the 22
// pages of the whole comic.
INSTANTIATE_TEST_SUITE_P(Story, Chapter,
                         testing::Values(ChapterCase{1, 8, 0, 3}, ChapterCase{2, 14, 4, 6}, ChapterCase{3, 27, 7, 10},
                                         ChapterCase{4, 34, 11, 14}, ChapterCase{5, 41, 15, 21}));

TEST(Story, TheEndingTuneStartsOnTheLastPageAndAgainOnItsConfirmation) {
    beginFight({.stageID = GameUI::MAX_STAGE_ID});
    CameraBound::currentBoundID = 4;
    GameUI::setState(GameUI::ST_STAGECLEAR);
    ASSERT_TRUE(reaches(kIntro + 5, 1000));
    for (int page = 15; page < 21; ++page) {
        ASSERT_NE(openPage(), nullptr);
        EXPECT_NE(Common::oldMusicURL, "bgmending") << page;
        press(Pad::Button::A);
    }
    ASSERT_EQ(openPage()->name, "page21");
    EXPECT_EQ(Common::oldMusicURL, "bgmending");
    ASSERT_TRUE(Common::music);
    // Stopped and forgotten here, the tune can be playing after the press only if the confirmation
    // starts it anew.
    Common::music->stop();
    Common::oldMusicURL.clear();
    press(Pad::Button::A);
    EXPECT_EQ(Common::oldMusicURL, "bgmending");
    EXPECT_TRUE(Common::music->isPlaying());
}

/// Runs painted frames until the page is shown, and tells whether its pictures were whole on the first frame that
/// showed it.
testing::AssertionResult isWholeWhenFirstShown(int page) {
    const std::string name = "pages/page" + std::to_string(page);
    // Looked up afresh on each call, since the screen that holds the pages may be replaced while
    // the test waits.
    const auto shown = [&] { return GameUI::objUI ? GameUI::objUI->find(name) : nullptr; };
    if (!runUntil([&] { return shown() && shown()->activeSelf(); }, 600))
        return testing::AssertionFailure() << name << " never showed";
    // runUntil stops as soon as the page is active, so this judges the first frame that shows it;
    // a page finished a frame later fails.
    if (!engine::arePicturesWhole(*shown())) return testing::AssertionFailure() << name << " showed unfinished";
    return testing::AssertionSuccess();
}

/// The comic's pictures are drawn ahead in a window, where a page shown at once would have to wait for them.
void launchInWindow() {
    launchGame({.display = engine::Display::Offscreen, .width = 640, .height = 360, .isPaced = true});
    paintFrames();
}

/// Each page that has been read for a while is followed by one that is whole as soon as it slides in.
void readOn(int firstPage) {
    for (const int page : {firstPage + 1, firstPage + 2}) {
        // Two seconds of reading give the pages ahead time to be drawn.
        runFrames(2 * engine::kStepsPerSecond);
        confirm();
        EXPECT_TRUE(isWholeWhenFirstShown(page));
    }
}

TEST(ComicInAWindow, ShowsItsPicturesWholeFromTheFirstFrameAfterTheStageBeforeIt) {
    launchInWindow();
    enterStage({.stageID = kRumbleStage});
    ASSERT_TRUE(reaches(GameUI::ST_GAME, 1000));
    GameUI::setState(GameUI::ST_STAGECLEAR);
    // The second chapter opens as the last page of the first slides away.
    EXPECT_TRUE(isWholeWhenFirstShown(3));
    EXPECT_TRUE(isWholeWhenFirstShown(4));
    readOn(4);
}

TEST(ComicInAWindow, ShowsItsPicturesWholeFromTheFirstFrameAfterAWhileOnTheMap) {
    launchInWindow();
    waitForScreen();
    // As clearing the mob stage leaves it; chapter 1 follows that stage.
    record().unlockedStageID[0] = kMobStage + 1;
    GameUI::setState(GameUI::ST_WORLDMAP);
    waitForScreen();
    runFrames(3 * engine::kStepsPerSecond);
    ASSERT_TRUE(clickOn("story1"));
    EXPECT_TRUE(isWholeWhenFirstShown(0));
    readOn(0);
}

/// Each line of the intro scene shows its speaker's portrait whole on its first frame, drawn ahead while the strip
/// before it is read and while Betty walks in.
TEST(ComicInAWindow, TheIntroScenesPortraitsAreWholeOnTheFirstFrameOfTheirLines) {
    launchInWindow();
    for (const char* button : {"btnPlay", "btnStart"}) {
        waitForScreen();
        ASSERT_TRUE(clickOn(button)) << button;
    }
    for (int page = 0; page < 2; ++page) {
        runFrames(300);
        ASSERT_EQ(GameUI::state, kStrip);
        confirm();
    }
    ASSERT_TRUE(reaches(kIntro));
    for (const char* speaker : {"BETTY", "JIMOTHY"}) {
        const auto speaks = [&] { return GameUI::objOverlay && textOf(GameUI::objOverlay, "txtName") == speaker; };
        // The wait ends on the line's first frame, and the portrait is checked before another one
        // runs.
        ASSERT_TRUE(runUntil(speaks, 600)) << speaker;
        const Object* portrait = GameUI::objOverlay->find("charportrait");
        ASSERT_TRUE(portrait);
        EXPECT_TRUE(engine::arePicturesWhole(*portrait)) << speaker << "'s portrait showed unfinished";
        runFrames(30);
        confirm();
    }
}

/// A duel's challenger speaks as the fight's ready state begins, with a portrait drawn ahead while the stage is chosen.
TEST(ComicInAWindow, AChallengersPortraitIsWholeOnTheFirstFrameOfTheLine) {
    constexpr int kPubDuel = 13;
    launchInWindow();
    waitForScreen();
    record().unlockedStageID[0] = kPubDuel;
    GameUI::setState(GameUI::ST_WORLDMAP);
    waitForScreen();
    ASSERT_TRUE(clickOn("stage" + std::to_string(kPubDuel)));
    ASSERT_TRUE(reaches(GameUI::ST_WORLDMAPOVERLAY));
    waitForScreen();
    ASSERT_TRUE(clickOn("btnFight"));
    ASSERT_TRUE(reaches(GameUI::ST_SELECT));
    waitForScreen();
    ASSERT_TRUE(clickOn("btnStart"));
    ASSERT_TRUE(runUntil([] { return GameUI::objOverlay != nullptr; }, 600)) << "the challenger never spoke";
    const Object* portrait = GameUI::objOverlay->find("charportrait");
    ASSERT_TRUE(portrait);
    EXPECT_TRUE(engine::arePicturesWhole(*portrait)) << "the challenger's portrait showed unfinished";
}

void expectReadable(const Object& page) {
    std::vector<engine::Rect> taken;
    for (const SpeechBalloon* balloon : page.getAllInChildren<SpeechBalloon>()) {
        SCOPED_TRACE(textOf(&balloon->object(), "words"));
        const engine::Rect plate = engine::screenRect(*balloon->object().find("plate"));
        const engine::Rect panel = engine::screenRect(balloon->object());
        // With two opposite corners of the plate in the panel, the whole plate is inside; a plate
        // of zero width could pass that too, hence the first condition.
        EXPECT_TRUE(plate.width > 0 && panel.contains({plate.x, plate.y}) &&
                    panel.contains({plate.x + plate.width, plate.y + plate.height}));
        for (const engine::Rect& other : taken) {
            const Vec2 apart = plate.center() - other.center();
            // Two plates are clear of each other when, on one axis, twice the distance between
            // their centres exceeds the sum of their sizes. Widths of 100 and 60 with centres 90
            // apart give 180 > 160 and pass; 70 apart give 140, and then the heights have to
            // clear.
            EXPECT_TRUE(2 * std::fabs(apart.x) > plate.width + other.width ||
                        2 * std::fabs(apart.y) > plate.height + other.height);
        }
        taken.push_back(plate);
    }
    // A page on which no balloon was found would otherwise pass unchecked.
    EXPECT_FALSE(taken.empty());
}

TEST(Story, EveryBalloonIsTranslatedInsideItsPanelAndClearOfTheOthers) {
    launchGame();
    waitForScreen();
    for (const std::string& language : engine::languages()) {
        engine::setCurrentLanguage(language);
        GameUI::setState(kWholeComic);
        // The confirm after each page runs 22 times, so the one after page 21 closes the comic and
        // brings the map.
        for (int page = 0; page < 22; ++page, confirm()) {
            const Object* shown = openPage();
            ASSERT_TRUE(shown) << page;
            expectReadable(*shown);
        }
        ASSERT_TRUE(reaches(GameUI::ST_WORLDMAP));
        // The opening strip has balloons too, outside the comic's pages, so the whole screen is
        // checked once a confirm has opened more of it.
        GameUI::setState(kStrip);
        runFrames(60);
        confirm();
        runFrames(60);
        expectReadable(*GameUI::objUI);
    }
    EXPECT_EQ(engine::missingTerms(), std::vector<std::string>{});
}

}  // namespace
