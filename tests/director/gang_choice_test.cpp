#include "tools/common/gang_choice.h"

#include <gtest/gtest.h>

#include "director/game_ui.h"
#include "saves/game_save.h"
#include "tools/common/game_run.h"

namespace {

// After a game over at a duel the lead goes to a fighter that has not lost there, however the list of trust was
// reordered meanwhile: a fighter drafted after a loss went to the top of that list, so that the next place in it
// handed the lead back to the one that had just lost, five times in a row.
TEST(GangChoice, HandsTheLeadToAFighterThatHasNotLostHere) {
    launchGame();
    GameSave& record = GameSave::instance();
    record.charStatus.fill(GameSave::kLocked);
    record.myLevel = 7;
    record.unlockedStageID[0] = 22;
    GameUI::is1V1 = true;
    // The bear-wolf, drafted after the first game over, is trusted most; the two-star fighters follow it.
    for (const auto& [fighter, level] :
         {std::pair{"charsimon", 4}, {"charpauline", 1}, {"charjennifer", 1}, {"charbearwolf", 1}}) {
        record.charStatus[GameUI::getCharID(fighter)] = GameSave::kOwned;
        record.charLevel[GameUI::getCharID(fighter)] = level;
    }
    const struct {
        Distrust lostHere;
        const char* leader;
    } cases[] = {
        {{}, "charbearwolf"},
        {{{"charsimon", 1}, {"charpauline", 1}}, "charbearwolf"},
        {{{"charbearwolf", 1}, {"charsimon", 1}}, "charpauline"},
        // Once each has lost here, whoever lost here least leads, the most trusted first.
        {{{"charbearwolf", 1}, {"charsimon", 2}, {"charpauline", 1}, {"charjennifer", 1}}, "charbearwolf"},
        {{{"charbearwolf", 2}, {"charsimon", 2}, {"charpauline", 2}, {"charjennifer", 1}}, "charjennifer"},
    };
    for (const auto& [lostHere, leader] : cases) {
        const std::vector<std::string> gang = chooseGang({}, lostHere);
        ASSERT_EQ(gang.size(), 1u) << "a duel is fought alone";
        EXPECT_EQ(gang.front(), leader) << "after " << lostHere.size() << " leaders lost here";
    }
}

}  // namespace
