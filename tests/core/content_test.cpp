/*
 * Pins down the game's content tables: how an item, mission or gang is put together from its row,
 * what is derived when a value is not set, and what comes back for unknown names and numbers.
 * Single rows serve as samples for the rules. The last test then walks through the tables and
 * checks that the names they refer to exist.
 */
#include <gtest/gtest.h>

#include "core/content/gang.h"
#include "core/content/item.h"
#include "core/content/mission.h"
#include "director/game_ui.h"
#include "platform/localisation.h"

namespace {

using S = ObjectStates;
using Words = std::vector<std::string>;

// One more than the last valid gang number, 32.
constexpr int kGangs = 33;

TEST(Item, ARowKeepsWhatItSetsAndDerivesTheRest) {
    const Item boss("charbvulcrux");
    EXPECT_EQ(boss.displayName, "THE BVULCRUX");
    // Two routines fill the first of ten slots and the rest stay zero, which readers of the list
    // have to skip.
    EXPECT_EQ(boss.aiList, (std::array<int, 10>{S::AIBVULCRUX, S::AI_BEARWOLF}));
    EXPECT_FLOAT_EQ(boss.walkSpeed, 0.09f);
    EXPECT_FLOAT_EQ(boss.aiWalkSpeed, 0.05f);
    EXPECT_FALSE(boss.skillList[2]);
    EXPECT_EQ(boss.skillList[3], "BVUL FLAME");

    const Item thug("chardick");
    EXPECT_FLOAT_EQ(thug.aiWalkSpeed, 0.13f);
    // A value set in the row wins over the derived one: this jump is borrowed from another
    // character, while the low attack follows the fighter's own name.
    EXPECT_EQ(thug.jumpAnim, "charrickyjump");
    EXPECT_EQ(thug.lowAttackAnim, "chardicklowattack");
    EXPECT_EQ(thug.aiAttackRange, (Vec3{2, 0, 3}));

    EXPECT_EQ(Item("charpolice").displayName, "OFFICER JONES");
    EXPECT_EQ(Item("charzambarboneclone").aiBlockPercent, 0) << "too frail to block";
    EXPECT_EQ(Item("charpauline").aiCreativeAttack, S::S_GESTURE);
    EXPECT_EQ(Item("charpaul").aiCreativeAttack, S::S_COMBO) << "has no gesture";
}

// The shown name drops a leading "char" and is put in capitals. The prefix is matched by case, so
// "Charpauline" keeps it.
TEST(Item, AnUnknownNameGivesAPlainFighter) {
    for (const auto& [name, shown] :
         {std::pair{"charwho", "WHO"}, {"thing", "THING"}, {"char", ""}, {"Charpauline", "CHARPAULINE"}}) {
        const Item item(name);
        EXPECT_EQ(item.displayName, shown);
        EXPECT_EQ(item.starCount, 3);
        EXPECT_EQ(item.jumpAnim, std::string(name) + "jump");
    }
}

TEST(Mission, DerivesBossTitleAndMode) {
    const Mission rumble(14);
    EXPECT_EQ(rumble.charList.front(), "gillius");
    EXPECT_EQ(rumble.charList.back(), "julius");
    // The boss is the last of the mission's fighters.
    EXPECT_EQ(rumble.bossName, "julius");

    const Mission duel(9);
    EXPECT_TRUE(duel.is1V1);
    EXPECT_EQ(duel.name, "HANGER");
    EXPECT_EQ(duel.endMsg, "I HATE YOU!");
    EXPECT_FALSE(Mission(23).is1V1);

    const Mission last(41);
    EXPECT_EQ(last.bossMapName, "shmeenis");
    EXPECT_EQ(last.charList.front(), "smith");
    EXPECT_EQ(last.reward, 50);
}

// Number 0 gets the fighters of mission 1, and 42, one past the last row tested, a placeholder
// named "empty". Neither throws, unlike a gang number out of range.
TEST(Mission, NumbersOutsideTheCampaignAreNotRefused) {
    EXPECT_EQ(Mission(0).charList, Mission(1).charList);
    EXPECT_EQ(Mission(0).reward, 100);
    EXPECT_EQ(Mission(42).charList, Words{"empty"});
    EXPECT_EQ(Mission(42).name, "EMPTY");
    EXPECT_EQ(Mission(42).reward, 310);
}

TEST(Gang, IsBuiltFromANumberOrFromABoss) {
    EXPECT_EQ(Gang(13).specialList, (Words{"brown", "brown"}));
    EXPECT_EQ(Gang(32).bossName, "shmeenis");
    EXPECT_EQ(Gang("police").name, "OFFICER JONES");
    EXPECT_TRUE(Gang("police").trashList.empty());
    EXPECT_THROW(Gang{-1}, std::out_of_range);
    EXPECT_THROW(Gang{kGangs}, std::out_of_range);
}

TEST(Lookups, AnswerAtAndBeyondTheEndsOfTheirTables) {
    for (const int id : {5, 22, 26, 31}) EXPECT_TRUE(GameUI::is2dMap(id)) << id;
    for (const int id : {-5, 0, 13, 25}) EXPECT_FALSE(GameUI::is2dMap(id)) << id;
    EXPECT_EQ(GameUI::getMapURL(30), "rookwynehighway2");
    // The joined text is empty only if each of the four answers is.
    EXPECT_EQ(GameUI::getMapURL(0) + GameUI::getMapURL(31) + GameUI::getOutfitName(18) + GameUI::getDiffName(0), "");
    EXPECT_EQ(GameUI::getGangReward(12), "Tank");
    EXPECT_EQ(GameUI::getWeaponDescription(0), "The legendary chopper");

    // The zone's fraction is dropped, so 5.9 still counts as zone 5, while 6.0 is past the table
    // and falls back to the theme.
    for (const auto& [zone, music] :
         {std::pair{0.5f, "bgmtheme"}, {2.9f, "bgmnightlife"}, {5.9f, "bgmcasino"}, {6.0f, "bgmtheme"}}) {
        EXPECT_EQ(GameUI::getBGM(1, zone), music) << zone;
    }
    // The name of map 1 also depends on the current stage, which is shared state and so has to be
    // set before each call.
    GameUI::stageID = 4;
    EXPECT_EQ(GameUI::getMapName(1), "The Base");
    GameUI::stageID = 6;
    EXPECT_EQ(GameUI::getMapName(1), "");
}

TEST(Tables, NameOnlyKnownCharactersMapsAndTerms) {
    const Words roster = Item::rosterNames();
    const auto expectKnown = [&](const Words& words) {
        // A count of exactly one also catches a character entered twice in the roster.
        for (const std::string& word : words) EXPECT_EQ(std::ranges::count(roster, "char" + word), 1) << word;
    };
    // The shared stage number is itself the loop counter, because getMapName reads it.
    for (GameUI::stageID = 1; GameUI::stageID <= GameUI::MAX_STAGE_ID; ++GameUI::stageID) {
        const Mission mission(GameUI::stageID);
        expectKnown(mission.charList);
        EXPECT_NE(GameUI::getMapName(mission.mapID), "");
    }
    for (int id = 0; id < kGangs; ++id) {
        const Gang gang(id);
        for (const Words& tier : {gang.bossList, gang.specialList, gang.midList, gang.trashList}) expectKnown(tier);
    }
    for (const std::string& name : roster) EXPECT_NE(Item(name).displayName, "");
    // The results are dropped on purpose: each call makes the engine note any term it cannot find,
    // and the final check reads those notes.
    for (int id = 0; id <= 30; ++id) {
        for (const auto lookUp :
             {GameUI::getMapName, GameUI::getOutfitName, GameUI::getWeaponDescription, GameUI::getGangReward})
            lookUp(id);
    }
    EXPECT_EQ(engine::missingTerms(), Words{});
}

}  // namespace
