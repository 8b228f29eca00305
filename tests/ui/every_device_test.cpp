/*
 * Works the menus, the shops, the draft and a campaign fight through the running game with one
 * input device at a time. Each test runs once per Device: the fixture launches the game, and
 * press, goBack and confirm turn control names into clicks, touches, keys or pad buttons according
 * to `device`. Checks of the focus are kept to the keyboard and the pad. Tests of what lasts call
 * restart(), which replaces the record in memory with the saved one, so the values compared after
 * it have been through the disk.
 */
#include "platform/graphics.h"
#include "platform/services.h"
#include "tests/ui/menu_fixture.h"
#include "world/player.h"

namespace {

class WithOneDevice : public Menus, public testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        Menus::SetUp();
        device = GetParam();
    }

    // Mouse and Finger act on a control directly and leave by btnBack, so no focus is checked for
    // them.
    bool movesFocus() const { return device == Device::Keyboard || device == Device::Controller; }
};

TEST_P(WithOneDevice, EveryScreenIsReachedAndLeft) {
    // Back on the title or the map, the focus is on the button that was pressed.
    const auto visit = [&](const char* button, int there, bool refocuses = true) {
        // Read before the press, so the same lambda serves from the title, the map or a later
        // screen.
        const int here = GameUI::state;
        press({button});
        EXPECT_EQ(GameUI::state, there) << button;
        goBack();
        EXPECT_EQ(GameUI::state, here) << button;
        if (movesFocus() && refocuses) {
            EXPECT_EQ(focus(), button) << "where the focus is back from it";
        }
    };
    visit("btnOptions", GameUI::ST_OPTIONS);
    visit("btnUpgrade", GameUI::ST_STORE);
    visit("btnTraining", GameUI::ST_SELECT);
    visit("btnMulti", GameUI::ST_SELECT);
    visit("btnPlay", GameUI::ST_WORLDMAP);
    press({"btnPlay"});
    visit("btnOutfits", GameUI::ST_OUTFITS);
    visit("btnWeapons", GameUI::ST_WEAPONS);
    // The latest stage, which the next fight's details were about.
    visit("btnSelect", GameUI::ST_WORLDMAPOVERLAY, false);
    // The record has stage 9 unlocked, so stageID 6 at the end proves that the chosen stage was
    // carried through, not the latest one.
    press({"stage6", "btnFight"});
    visit("btnStore", GameUI::ST_STORE, false);
    press({"charpanel/paul", "btnStart"});
    EXPECT_TRUE(GameUI::isInStage());
    EXPECT_EQ(GameUI::stageID, 6);
    EXPECT_EQ(record.equipListChar.front(), "charpaul");
}

TEST_P(WithOneDevice, TheTitlesPopupsTheLobbyTheStoryAndAFightAreLeftWithTheDeviceAlone) {
    if (!movesFocus()) GTEST_SKIP() << "a pointer leaves them by their own buttons";
    // One step back may close only the popup: the state must still be ST_TITLE, not some screen
    // behind it.
    const auto leavesPopup = [&](const char* button) {
        press({button});
        EXPECT_TRUE(GameUI::objPopupOverlay) << button;
        goBack();
        EXPECT_FALSE(GameUI::objPopupOverlay) << button;
        EXPECT_EQ(GameUI::state, GameUI::ST_TITLE) << button;
    };
    leavesPopup("btnSave");
    leavesPopup("btnLoad");

    press({"btnAchievement"});
    // What btnAchievement opens is judged by servicesHoldInput rather than by a GameUI state; one
    // step back must release the input.
    EXPECT_TRUE(engine::servicesHoldInput());
    goBack();
    EXPECT_FALSE(engine::servicesHoldInput());
    EXPECT_EQ(GameUI::state, GameUI::ST_TITLE);

    press({"btnMulti", "btnStart"});
    ASSERT_EQ(GameUI::state, GameUI::ST_LOBBY);
    // Two presses led in, so the way out may take more than one step. The loop stops at the title
    // so that no spare back is sent there, and the limit keeps a stuck screen from hanging the
    // test.
    for (int back = 0; back < 3 && GameUI::state != GameUI::ST_TITLE; ++back) goBack();
    EXPECT_EQ(GameUI::state, GameUI::ST_TITLE) << "held in the way back from the lobby";
    EXPECT_EQ(focus(), "btnMulti");

    // The opening strip and a chapter of the comic, read again from the map.
    press({"btnPlay"});
    for (const char* book : {"story0", "story1"}) {
        press({book});
        // The books open at different states from ST_STORY0 upwards, so only the lower bound is
        // checked.
        EXPECT_GE(GameUI::state, GameUI::ST_STORY0) << book;
        runFrames(60);
        goBack();
        EXPECT_EQ(GameUI::state, GameUI::ST_WORLDMAP) << book;
    }

    // A fight of the campaign is left for the map, and training for the title, on its own button.
    const auto quitFight = [&](std::initializer_list<const char*> route, int leadsTo) {
        press(route);
        ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_GAME; }, 2000));
        runFrames(120);
        // goBack() would not do here: on a pad it sends B, while the fight is paused with Start.
        device == Device::Keyboard ? tapKey(Key::Escape) : tapButton(pad, PadButton::Start);
        ASSERT_TRUE(GameUI::objPauseMenu);
        runFrames(30);
        // The pause menu has a way round of its own: down from RESUME is QUIT.
        device == Device::Keyboard ? tapKey(Key::Down) : tapButton(pad, PadButton::Down);
        runFrames(30);
        ASSERT_EQ(focus(), "btnQuit");
        confirm();
        EXPECT_TRUE(runUntil([&] { return GameUI::state == leadsTo; }, 600)) << "held in " << GameUI::state;
        waitForScreen();
    };
    quitFight({"stage6", "btnFight", "btnStart"}, GameUI::ST_WORLDMAP);
    // btnTraining is on the title, so the map that the first fight led to must be left before the
    // second route.
    goBack();
    quitFight({"btnTraining", "btnStart"}, GameUI::ST_TITLE);
    EXPECT_EQ(focus(), "btnTraining");
}

TEST_P(WithOneDevice, EachOptionLastsThroughARestart) {
    press({"btnOptions", "btnLanguageLeft", "btnSFXoff", "btnMusicOff", "btnQuality1", "btnSize/btnSize1",
           "btnLayout/btnLayout2"});
    goBack();
    restart();
    // restart() sets English, scale 1 and layout 0 before the title opens, so Spanish, 0.7 and 2
    // can only have been read back.
    EXPECT_EQ(engine::currentLanguage(), "Spanish");
    EXPECT_EQ(textOf("btnPlay/txtLabel"), "JUGAR");
    EXPECT_FALSE(record.hasSound || record.hasMusic);
    EXPECT_EQ(engine::qualityLevel(), 7);
    EXPECT_EQ(GameUI::btnScale, 0.7f);
    EXPECT_EQ(GameUI::btnLayoutID, 2);
}

TEST_P(WithOneDevice, AnOutfitAndAnUpgradeArePaidForOnceAndLast) {
    // A pad's A and the Return key buy the tile under the focus; a pointer goes to the buy button.
    const auto buy = [&](const char* tile) {
        press({tile});
        if (!movesFocus()) press({"btnBuy"});
        press({"popup/btnBuy"});
        // One more confirm after the purchase must neither leave a popup open nor, as the coins
        // show at the end, charge again.
        if (movesFocus()) confirm();
        EXPECT_FALSE(GameUI::objPopupOverlay);
        goBack();
    };
    press({"btnPlay", "btnOutfits"});
    buy("btnOutfit2");
    press({"btnWeapons"});
    buy("weapon1");
    restart();
    EXPECT_TRUE(record.hasOutfit[2]);
    EXPECT_EQ(record.weaponLevel[1], 2);
    // 700 for outfit 2 and 400 for the weapon's second level leave 1900; a purchase charged twice
    // would leave less.
    EXPECT_EQ(record.myCoin, 3000 - 700 - 400);
}

TEST_P(WithOneDevice, ADraftAndATrialLast) {
    // Taken before the draft, because the checks after the restart compare against the count and
    // price of this moment.
    const int owned = GameUI::getCharCount(), price = GameUI::getDraftCost();
    press({"btnPlay", "stage9", "btnFight", "btnDraft"});
    ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_SELECT; }, 500));
    waitForScreen();

    // The draft may have handed over Sally herself. A trial needs a locked fighter, so Pauline
    // stands in when Sally is no longer one.
    const std::string word = status("charsally") == GameSave::kLocked ? "sally" : "pauline";
    press({("charpanel/" + word).c_str()});
    // Y asks for the trial of the fighter under the focus; a pointer picks the panel and then
    // needs btnTry.
    if (device == Device::Keyboard) tapKey(Key::Y);
    if (device == Device::Controller) tapButton(pad, PadButton::Y);
    if (!movesFocus()) press({"btnTry"});
    press({"popuptry/btnWatch"});
    runFrames(400);
    EXPECT_FALSE(GameUI::objPopupOverlay);
    EXPECT_EQ(record.equipListChar.front(), "char" + word);
    if (movesFocus()) {
        EXPECT_EQ(focus(), word) << "the cursor stays on the borrowed fighter";
    }

    restart();
    // One more, not two: the fighter on trial is not counted as owned.
    EXPECT_EQ(GameUI::getCharCount(), owned + 1);
    EXPECT_EQ(record.myCoin, 3000 - price);
    EXPECT_EQ(status(("char" + word).c_str()), GameSave::kOnTrial);
}

TEST_P(WithOneDevice, TooFewCoinsLeadToTheStoreAndItsReward) {
    record.myCoin = 0;
    press({"btnPlay", "stage9", "btnFight", "btnDraft", "popupwhoops/btnOK"});
    EXPECT_FALSE(GameUI::objPopupOverlay);
    press({"btnDraft", "popupwhoops/btnMoreCoins", "btnEarnCoinsShop"});
    runFrames(400);
    press({"popup/btnOK"});
    // The record started at 0, so the 300 shown is the reward alone.
    EXPECT_EQ(textOf("txtCoinsValue"), "300");
    goBack();
    EXPECT_EQ(GameUI::state, GameUI::ST_SELECT);
}

TEST_P(WithOneDevice, AWonFightLeadsThroughItsLastWordsAndTheResultsBackToTheMap) {
    if (!movesFocus()) GTEST_SKIP() << "a pointer has no way through the fight";
    press({"btnPlay", "stage9", "btnFight", "btnStart"});
    // The state alone is not enough: the bosses are put into their dying state below, which does
    // nothing while the list is empty.
    const auto fights = [] { return GameUI::state == GameUI::ST_GAME && !GameUI::bossList.empty(); };
    // Each round waits up to 300 steps for the fight and confirms only if it has not come, which
    // carries the run past whatever is shown before it.
    for (int press = 0; press < 10 && !runUntil(fights, 300); ++press) confirm();
    ASSERT_TRUE(fights()) << "held in state " << GameUI::state << " on " << focus();
    // Only the fight itself is cut short; the screens after it are worked with the device alone.
    for (GameObj* boss : GameUI::bossList) boss->setState(boss->dieState);
    // Stops as soon as the map opens, since a further confirm would press the button under the
    // focus there.
    for (int press = 0; press < 60 && GameUI::state != GameUI::ST_WORLDMAP; ++press) {
        confirm();
        runFrames(60);
    }
    EXPECT_EQ(GameUI::state, GameUI::ST_WORLDMAP);
    // Stage 9 was the latest one unlocked, so winning it opens stage 10.
    EXPECT_EQ(record.unlockedStageID[0], 10);
}

// Names are looked up by position, so their order must match the list of values below, and a
// device added there needs a name here too.
std::string deviceName(const testing::TestParamInfo<Device>& info) {
    return std::array{"Mouse", "Finger", "Keyboard", "Controller"}[info.index];
}

INSTANTIATE_TEST_SUITE_P(Menus, WithOneDevice,
                         testing::Values(Device::Mouse, Device::Finger, Device::Keyboard, Device::Controller),
                         deviceName);

}  // namespace
