/*
 * Checks what a player gains while playing: experience and levels, the star budget, trial waits,
 * advert rewards and worn outfits. Progression tests set fields of the shared record, call GameUI
 * and read the record back. Adverts tests go through watch(), which shows an advert and runs the
 * loop until time moves again, so rewards are checked only after the hold has ended. The outfit
 * test builds a small fighter by hand and looks at its objects after running the loop.
 */
#include "director/mailbox.h"
#include "platform/audio.h"
#include "platform/games_service.h"
#include "platform/graphics.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "saves/vaultkeep.h"
#include "tests/saves/small_game.h"

namespace {

using Progression = SmallGame;
using Outfits = SmallGame;

TEST_F(Progression, TheGangGainsOneLevelAtATimeUpToTheCap) {
    struct Gain {
        int level;
        float experience, gained;
        int newLevel;
        float left;
    };
    // Level 1 asks for 400, so 390 + 20 reaches level 2 with 10 left. Reaching the bound exactly
    // is not enough: 400 at level 2 stays there. A gain of 2000 lifts level 1 by one level only
    // and leaves 1600. Level 17 is the cap, where experience is set to 3400 whatever it was, and a
    // level of 99 is brought down to it.
    for (const Gain gain : {Gain{1, 390, 20, 2, 10},
                            {2, 0, 400, 2, 400},
                            {1, 0, 2000, 2, 1600},
                            {16, 3300, 500, 17, 600},
                            {17, 600, 1, 17, 3400},
                            {99, 0, 0, 17, 3400}}) {
        record.myLevel = gain.level;
        record.myXP = gain.experience;
        GameUI::addXP(gain.gained);
        EXPECT_EQ(std::pair(record.myLevel, record.myXP), std::pair(gain.newLevel, gain.left)) << gain.level;
    }
    EXPECT_EQ(std::ranges::count_if(engine::achievements(), &engine::AchievementProgress::isUnlocked), 2);
}

TEST_F(Progression, ACharacterRisesOnlyAboveItsBound) {
    // 50 is exactly the bound and does not raise the character; 5 more make 55, which gives level
    // 2 with 5 left over.
    GameUI::addXPChar(5, 50);
    EXPECT_EQ(record.charLevel[5], 1);
    GameUI::addXPChar(5, 5);
    EXPECT_EQ(std::pair(record.charLevel[5], record.charXP[5]), std::pair(2, 5.0f));
}

TEST_F(Progression, TheStarBudgetFollowsTheLevelAndMakesRoomForAStrongCharacter) {
    std::vector<int> budgets;
    // The record's own level is the loop counter and ends at 18, so it is set again before the
    // next check.
    for (record.myLevel = 1; record.myLevel <= 17; ++record.myLevel) budgets.push_back(GameUI::getMaxStarCount());
    EXPECT_EQ(budgets, (std::vector{2, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8, 9, 9, 10, 10, 10, 10}));
    // The budget at level 2 is 2 stars, too few for a three-star character; having one on trial
    // raises it to 3.
    record.myLevel = 2;
    record.charStatus[kThreeStars] = GameSave::kOnTrial;
    EXPECT_EQ(GameUI::getMaxStarCount(), 3);
}

TEST_F(Progression, TheTrialCoolDownShowsItsTwoLargestUnits) {
    EXPECT_EQ(GameUI::getCoolDownTime("charpaul"), "TRY");
    struct Wait {
        int stage;
        double age;
        const char* label;
    };
    for (const Wait wait :
         {Wait{0, 99.1, "WAIT 01m:20s"}, {0, 169.1, "WAIT 10s"}, {0, 181, "TRY"}, {41, 30, "WAIT 02h:59m"}}) {
        record.unlockedStageID[0] = wait.stage;
        Vaultkeep::SetDouble("cooldown_charpaul", Common::getTimeSec() - wait.age);
        EXPECT_EQ(GameUI::getCoolDownTime("charpaul"), wait.label);
    }
}

class Adverts : public SmallGame {
protected:
    static void watch(const std::string& placement) {
        GameUI::showAd(placement);
        // The limit of 6 * 60 frames is one second more than an advert lasts. A failed ASSERT
        // leaves only this helper, so the calling test goes on.
        ASSERT_TRUE(runUntil([] { return engine::timeScale() == 1; }, 6 * 60));
        EXPECT_EQ(Common::music->volume(), Common::kMusicVolume);
    }
};

TEST_F(Adverts, HoldTheGameForFiveSecondsThenPayAndSave) {
    const int coins = record.myCoin;
    const int clock = Common::frameCount;
    GameUI::showAd("storeCoins");
    // An advert lasts 300 frames: at 295 the game is still held and unpaid, at 305 it is released.
    runFrames(295);
    EXPECT_TRUE(engine::servicesHoldInput());
    EXPECT_EQ(Common::frameCount, clock);
    EXPECT_EQ(Common::music->volume(), 0);
    EXPECT_EQ(record.myCoin, coins);
    runFrames(10);
    EXPECT_FALSE(engine::servicesHoldInput());
    // Read from the store and not from the record, which shows that the reward was saved as well
    // as paid.
    EXPECT_EQ(Vaultkeep::GetInt("myCoin"), coins + 300);
}

TEST_F(Adverts, AContinueResumesAtGameOverAndIsShownInTheStore) {
    GameUI::state = GameUI::ST_GAMEOVER;
    watch("continue");
    EXPECT_EQ(GameUI::msgBoxStatus, mail::kContinue);

    GameUI::state = GameUI::ST_STORE;
    GameUI::objUI = &engine::createObject("store");
    Object& popup = engine::createObject("popup", GameUI::objUI);
    const Object& coinLabel = engine::createObject("txtCoins", &popup);
    const auto& amount = engine::createObject("txtContinueValue", &popup).add<engine::Text>();
    watch("storeContinue");
    EXPECT_EQ(GameUI::msgBoxStatus, mail::kContinueAsking);
    EXPECT_EQ(amount.text, "1");
    EXPECT_FALSE(coinLabel.activeSelf());
    // A new profile starts with 6 continues, and the two adverts together add 2.
    EXPECT_EQ(record.myContinue, 8);
}

TEST_F(Adverts, AStrongerCharacterGetsAShorterTrial) {
    for (const char* name : {"charpauline", "charraven"}) {
        GameUI::myItem.emplace(name);
        watch("tryChar");
    }
    EXPECT_EQ(record.charStatus[kTwoStars], GameSave::kOnTrial);
    EXPECT_EQ(record.charTryCount[kTwoStars], 2);
    EXPECT_EQ(record.charTryCount[kThreeStars], 1);
    EXPECT_EQ(GameUI::state, GameUI::ST_BUYCHAR);
}

TEST_F(Adverts, OneThatCannotBeShownGrantsNothingAndReleasesTheGame) {
    engine::overrideSettings(R"({"adverts": {"enabled": false}})");
    const GameSave before = record;
    // watch() still has to pass here: time and music must come back although no advert was shown.
    watch("storeCoins");
    EXPECT_EQ(record, before);
    GameUI::state = GameUI::ST_GAMEOVER;
    watch("dontContinue");
    EXPECT_EQ(GameUI::msgBoxStatus, mail::kDontContinue);
}

TEST_F(Outfits, ReplaceEachOtherAndGiveTheBodyBackOnlyOnTheOutfitScreen) {
    constexpr int kHat = 0;
    constexpr int kVest = 1;
    // An outfit's id is its index in this list, which is why the hat is 0 and the vest 1.
    MapManager::mapManager->outfitList = {&engine::createObject("outfitheadhat"),
                                          &engine::createObject("outfitbodyvest")};
    Object& fighter = engine::createObject("fighter");
    // Moved off the origin, so that the position check below fails for a hat that was left there.
    fighter.setLocalPosition({3, 0, 0});
    Object& body = engine::createObject("body", &fighter);
    const Object& head = engine::createObject("head", &body);
    // A Ref turns false once its component is destroyed, which lets the end of the test tell a
    // removed renderer from a disabled one.
    const Ref<MeshRenderer> skin = &body.add<MeshRenderer>();
    const auto wear = [&](std::initializer_list<int> outfits) {
        for (const int id : outfits) GameUI::setOutfit(&fighter, id);
        runFrames();
    };

    GameUI::state = GameUI::ST_OUTFITS;
    // Putting the same hat on three times before the loop runs must still leave a single one.
    wear({kHat, kHat, kHat});
    ASSERT_EQ(head.children().size(), 1u);
    EXPECT_EQ(head.find("outfithead")->position(), head.position());
    wear({kVest});
    EXPECT_TRUE(head.children().empty());
    EXPECT_FALSE(skin->enabled());
    // No outfit has this id, so it only takes off what is worn; the vest goes and the body's
    // renderer is enabled again.
    wear({99});
    EXPECT_FALSE(body.find("outfitbody"));
    EXPECT_TRUE(skin->enabled());

    GameUI::state = GameUI::ST_GAME;
    wear({kVest});
    // Outside the outfit screen the renderer is destroyed, not just disabled, so the body cannot
    // be given back later.
    EXPECT_FALSE(skin);
}

}  // namespace
