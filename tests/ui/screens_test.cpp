/*
 * Checks single rules of the menus: the opening story, options, sound, the map, the shops, the way
 * back and the layout of buttons. Each test starts at the title with the fixture's record of stage
 * 9, level 5 and 3000 coins, and may change that record or GameUI directly to set up its case. The
 * screens are then worked through press, confirm and goBack, and judged by state, focus, texts and
 * coins. `device` starts as Mouse; several tests let the mouse open a screen and then hand over to
 * the keys or the pad, so that only the part under test depends on the focus.
 */
#include "core/common.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/settings.h"
#include "saves/vaultkeep.h"
#include "tests/ui/menu_fixture.h"

namespace {

TEST_F(Menus, ANewPlayerIsLedThroughTheOpeningStory) {
    record.unlockedStageID[0] = 0;
    // The stage number and the dialog are leftovers from before Play is pressed: the dialog must
    // be gone on the fighters' screen, and the story must start from stage 1 instead of 12.
    GameUI::stageID = 12;
    GameUI::showDialog("paul", "no connection");
    clickNamed("btnPlay");
    waitForScreen();
    EXPECT_EQ(GameUI::state, GameUI::ST_SELECT);
    EXPECT_FALSE(GameUI::objOverlay) << "the title's dialog";
    press({"btnStart"});
    EXPECT_EQ(GameUI::stageID, 1) << "not the stage of the last online game";
    EXPECT_EQ(GameUI::state, GameUI::ST_STORY0);
    EXPECT_FALSE(GameUI::isLoading());
}

TEST_F(Menus, OptionsAreKeptAsTheyAreChosenEvenWithoutBack) {
    press({"btnOptions", "btnLanguageLeft", "btnSFXoff", "btnLayout/btnLayout1"});
    // Nothing more: the window is closed, or the game killed, with the screen open.
    restart();
    // restart() puts English and layout 0 in place and empties the record, so these values show
    // that each press was saved without leaving the screen.
    EXPECT_EQ(engine::currentLanguage(), "Spanish");
    EXPECT_FALSE(record.hasSound);
    EXPECT_EQ(GameUI::btnLayoutID, 1);
    EXPECT_EQ(record.unlockedStageID[0], 9) << "and the progress with them";
}

TEST_F(Menus, TheSoundSwitchClicksAsSoundComesOnAndIsSilentAsItGoesOff) {
    using Names = std::vector<std::string>;
    press({"btnOptions"});
    const auto soundsOf = [&](const char* path) {
        // The entries past the old size are the sounds made by this press. That holds only while
        // the list can still grow, hence the check against 200.
        const std::size_t before = engine::recentSounds().size();
        EXPECT_LT(before, 200u) << "the list of recent sounds must not be full";
        press({path});
        const Names& all = engine::recentSounds();
        return Names(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    };
    // The order of the three matters: btnSFXon is tried while sound is off, and btnMusicOff only
    // once sound is back, as its clicks would be missing otherwise.
    EXPECT_EQ(soundsOf("btnSFXoff"), Names{});
    EXPECT_EQ(soundsOf("btnSFXon"), (Names{"click1", "btnclick"}));
    EXPECT_EQ(soundsOf("btnMusicOff"), (Names{"click1", "btnclick"})) << "other switches click either way";
}

TEST_F(Menus, MusicSwitchedBackOnPlaysTheScreensTuneAtOnce) {
    // `clip` is read only while music plays, so this can still be called after the clip has been
    // set to null below.
    const auto playing = [] { return Common::music->isPlaying() ? engine::soundName(*Common::music->clip) : ""; };
    ASSERT_EQ(playing(), "bgmtheme");
    press({"btnOptions"});
    EXPECT_EQ(playing(), "bgmtheme") << "marking the setting as the screen opens";
    press({"btnMusicOff"});
    EXPECT_EQ(playing(), "");
    press({"btnMusicOn"});
    EXPECT_EQ(playing(), "bgmtheme");
    goBack();
    // Launched with music off, so that no tune was ever put on.
    record.hasMusic = false;
    // Saved first, because restart() replaces the record with what is on the disk and would bring
    // music back on.
    GameUI::saveRecord();
    Common::music->stop();
    // Without a clip there is nothing to resume, so btnMusicOn has to find the screen's tune by
    // itself.
    Common::music->clip = nullptr;
    restart();
    ASSERT_EQ(playing(), "");
    press({"btnOptions", "btnMusicOn"});
    EXPECT_EQ(playing(), "bgmtheme");
}

TEST_F(Menus, ALinkShowsOnlyWithAnAddress) {
    // Only `game` gets an address. The title is opened again afterwards so that its links are
    // shown by the new settings.
    engine::overrideSettings(R"({"links": {"game": "https://example.org"}})");
    restart();
    EXPECT_TRUE(shows("btnNewBrawlvane"));
    EXPECT_FALSE(shows("btnMoreGames"));
}

TEST_F(Menus, HoldingOnlineGivesTheTestProfileOnlyToADeveloper) {
    // Guest must come first: the second name raises the record to stage 20, and a check for the
    // untouched 9 would fail after it.
    for (const auto& [name, stage] : {std::pair{"Guest", 9}, {"Vykar", 20}}) {
        Vaultkeep::SetString("playerName", name);
        // The finger goes down and up in separate calls because the length of the hold is what
        // counts: it stays on the button for 310 steps.
        engine::virtual_input::fingerDown(0, engine::screenRect(*GameUI::objUI->find("btnMulti")).center());
        runFrames(310);
        engine::virtual_input::fingerUp(0, {});
        runFrames(2);
        EXPECT_EQ(record.unlockedStageID[0], stage) << name;
    }
}

TEST_F(Menus, TheMapOpensWhatHasBeenReached) {
    record.myOutfitID = 3;
    press({"btnPlay"});
    EXPECT_EQ(record.myOutfitID, -1) << "an outfit that was only tried on";
    EXPECT_EQ(focus(), "stage9");
    // Stage 10 is one past the latest unlocked stage, so the click on it must be refused, as must
    // the one on the later chapter.
    EXPECT_FALSE(clickOn("stage10") || clickOn("story2"));
    tapButton(pad, PadButton::Right);
    EXPECT_EQ(focus(), "btnWeapons") << "the way round a locked stage";
    press({"story1"});
    // The offset is 2 because story0 takes up two states, ST_STORY0 and the scene after it.
    EXPECT_EQ(GameUI::state, GameUI::ST_STORY0 + 2);
}

TEST_F(Menus, TheStageInformationNamesTheFight) {
    // Unlocks every stage of the table, and has to be set before the map opens.
    record.unlockedStageID[0] = GameUI::MAX_STAGE_ID + 1;
    press({"btnPlay"});
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"stage1", "MOB FIGHT", true},     {"stage6", "PLATFORM FIGHT", true}, {"stage9", "1 ON 1 DUEL", false},
        {"stage12", "FREE FOR ALL", true}, {"stage14", "RUMBLE", true},        {"stage23", "PLATFORM FIGHT", false}};
    // Rules and the third enemy's picture are checked apart, since one does not settle the other:
    // stages 6 and 23 are both platform fights, yet only stage 6 shows three.
    for (const auto& [stage, rules, hasThree] : cases) {
        press({stage});
        EXPECT_EQ(textOf("txtFightRules"), rules) << stage;
        EXPECT_EQ(shows("imageuienemy2"), hasThree) << stage;
        goBack();
    }
}

TEST_F(Menus, BetweenTwoScreensTheScreenIsBlackRatherThanEmpty) {
    const auto isShown = [](const Object* screen) { return screen && screen->activeInHierarchy(); };
    int emptyFrames = 0, uncoveredFrames = 0;
    // Before each frame, of what the last one showed.
    beforeEachFrame([&] {
        // A frame counts as empty only when neither the interface nor the background is active;
        // the mask matters in no other frame.
        if (isShown(GameUI::objUI) || isShown(GameUI::objBG)) return;
        ++emptyFrames;
        const engine::Image& mask = *GameUI::gameUI->imgsMaskWhite;
        // To cover the screen, the mask must be active, enabled and nearly opaque. An alpha of
        // 0.9, for instance, counts as uncovered.
        if (!isShown(GameUI::gameUI->uiMaskWhite) || !mask.enabled() || mask.color.a < 0.95f) ++uncoveredFrames;
    });
    press({"btnPlay", "stage9", "btnBack", "stage9", "btnFight", "btnBack"});
    // The hook holds references to this test's locals, so it must be taken off before they go out
    // of scope.
    beforeEachFrame(nullptr);
    EXPECT_EQ(GameUI::state, GameUI::ST_WORLDMAP);
    // Without an empty frame the next check would pass having tested nothing.
    EXPECT_GT(emptyFrames, 0) << "some of these screens open a step or more after the last one closes";
    EXPECT_EQ(uncoveredFrames, 0) << "frames that showed nothing but the sky of an empty scene";
}

TEST_F(Menus, AHeldEscapeGoesBackOnce) {
    press({"btnPlay", "stage9"});
    // The key is set down and not tapped, and stays down for all 200 steps. Were it to count
    // again, the map would be left for the title.
    engine::virtual_input::setKey(Key::Escape, true);
    runFrames(200);
    EXPECT_EQ(GameUI::state, GameUI::ST_WORLDMAP);
}

TEST_F(Menus, TheShopsSellOnlyWhatTheLevelAllows) {
    // A weapon at its highest level has nothing left to sell, which is the first case of the table
    // below.
    record.weaponLevel[0] = GameUI::MAX_WEAPON_LV;
    press({"btnPlay", "btnOutfits", "btnOutfit6"});
    EXPECT_EQ(textOf("txtInfo"), "Unlocked at Gang Lv.6");
    EXPECT_FALSE(clickOn("btnBuy"));
    goBack();
    press({"btnWeapons"});
    EXPECT_EQ(textOf("txtNextWeapon"), "Next weapon unlocked at Gang Lv.6");
    // Three different grounds: weapon0 is fully upgraded, weapon4 is within reach at level 5, and
    // weapon5 needs level 6.
    for (const auto& [tile, forSale] : {std::pair{"weapon0", false}, {"weapon4", true}, {"weapon5", false}}) {
        press({tile});
        EXPECT_EQ(shows("btnBuy"), forSale) << tile;
    }
    // Relies on weapon5 being the last tile pressed in the loop.
    EXPECT_EQ(textOf("txtWeaponName"), "Dog (needs Gang Lv.6)");
}

TEST_F(Menus, TheShopPanelsFollowTheFocusOfTheKeysAndOfAPad) {
    press({"btnPlay"});
    for (const Device each : {Device::Keyboard, Device::Controller}) {
        // The mouse opens the shop wherever the focus is; the device under test takes over once
        // the shop is open.
        device = Device::Mouse;
        press({"btnOutfits"});
        device = each;
        const auto right = [&] { each == Device::Keyboard ? tapKey(Key::Right) : tapButton(pad, PadButton::Right); };
        const int worn = record.myOutfitID;
        right();
        right();
        EXPECT_EQ(focus(), "btnOutfit2");
        EXPECT_EQ(textOf("txtInfo (1)"), GameUI::getOutfitName(2));
        // Outfit n costs n * 100 + 500, so outfit 2 costs 700.
        EXPECT_EQ(textOf("btnBuy/txtBtnBuy"), "700");
        EXPECT_EQ(record.myOutfitID, worn) << "only shown, not tried on";
        // The price is drawn over the growing picture and within the focus frame.
        const Object* price = GameUI::objUI->find("btnOutfit2/txtLevel");
        ASSERT_TRUE(price);
        // The label's box must lie wholly inside the cursor's box, on all four sides.
        const Rect frame = engine::screenRect(*GameUI::objUI->find("cursor")), label = engine::screenRect(*price);
        EXPECT_TRUE(label.x >= frame.x && label.y >= frame.y && label.x + label.width <= frame.x + frame.width &&
                    label.y + label.height <= frame.y + frame.height);
        confirm();
        EXPECT_TRUE(GameUI::objPopupOverlay) << "the offer of the outfit under the focus";
        EXPECT_EQ(record.myOutfitID, worn);
        // The first step back closes the offer, the second leaves the shop for the map.
        goBack();
        goBack();

        device = Device::Mouse;
        press({"btnWeapons"});
        device = each;
        // Held as a Ref so that it can be tested after the move: it must have become empty, while
        // a weapon is found again under the same path. Together they show that the model was
        // replaced, not joined by a second one.
        const Ref<Object> first = GameUI::objBG->find("weaponParent/weapon");
        right();
        EXPECT_EQ(textOf("txtWeaponName"), textOf("weapon1/txtMoney (1)"));
        EXPECT_FALSE(first) << "the turntable still shows the first weapon";
        EXPECT_TRUE(GameUI::objBG->find("weaponParent/weapon"));
        goBack();
    }
}

TEST_F(Menus, ABoughtOutfitIsOwnedAndThenWornWithOneMorePressOnItsTile) {
    press({"btnPlay"});
    // Each round buys another outfit, because the record is kept between them and outfit 2 is
    // already owned in the second. The coins go from 3000 to 2300 and then to 1500.
    for (const auto& [each, outfit] : {std::pair{Device::Keyboard, 2}, {Device::Controller, 3}}) {
        device = Device::Mouse;
        press({"btnOutfits"});
        device = each;
        const int coins = record.myCoin, worn = record.myOutfitID;
        const std::string tile = "btnOutfit" + std::to_string(outfit);
        press({tile.c_str()});
        ASSERT_TRUE(GameUI::objPopupOverlay) << "the offer";
        // The offer opens with the focus on its buy button, so one confirm pays.
        confirm();
        waitForScreen();
        EXPECT_TRUE(record.hasOutfit[outfit]);
        EXPECT_EQ(record.myCoin, coins - (outfit * 100 + 500));
        EXPECT_EQ(record.myOutfitID, worn) << "buying pays and owns; wearing is the tile's own press";
        EXPECT_EQ(textOf("txtInfo"), "You own this outfit");
        EXPECT_EQ(focus(), tile);
        // The same press on the same tile that made the offer before now puts the outfit on, since
        // it is owned.
        confirm();
        waitForScreen();
        EXPECT_EQ(record.myOutfitID, outfit);
        goBack();
    }
}

TEST_F(Menus, BackFromAShopOrAReReadComicReturnsToTheMapWithTheFocusOnWhatOpenedIt) {
    press({"btnPlay"});
    for (const Device each : {Device::Keyboard, Device::Controller}) {
        device = each;
        for (const char* shop : {"btnOutfits", "btnWeapons"}) {
            press({shop});
            goBack();
            EXPECT_EQ(GameUI::state, GameUI::ST_WORLDMAP);
            EXPECT_EQ(focus(), shop);
        }
        // The opening strip, the scene that it leads to, and a chapter of the comic.
        for (const auto& [book, reached] : {std::pair{"story0", GameUI::ST_STORY0},
                                            {"story0", GameUI::ST_STORY0 + 1},
                                            {"story1", GameUI::ST_STORY0 + 2}}) {
            // Read before the book is opened, as leaving it halfway must not move the story on.
            const int story = record.nextStoryPercent;
            press({book});
            ASSERT_TRUE(runUntil(
                [&, reached = reached] {
                    // The condition itself drives the story: each failed look runs 60 steps and
                    // confirms once. The limit of 10 therefore counts presses forward, not frames.
                    // For the first case the state is already right and nothing is pressed.
                    if (GameUI::state == reached) return true;
                    runFrames(60);
                    confirm();
                    return false;
                },
                10))
                << book;
            runFrames(60);
            goBack();
            runFrames(2);
            EXPECT_EQ(GameUI::state, GameUI::ST_WORLDMAP) << book << " is still open";
            EXPECT_EQ(record.nextStoryPercent, story) << "a story put down is not read";
            waitForScreen();
        }
    }
}

TEST_F(Menus, EveryButtonIsBoundAndWithinReachAtEveryShapeOfScreen) {
    for (const int state : {GameUI::ST_TITLE, GameUI::ST_OPTIONS, GameUI::ST_STORE, GameUI::ST_WORLDMAP,
                            GameUI::ST_WORLDMAPOVERLAY, GameUI::ST_SELECT, GameUI::ST_OUTFITS, GameUI::ST_WEAPONS}) {
        // Set directly, so that a screen is tested even if the route to it is broken.
        GameUI::setState(state);
        waitForScreen();
        // At a height of 720 these widths give shapes of 4:3, 16:9 and 7:3.
        for (const int width : {960, 1280, 1680}) {
            engine::setScreenSize(width, 720);
            for (engine::Selectable* control : engine::enabledSelectables()) {
                SCOPED_TRACE(control->object().name + " at " + std::to_string(width));
                const Rect box = engine::screenRect(control->object());
                EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= 720);
                // The topmost control at the centre of a button must be that button, so one hidden
                // under another is caught even when it is within the screen.
                EXPECT_EQ(engine::selectableAt(box.center()), control);
                EXPECT_NE(control->as<engine::Button>()->onClick.method, "");
            }
        }
    }
    // Asked after the loops, so that the texts of all the screens opened above are covered.
    EXPECT_EQ(engine::missingTerms(), std::vector<std::string>{});
}

}  // namespace
