/*
 * Plays the lobby screen the way a player does, with typed text, keys, a pad and the mouse, while
 * NetPeer clients on the same port act as the other players. Input goes in through simulated
 * devices, and the result is read from GameUI::state, from the texts on screen and from what the
 * peers see of the rooms. News has to cross a connection, so the tests poll with playUntil()
 * before they check it or act on it. The usual order is to let peers create rooms, wait for the
 * expected rows, and then move the focus or press.
 */
#include "director/overlay.h"
#include "platform/ui.h"
#include "saves/game_save.h"
#include "saves/vaultkeep.h"
#include "tests/online/online_game.h"
#include "tools/common/game_run.h"
#include "tools/common/hands.h"

namespace {

using engine::network;

class Lobby : public OnlineGame {
protected:
    static std::string status() { return onScreen("uiLobby/txtStatus")->get<engine::Text>()->text; }

    // Reads the rows afresh on each poll and compares the whole list, so order and number count as
    // well as text. An extra row, or a label that still reads "1p" where "2p" is expected, keeps
    // it waiting.
    static bool comesToList(const std::vector<std::string>& expected) {
        return playUntil([&] {
            std::vector<std::string> labels;
            for (const Object* row : onScreen("uiLobby/ScrollView/Viewport/Content")->children()) {
                labels.push_back(row->find<engine::Text>("txtRoom")->text);
            }
            return labels == expected;
        });
    }

    // The result has to be checked: where later steps depend on the new screen, callers wrap it in
    // ASSERT_TRUE so that the test stops there.
    static bool reaches(int state) {
        return playUntil([state] { return GameUI::state == state; });
    }
};

TEST_F(Lobby, TheNickIsAGuestNameUntilOneIsTypedAndIsCutAtTwelveCharacters) {
    EXPECT_TRUE(network().nickName().starts_with("Guest"));
    typeInto("uiLobby/inputField", "Ñandú de acero");
    // Twelve characters, not bytes: Ñ and ú take two bytes each in UTF-8, so a cut at twelve bytes
    // would leave "Ñandú de a".
    EXPECT_EQ(network().nickName(), "Ñandú de ace");
    // The saved name keeps all fourteen characters; the cut applies to the network nick.
    EXPECT_EQ(Vaultkeep::GetString("playerName"), "Ñandú de acero");
    EXPECT_FALSE(GameUI::isBlockFocusButton);
    typeInto("uiLobby/inputField", "");
    EXPECT_TRUE(network().nickName().starts_with("Guest"));
}

TEST_F(Lobby, ANewRoomLeadsToTheWorldMapAndShowsItsPropertiesInTheLobby) {
    NetPeer watcher(port, "Watcher");
    press(onScreen("uiLobby/btnNewGame"));
    ASSERT_TRUE(reaches(GameUI::ST_WORLDMAP));
    EXPECT_EQ(Common::getMyPlayerID(), "p1");
    ASSERT_TRUE(playUntil([&] { return !watcher.roomList().empty(); }));
    // The whole set of entries is compared, so a property too many fails as well as a wrong value.
    // The map reads "choosing" until a stage is set.
    const decltype(engine::RoomProperties::entries) expected = {
        {"map", "choosing"}, {"rating", 1}, {"maxPlayer", 4}, {"gameMode", 0}, {"name", network().nickName()}};
    EXPECT_EQ(watcher.roomList()[0].properties.entries, expected);

    TandorMenu::setMapName("stage8");
    EXPECT_TRUE(playUntil([&] { return watcher.roomList()[0].properties.text("map") == "stage8"; }));
}

TEST_F(Lobby, RoomsAreListedOnceTheirStageRunsAndAFullOneTurnsThePlayerAway) {
    NetPeer ann(port, "Ann"), bob(port, "Bob"), cy(port, "Cy"), di(port, "Di"), ed(port, "Ed");
    // Ed's room exists from the start but is still choosing, so the first list below has to come
    // without it.
    ASSERT_TRUE(ed.create("lair", roomOf("Ed", "choosing")));
    ASSERT_TRUE(ann.create("den", roomOf("Annabella the Great", "stage8")) && bob.join("den"));
    // The host's name is cut to twelve characters here too: "Annabella the Great" becomes
    // "Annabella th".
    EXPECT_TRUE(comesToList({"Annabella th stage8 2p"}));
    // Cy and Di bring the den to four players, at which its label says "full" instead of a count.
    ASSERT_TRUE(cy.join("den") && di.join("den"));
    ed.setRoomProperties(roomOf("Ed", "stage9").properties);
    ASSERT_TRUE(comesToList({"Ed stage9 1p", "Annabella th stage8 full"}));

    press(TandorMenu::tandorMenu->buttonList[1]);
    EXPECT_TRUE(GameUI::objOverlay);
    EXPECT_TRUE(isInLobby());
}

TEST_F(Lobby, AnEmptyListInvitesThePlayerToCreateARoomEvenWhileAHostIsStillChoosingAStage) {
    ASSERT_TRUE(playUntil([] { return lobbyStatus() == "Be the first to create a room"; }));
    NetPeer ed(port, "Ed");
    ASSERT_TRUE(ed.create("lair", roomOf("Ed", "choosing")));
    // Waits until this client knows of the room. Checked earlier, the unchanged status would prove
    // nothing about a room that is still choosing.
    ASSERT_TRUE(playUntil([] { return !network().roomList().empty(); }));
    EXPECT_EQ(lobbyStatus(), "Be the first to create a room") << "nothing is listed";
    ed.setRoomProperties(roomOf("Ed", "stage9").properties);
    ASSERT_TRUE(comesToList({"Ed stage9 1p"}));
    EXPECT_EQ(lobbyStatus(), "");
}

TEST_F(Lobby, AControllerKeepsItsRowWhenTheListChangesAndJoinsWithIt) {
    using engine::virtual_input::PadButton;
    NetPeer ann(port, "Ann"), bob(port, "Bob"), cy(port, "Cy");
    ASSERT_TRUE(ann.create("den", roomOf("Ann", "stage6")) && bob.create("lair", roomOf("Bob", "stage7")));
    ASSERT_TRUE(comesToList({"Ann stage6 1p", "Bob stage7 1p"}));
    const int pad = engine::virtual_input::plugController();
    waitForScreen();
    for (const PadButton way : {PadButton::Right, PadButton::Up}) tapButton(pad, way);
    ASSERT_EQ(TandorMenu::tandorMenu->getScrollButtonID(), 1);

    // Cy changes the label of row 0 while the pad's focus is on row 1, so the list is updated
    // under the focus.
    ASSERT_TRUE(cy.join("den"));
    ASSERT_TRUE(comesToList({"Ann stage6 2p", "Bob stage7 1p"}));
    tapButton(pad, PadButton::A);
    // The two players are Bob and this client. A focus that had slipped to row 0 would have joined
    // Ann's den and left Bob alone.
    EXPECT_TRUE(playUntil([&] { return bob.players().size() == 2; }));
}

// A host who goes back to choosing a stage, as between the parts of a stage, takes its row out of the list, and the
// dialog of a full room takes the focus with it as it closes; either way the keys and the pad had nowhere to go from
// then on but out of the lobby.
TEST_F(Lobby, TheKeysAndAPadFindTheFocusAgainWhenTheFocusedRowLeavesTheListOrTurnsThemAway) {
    using engine::Key;
    using engine::virtual_input::PadButton;
    NetPeer ann(port, "Ann"), bob(port, "Bob");
    ASSERT_TRUE(ann.create("den", roomOf("Ann", "stage6")) && bob.create("lair", roomOf("Bob", "stage7")));
    ASSERT_TRUE(comesToList({"Ann stage6 1p", "Bob stage7 1p"}));
    const int pad = engine::virtual_input::plugController();
    waitForScreen();
    const auto focus = [] { return GameUI::selectedButton ? GameUI::selectedButton->object().name : "nothing"; };
    // The keys' round and the pad's round take the same steps, so the first must leave the list
    // and the focus fit for the second.
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys ? "keys" : "pad");
        const auto tap = [&](Key key, PadButton button) { byKeys ? tapKey(key) : tapButton(pad, button); };
        tap(Key::Right, PadButton::Right);
        tap(Key::Up, PadButton::Up);
        ASSERT_EQ(TandorMenu::tandorMenu->getScrollButtonID(), 1);

        bob.setRoomProperties(roomOf("Bob", "choosing").properties);
        ASSERT_TRUE(comesToList({"Ann stage6 1p"}));
        EXPECT_EQ(focus(), "nothing") << "the row is gone, and no other takes its place unasked";
        tap(Key::Right, PadButton::Right);
        EXPECT_EQ(focus(), "btnNewGame") << "one move finds the focus, and takes it no further";
        tap(Key::Right, PadButton::Right);
        EXPECT_EQ(focus(), "btnUSA");

        // Puts Bob's row back and steps away from btnUSA, so that Right and Up reach row 1 again
        // in the next round.
        bob.setRoomProperties(roomOf("Bob", "stage7").properties);
        ASSERT_TRUE(comesToList({"Ann stage6 1p", "Bob stage7 1p"}));
        tap(Key::Left, PadButton::Left);
    }

    NetPeer cy(port, "Cy"), di(port, "Di"), ed(port, "Ed");
    // With Bob these three make four, which fills the lair.
    ASSERT_TRUE(cy.join("lair") && di.join("lair") && ed.join("lair"));
    ASSERT_TRUE(comesToList({"Ann stage6 1p", "Bob stage7 full"}));
    for (const Key key : {Key::Right, Key::Up, Key::Return}) tapKey(key);
    ASSERT_TRUE(GameUI::objOverlay) << "too many people";
    // Return now goes to the dialog and closes it. No button has the focus afterwards, so the Down
    // that follows lands on btnNewGame, just as the first Right did above.
    tapKey(Key::Return);
    ASSERT_FALSE(GameUI::objOverlay);
    EXPECT_EQ(focus(), "nothing");
    tapKey(Key::Down);
    EXPECT_EQ(focus(), "btnNewGame");
}

TEST_F(Lobby, AnotherRoomsSizeNeverBecomesThisClientsOwn) {
    NetPeer ann(port, "Ann");
    joinRoomOf(ann);
    engine::RoomProperties roomy = roomOf("Ann", "stage8").properties;
    // Sixteen differs from the four this client gives its own rooms, so a value carried over would
    // show in the checks below.
    roomy.set("maxPlayer", 16);
    ann.setRoomProperties(roomy);
    ASSERT_TRUE(playUntil([] { return network().roomProperties().number("maxPlayer") == 16; }));
    GameUI::setState(GameUI::ST_LEAVEGAMEMULTI);
    TandorMenu::Disconnect();
    ASSERT_TRUE(playUntil(isInLobby));

    press(onScreen("uiLobby/btnNewGame"));
    ASSERT_TRUE(reaches(GameUI::ST_WORLDMAP));
    EXPECT_EQ(network().roomProperties().number("maxPlayer"), 4);
    const std::string room = TandorMenu::tandorMenu->roomName;
    NetPeer bob(port, "Bob"), cy(port, "Cy"), di(port, "Di"), ed(port, "Ed");
    // This client and three peers make four, so Ed is the fifth and must be refused. The limit is
    // tried by joining, not just read from the properties.
    EXPECT_TRUE(bob.join(room) && cy.join(room) && di.join(room));
    EXPECT_FALSE(ed.join(room));
}

TEST_F(Lobby, AClickOnARoomHoldsThoughTheListChangesBetweenPressAndRelease) {
    NetPeer ann(port, "Ann"), bob(port, "Bob"), cy(port, "Cy");
    ASSERT_TRUE(ann.create("den", roomOf("Ann", "stage6")) && cy.create("lair", roomOf("Cy", "stage7")));
    ASSERT_TRUE(comesToList({"Ann stage6 1p", "Cy stage7 1p"}));
    engine::virtual_input::moveMouse(engine::screenRect(*TandorMenu::tandorMenu->buttonList[0]).center());
    engine::virtual_input::setMouseButton(true);
    // Lets the game see the button go down before the list changes; the release comes after the
    // update.
    runFrames();
    ASSERT_TRUE(bob.join("den"));
    ASSERT_TRUE(comesToList({"Ann stage6 2p", "Cy stage7 1p"}));
    engine::virtual_input::setMouseButton(false);
    runFrames();
    // Ann, Bob and this client make three.
    EXPECT_TRUE(playUntil([&] { return ann.players().size() == 3; }));
}

TEST_F(Lobby, EscapeLeavesTheLobbyAtTheFirstPress) {
    waitForScreen();
    tapKey(engine::Key::Escape);
    EXPECT_TRUE(reaches(GameUI::ST_SELECT));
}

TEST_F(Lobby, AControllersBLeavesTheLobbyAtTheFirstPress) {
    const int pad = engine::virtual_input::plugController();
    waitForScreen();
    tapButton(pad, engine::virtual_input::PadButton::B);
    EXPECT_TRUE(reaches(GameUI::ST_SELECT));
}

TEST_F(Lobby, AFailureShowsInTheStatusLineAndThePlayerCanGoOn) {
    // No row leads to a room that does not exist, so the join is called directly.
    TandorMenu::tandorMenu->joinRoom({.name = "gone"});
    ASSERT_TRUE(playUntil([] { return status() == "Error: Can't join room (full or unknown room name)."; }));
    runFrames(4 * 60 + 1);
    EXPECT_EQ(status(), "");

    press(onScreen("uiLobby/btnUK"));
    ASSERT_TRUE(playUntil([] { return status().starts_with("Error: Can't reach"); }));
    press(onScreen("uiLobby/btnUSA"));
    ASSERT_TRUE(playUntil(isInLobby));
    EXPECT_EQ(status(), "");
    press(onScreen("btnBack"));
    EXPECT_TRUE(reaches(GameUI::ST_SELECT));
    EXPECT_FALSE(network().isConnected());
}

TEST_F(Lobby, ARegionSwitchReconnectsQuietlyButALostRelayIsReported) {
    // Aki is in region "jp", so its room can be listed only after the switch to Japan.
    NetPeer aki(port, "Aki", "jp");
    ASSERT_TRUE(aki.create("den", roomOf("Aki", "stage6")));
    press(onScreen("uiLobby/btnJapan"));
    ASSERT_TRUE(comesToList({"Aki stage6 1p"}));
    EXPECT_EQ(GameSave::instance().regionID, 2);
    EXPECT_FLOAT_EQ(onScreen("uiLobby/btnJapan")->localScale().x, 1.4f);

    // Destroying the relay cuts the connection without the player's doing, unlike the region
    // switch above, and so has to open a dialog.
    relay.reset();
    EXPECT_TRUE(reaches(GameUI::ST_DISCONNECTLOBBY));
    runFrames();
    EXPECT_TRUE(GameUI::objOverlay);
    // A region tried under the report takes it away: left open, it would cover and hold up the next fight.
    press(onScreen("uiLobby/btnUSA"));
    EXPECT_EQ(GameUI::state, GameUI::ST_LOBBY);
    EXPECT_FALSE(GameUI::objOverlay);
}

TEST_F(Lobby, ANewcomerWhoseMasterLeavesBeforeTheStatusTakesOverTheRoom) {
    NetPeer ann(port, "Ann");
    joinRoomOf(ann);
    EXPECT_EQ(GameUI::state, GameUI::ST_LOBBY);
    runFrames();
    EXPECT_EQ(status(), "In the room of Ann: the fight begins in a moment");
    // This client is second in the room, at seat 1. When Ann goes it moves up to seat 0, and the
    // map reads "choosing" as in a newly made room.
    EXPECT_EQ(TandorMenu::mySeatID(), 1);
    ann.disconnect();
    ASSERT_TRUE(reaches(GameUI::ST_WORLDMAP));
    EXPECT_EQ(TandorMenu::mySeatID(), 0);
    EXPECT_EQ(network().roomProperties().text("map"), "choosing");
}

TEST_F(Lobby, LeavingAGameLeadsBackToTheLobbyEvenWhenTheConnectionIsGone) {
    // Leaves in two steps, the state first and the disconnect after it.
    const auto leave = [] {
        GameUI::setState(GameUI::ST_LEAVEGAMEMULTI);
        TandorMenu::Disconnect();
    };
    press(onScreen("uiLobby/btnNewGame"));
    ASSERT_TRUE(reaches(GameUI::ST_WORLDMAP));
    leave();
    ASSERT_TRUE(playUntil(isInLobby));
    EXPECT_TRUE(TandorMenu::playerList.empty());

    press(onScreen("uiLobby/btnNewGame"));
    ASSERT_TRUE(reaches(GameUI::ST_WORLDMAP));
    relay.reset();
    ASSERT_TRUE(reaches(GameUI::ST_DISCONNECT));
    leave();
    // Checked at once, without playUntil(): with the relay destroyed, the way back to the lobby
    // must not wait for a connection.
    EXPECT_EQ(GameUI::state, GameUI::ST_LOBBY);
}

}  // namespace
