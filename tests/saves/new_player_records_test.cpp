/*
 * Checks the text rows that describe a new player's record at each stage. newPlayerRow() gives the
 * row, applyRecord() reads it into a GameSave and describeRecord() writes it back, so the two
 * directions are held against each other. A row can also carry an arrival, which arrivalOf() reads
 * separately.
 */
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

TEST(NewPlayerRecords, ARowMayTellWhereItsCampaignBeganTheStage) {
    const std::string row = std::string(*newPlayerRow(6)) + " " + describeArrival(30675, 0);
    GameSave plain, withArrival;
    applyRecord(*newPlayerRow(6), plain);
    applyRecord(row, withArrival);
    // The arrival must be accepted by applyRecord() yet leave no trace in the record.
    EXPECT_EQ(withArrival, plain);
    const Arrival arrival = arrivalOf(row);
    EXPECT_EQ(arrival.step, 30675);
    EXPECT_EQ(arrival.cursor, 0);
    // A row without an arrival is no error; both of its fields are simply empty.
    EXPECT_FALSE(arrivalOf(*newPlayerRow(6)).step);
    EXPECT_FALSE(arrivalOf(*newPlayerRow(6)).cursor);
    for (const std::string bad : {" step=x cursor=0", " step=5 cursor=-1", " step=-5"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(arrivalOf(std::string(*newPlayerRow(6)) + bad), std::runtime_error);
    }
}

TEST(NewPlayerRecords, ARowThatDoesNotReadIsAnError) {
    const std::string good(*newPlayerRow(1));
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string row = good;
        // The text to replace has to occur in the row, or replace() throws for a position out of
        // range. The result is returned by value, so it outlives the local string.
        return row.replace(row.find(from), from.size(), to);
    };
    // The rows fail in turn for an unknown key, a value that is no number, one weapon too many, a
    // fighter 99, a fighter with too few parts, and a key without its equals sign.
    for (const std::string& bad : {replaced("coins=", "money="), replaced("level=", "level=x"),
                                   replaced("weapons=", "weapons=1,"), replaced("fighters=", "fighters=99:2:1:0:0,"),
                                   replaced("fighters=", "fighters=1:2,"), replaced(" level=", " level")}) {
        SCOPED_TRACE(bad);
        GameSave record;
        EXPECT_THROW(applyRecord(bad, record), std::runtime_error);
    }
}

}  // namespace
