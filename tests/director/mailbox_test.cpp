/*
 * Buys an offered character through the select screen, first one coin short and then with the
 * exact price, and checks the popup and the saved record.
 */
#include "director/mailbox.h"

#include "saves/prices.h"
#include "tests/director/in_stage.h"

namespace {

TEST(Mailbox, AnOfferedCharacterIsBoughtWithExactlyItsPriceAndNoLess) {
    launchGame();
    const int pad = engine::virtual_input::plugController();
    runFrames(2);
    const int charID = GameUI::getCharID("charbrock");
    const int price = characterPrice(Item("charbrock").starCount);
    record().charStatus[charID] = GameSave::kOffered;
    GameUI::setState(GameUI::ST_SELECT);
    waitForScreen();

    record().myCoin = price - 1;
    ASSERT_TRUE(clickOn("charpanel/brock"));
    tapButton(pad, Pad::Button::Y);
    EXPECT_EQ(GameUI::msgBoxStatus, mail::kBuyCharWhoops);
    ASSERT_TRUE(clickOn("popupwhoops/btnOK"));

    record().myCoin = price;
    ASSERT_TRUE(clickOn("charpanel/brock"));
    tapButton(pad, Pad::Button::Y);
    ASSERT_TRUE(clickOn("popup/btnBuy"));
    waitForScreen();
    EXPECT_EQ(GameUI::state, GameUI::ST_SELECT);
    EXPECT_FALSE(GameUI::objPopupOverlay);
    // Empties the record in memory, so that what loadRecord brings back, the character owned and 0
    // coins, can come only from what the purchase stored.
    record() = {};
    GameUI::loadRecord();
    EXPECT_EQ(record().charStatus[charID], GameSave::kOwned);
    EXPECT_EQ(record().myCoin, 0);
}

}  // namespace
