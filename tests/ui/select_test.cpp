/*
 * Drives the fighter select screen through the menus with virtual pads and keys, then compares
 * what is shown with the record behind it. A test first sets up `record` or `status`, then enters
 * by open() or another route, presses buttons by name, and reads GameUI's shared state, the texts
 * on screen and record.equipListChar. The setup has to come before the entry, because opening the
 * screen can itself change the gang. Joining, locking in, focus, star limits, trials, drafting and
 * training are each played through in this way.
 */
#include "tests/ui/menu_fixture.h"
#include "world/player.h"

namespace {

using Roster = std::vector<std::string>;

class Select : public Menus {
protected:
    // Needs btnPlay to be within reach, so a test that opens the screen twice has to go back out
    // in between.
    void open() { press({"btnPlay", "stage9", "btnFight"}); }
};

TEST_F(Select, FourControllersJoinAndTheLastToLockInStartsTheFight) {
    open();
    using engine::virtual_input::plugController;
    const int pads[] = {pad, plugController(), plugController(), plugController()};
    // A pad's first A joins it; the second A, further down, locks its fighter in.
    for (const int each : pads) tapButton(each, PadButton::A);
    for (int move = 0; move < 4; ++move) tapButton(pads[2], PadButton::Right);
    // One step right of charjimothy stands a locked fighter, so this pad's next A leaves it undone
    // while the others lock in.
    tapButton(pads[3], PadButton::Right);
    for (const int each : pads) tapButton(each, PadButton::A);
    EXPECT_FALSE(GameUI::controllerDone[3]) << "a locked fighter cannot be taken";

    // Pad 0 gives up its lock before pad 3 gets a fighter it can take. Three pads are then done
    // and one is not, so the fight has to wait for pad 0's last A. Fighters may be shared: three
    // of the four end up as charjimothy.
    tapButton(pads[0], PadButton::B);
    tapButton(pads[3], PadButton::Left);
    tapButton(pads[3], PadButton::A);
    ASSERT_EQ(GameUI::state, GameUI::ST_SELECT) << "the first player has let go again";
    tapButton(pads[0], PadButton::A);
    EXPECT_TRUE(GameUI::isInStage());
    EXPECT_EQ(record.equipListChar, (Roster{"charjimothy", "charjimothy", "charpaul", "charjimothy"}));
}

TEST_F(Select, JoinedPadsAreNumberedAndColouredAsTheirFightersAreInTheStage) {
    open();
    using engine::virtual_input::plugController;
    const int pads[] = {pad, plugController(), plugController(), plugController()};
    // Slot 2 stays empty so that number and slot differ: the pad in slot 3 is the third to join
    // and is labelled 3, counting from one, while its colour is the one at index 3, counting from
    // zero.
    for (const int slot : {0, 1, 3}) tapButton(pads[slot], PadButton::A);
    const Object* cursor = GameUI::objUI->find("charpanel/cursor3");
    ASSERT_TRUE(cursor && cursor->activeInHierarchy());
    EXPECT_EQ(cursor->find<engine::Text>("txtPlayer")->text, "3");
    const Color tint = cursor->get<engine::Image>()->color;
    for (const int slot : {0, 1, 3}) tapButton(pads[slot], PadButton::A);
    // Gives null until the stage has put a fighter with controllerID 3 in the list, which is what
    // the wait below polls for.
    const auto fourthPad = [] {
        const auto found = std::ranges::find_if(GameUI::playerList, [](const auto& f) { return f->controllerID == 3; });
        return found == GameUI::playerList.end() ? nullptr : (*found)->template as<Player>();
    };
    ASSERT_TRUE(runUntil([&] { return fourthPad() != nullptr; }, 2000));
    const int colorID = fourthPad()->colorID;
    EXPECT_EQ(colorID, 3);
    EXPECT_EQ(tint, GameUI::gameUI->colors[colorID]);
}

TEST_F(Select, OnePlayerJoinsAStepAndMayJoinWhileAPopupIsOpen) {
    // Without coins the draft button brings up a popup that stays open, which the last part of the
    // test relies on.
    record.myCoin = 0;
    open();
    using engine::virtual_input::plugController;
    using engine::virtual_input::setButton;
    const int second = plugController(), third = plugController(), fourth = plugController();
    // Both buttons go down before any frame runs, so one step sees both presses; two calls of
    // tapButton would spread them over different steps.
    for (const int each : {second, third}) setButton(each, PadButton::A, true);
    runFrames(3);
    for (const int each : {second, third}) setButton(each, PadButton::A, false);
    runFrames(3);
    EXPECT_TRUE(GameUI::controllerJoined[1]);
    EXPECT_FALSE(GameUI::controllerJoined[2]) << "a second player in the same step";

    press({"btnDraft"});
    ASSERT_TRUE(GameUI::objPopupOverlay);
    // A direction joins a pad just as A does, and the press must not close the popup.
    tapButton(fourth, PadButton::Right);
    EXPECT_TRUE(GameUI::controllerJoined[3]);
    EXPECT_TRUE(GameUI::objPopupOverlay);
}

TEST_F(Select, OnlyTheFirstControllerJoinsOnline) {
    press({"btnMulti"});
    tapButton(engine::virtual_input::plugController(), PadButton::A);
    EXPECT_FALSE(GameUI::controllerJoined[1]);
}

// Whatever the way in, the keyboard player's cursor is on the first fighter before any arrow is pressed.
TEST_F(Select, TheKeyboardsCursorShowsAtOnceOnEveryWayIn) {
    device = Device::Keyboard;
    const std::pair<std::vector<const char*>, const char*> ways[] = {
        {{"btnPlay", "stage9", "btnFight"}, "campaign"}, {{"btnTraining"}, "training"}, {{"btnMulti"}, "online"}};
    for (const auto& [route, way] : ways) {
        // Starts each route afresh, so a cursor left showing by the route before cannot satisfy
        // the check.
        restart();
        for (const char* button : route) press({button});
        ASSERT_EQ(GameUI::state, GameUI::ST_SELECT) << way;
        runFrames(10);
        const Object* cursor = GameUI::objUI->find("charpanel/cursor0");
        EXPECT_TRUE(cursor && cursor->activeInHierarchy()) << way;
    }
}

TEST_F(Select, EachArrowKeyMovesOnePortraitAndShowsIt) {
    open();
    // The moves are chained: Right leads from charjimothy to police, Down from there to jason, and
    // Left from jason to zambarbone.
    for (const auto& [key, word] : {std::pair{Key::Right, "police"}, {Key::Down, "jason"}, {Key::Left, "zambarbone"}}) {
        tapKey(key);
        EXPECT_EQ(focus(), word);
        EXPECT_EQ(GameUI::myItem->name, std::string("char") + word);
    }
}

TEST_F(Select, OffThePortraitsTheStandShowsTheFighterWhoWillPlayNotTheLastOnePassed) {
    for (const Device each : {Device::Keyboard, Device::Controller}) {
        device = each;
        open();
        // Along the first row to its end, past fighters who are not owned, and on to the draft button.
        for (int move = 0; move < 16 && focus() != "btnDraft"; ++move) {
            device == Device::Keyboard ? tapKey(Key::Right) : tapButton(pad, PadButton::Right);
            if (focus() == "tom") {
                EXPECT_EQ(textOf("charinfo/txtCharName"), "TOM");
            }
        }
        // The loop also gives up after 16 moves, so the arrival is checked before the stand is.
        ASSERT_EQ(focus(), "btnDraft");
        EXPECT_EQ(textOf("charinfo/txtCharName"), "JIMOTHY");
        EXPECT_EQ(GameUI::myItem->name, "charjimothy");
        EXPECT_FALSE(shows("btnTry")) << "an offer for a fighter who is no longer shown";
        // One step back leaves the select screen and the next leaves the stage choice, so that
        // open() can find btnPlay for the second device.
        goBack();
        goBack();
    }
}

TEST_F(Select, KeyHintsNameTheKeysAndControllerHintsTheButtonsOfTheDeviceInUse) {
    // A missing group counts as not shown. Each hint is therefore also expected to be shown at
    // some point, which proves that both paths exist.
    const auto shown = [](const char* path) {
        const auto* group = GameUI::objUI->find<engine::CanvasGroup>(path);
        return group && group->alpha > 0.5f;
    };
    open();
    tapKey(Key::Right);
    ASSERT_EQ(focus(), "police");
    ASSERT_TRUE(shows("btnTry"));
    EXPECT_TRUE(shown("btnTry/hint/keycap"));
    EXPECT_FALSE(shown("btnTry/hint/padcap"));

    tapButton(pad, PadButton::Right);
    ASSERT_TRUE(shows("btnTry")) << "on " << focus();
    EXPECT_FALSE(shown("btnTry/hint/keycap"));
    EXPECT_TRUE(shown("btnTry/hint/padcap"));
    EXPECT_EQ(GameUI::objUI->find<engine::Text>("btnTry/hint/padcap/txtKey")->text, "Y");

    tapKey(Key::Left);
    EXPECT_TRUE(shown("btnTry/hint/keycap")) << "the keyboard was taken up again";
}

TEST_F(Select, TheGangKeepsToItsStars) {
    ASSERT_EQ(GameUI::getMaxStarCount(), 4);
    ASSERT_EQ(Item("charraven").starCount, 3);
    status("charraven") = GameSave::kOwned;
    record.equipListChar = {"charjimothy", "charpaul", "charlouise"};
    open();
    press({"charpanel/raven"});
    // The new pick goes to the front and takes 3 of the 4 stars. The one star left goes to
    // charjimothy, first of the old gang, and the other two drop out.
    EXPECT_EQ(record.equipListChar, (Roster{"charraven", "charjimothy"}));
    // Pressing charjimothy again takes him out, and charpanel/gou is not let in, so charraven is
    // left alone.
    press({"charpanel/jimothy", "charpanel/gou"});
    EXPECT_EQ(record.equipListChar, Roster{"charraven"});
    EXPECT_FALSE(shows("btnTry")) << "three stars cannot be tried";
}

TEST_F(Select, ASpentTrialLeavesTheGangAndLocksAgain) {
    status("charsally") = GameSave::kOnTrial;
    record.equipListChar = {"charsally"};
    open();
    // The only member is dropped as the screen opens, and a gang left empty falls back to
    // charjimothy.
    EXPECT_EQ(record.equipListChar, Roster{"charjimothy"});
    press({"charpanel/sally"});
    EXPECT_EQ(status("charsally"), GameSave::kLocked);
    EXPECT_EQ(GameUI::state, GameUI::ST_SELECT);
}

TEST_F(Select, TheDraftFindsTheLastFighterAndThenIsGone) {
    for (const std::string& word : GameUI::rareList) status(("char" + word).c_str()) = GameSave::kOwned;
    // Has to follow the loop, which could otherwise mark this fighter as owned again.
    status("charraven") = GameSave::kLocked;
    record.myCoin = GameUI::getDraftCost();
    open();
    press({"btnDraft"});
    runFrames(500);
    EXPECT_EQ(status("charraven"), GameSave::kOwned);
    EXPECT_EQ(record.myCoin, 0);
    EXPECT_FALSE(shows("btnDraft"));
}

TEST_F(Select, TrainingStraightAfterAStartTakesTheFirstFighterAndLeavesTheSavedGang) {
    record.equipListChar = {"charpaul", "charlouise"};
    // Saved before training starts, so that the stored gang differs from the one that training
    // puts in its place.
    GameUI::saveRecord();
    press({"btnTraining"});
    EXPECT_EQ(record.equipListChar, Roster{"charjimothy"});
    goBack();
    EXPECT_EQ(record.equipListChar, (Roster{"charpaul", "charlouise"}));
}

TEST_F(Select, ALeaderWithNoPlaceInTheRecordIsShownWithoutReadingPastIt) {
    // MAX_CHAR_ID is the answer for a name without an id of its own, so it must not be used as an
    // index; the level shown is then 1.
    ASSERT_EQ(GameUI::getCharID("charvest"), GameUI::MAX_CHAR_ID);
    record.equipListChar = {"charvest"};
    open();
    EXPECT_EQ(textOf("txtCharLevel"), "Lv.1");
}

}  // namespace
