#include "tests/ui/menu_fixture.h"

namespace {

using Roster = std::vector<std::string>;

class Select : public Menus {
protected:
    void open() { press({"btnPlay", "stage9", "btnFight"}); }
};

TEST_F(Select, FourControllersJoinAndTheLastToLockInStartsTheFight) {
    open();
    using engine::virtual_input::plugController;
    const int pads[] = {pad, plugController(), plugController(), plugController()};
    for (const int each : pads) tapButton(each, PadButton::A);
    for (int move = 0; move < 4; ++move) tapButton(pads[2], PadButton::Right);
    tapButton(pads[3], PadButton::Right);
    for (const int each : pads) tapButton(each, PadButton::A);
    EXPECT_FALSE(GameUI::controllerDone[3]) << "a locked fighter cannot be taken";

    tapButton(pads[0], PadButton::B);
    tapButton(pads[3], PadButton::Left);
    tapButton(pads[3], PadButton::A);
    ASSERT_EQ(GameUI::state, GameUI::ST_SELECT) << "the first player has let go again";
    tapButton(pads[0], PadButton::A);
    EXPECT_TRUE(GameUI::isInStage());
    EXPECT_EQ(record.equipListChar, (Roster{"charjimothy", "charjimothy", "charpaul", "charjimothy"}));
}

TEST_F(Select, OnlyTheFirstControllerJoinsOnline) {
    press({"btnMulti"});
    tapButton(engine::virtual_input::plugController(), PadButton::A);
    EXPECT_FALSE(GameUI::controllerJoined[1]);
}

TEST_F(Select, EachArrowKeyMovesOnePortraitAndShowsIt) {
    open();
    for (const auto& [key, word] : {std::pair{Key::Right, "police"}, {Key::Down, "jason"}, {Key::Left, "zambarbone"}}) {
        tapKey(key);
        EXPECT_EQ(focus(), word);
        EXPECT_EQ(GameUI::myItem->name, std::string("char") + word);
    }
}

TEST_F(Select, TheGangKeepsToItsStars) {
    ASSERT_EQ(GameUI::getMaxStarCount(), 4);
    ASSERT_EQ(Item("charraven").starCount, 3);
    status("charraven") = GameSave::kOwned;
    record.equipListChar = {"charjimothy", "charpaul", "charlouise"};
    open();
    press({"charpanel/raven"});
    EXPECT_EQ(record.equipListChar, (Roster{"charraven", "charjimothy"}));
    press({"charpanel/jimothy", "charpanel/gou"});
    EXPECT_EQ(record.equipListChar, Roster{"charraven"});
    EXPECT_FALSE(shows("btnTry")) << "three stars cannot be tried";
}

TEST_F(Select, ASpentTrialLeavesTheGangAndLocksAgain) {
    status("charsally") = GameSave::kOnTrial;
    record.equipListChar = {"charsally"};
    open();
    EXPECT_EQ(record.equipListChar, Roster{"charjimothy"});
    press({"charpanel/sally"});
    EXPECT_EQ(status("charsally"), GameSave::kLocked);
    EXPECT_EQ(GameUI::state, GameUI::ST_SELECT);
}

TEST_F(Select, TheDraftFindsTheLastFighterAndThenIsGone) {
    for (const std::string& word : GameUI::rareList) status(("char" + word).c_str()) = GameSave::kOwned;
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
    GameUI::saveRecord();
    press({"btnTraining"});
    EXPECT_EQ(record.equipListChar, Roster{"charjimothy"});
    goBack();
    EXPECT_EQ(record.equipListChar, (Roster{"charpaul", "charlouise"}));
}

TEST_F(Select, ALeaderWithNoPlaceInTheRecordIsShownWithoutReadingPastIt) {
    ASSERT_EQ(GameUI::getCharID("charvest"), GameUI::MAX_CHAR_ID);
    record.equipListChar = {"charvest"};
    open();
    EXPECT_EQ(textOf("txtCharLevel"), "Lv.1");
}

}  // namespace
