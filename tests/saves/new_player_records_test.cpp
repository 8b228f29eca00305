#include <gtest/gtest.h>

#include "director/game_ui.h"
#include "saves/game_save.h"
#include "tools/common/new_player_record.h"

namespace {

TEST(NewPlayerRecords, EveryStageHasARowThatReadsBackAsWritten) {
    for (int stage = 1; stage <= GameUI::MAX_STAGE_ID; ++stage) {
        SCOPED_TRACE(stage);
        const std::optional<std::string_view> row = newPlayerRow(stage);
        ASSERT_TRUE(row);
        GameSave record;
        applyRecord(*row, record);
        EXPECT_EQ(describeRecord(stage, record), *row);
        EXPECT_FALSE(record.equipListChar.empty());
    }
    EXPECT_FALSE(newPlayerRow(GameUI::MAX_STAGE_ID + 1));
}

TEST(NewPlayerRecords, ARowThatDoesNotReadIsAnError) {
    const std::string good(*newPlayerRow(1));
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string row = good;
        return row.replace(row.find(from), from.size(), to);
    };
    for (const std::string& bad : {replaced("coins=", "money="), replaced("level=", "level=x"),
                                   replaced("weapons=", "weapons=1,"), replaced("fighters=", "fighters=99:2:1:0:0,"),
                                   replaced("fighters=", "fighters=1:2,"), replaced(" level=", " level")}) {
        SCOPED_TRACE(bad);
        GameSave record;
        EXPECT_THROW(applyRecord(bad, record), std::runtime_error);
    }
}

}  // namespace
