#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

class GameSave;

// What a player has on first reaching each stage, having played from a new profile. The rows come from a whole
// campaign (`playtest campaign --new-profile --write-records FILE`) and live in new_player_table.cpp.

/// One row: `stage=N` followed by `key=value` words; see `describeRecord` for the keys.
std::span<const std::string_view> newPlayerTable();

/// The row of a stage in the given form; the stage is the record's next one.
std::string describeRecord(int stageID, const GameSave& record);
/// Writes the row's values over the record. Throws std::runtime_error for a row that does not read.
void applyRecord(std::string_view row, GameSave& record);
/// Where the step clock and the random cursor stood as a campaign's first attempt at the stage began its ready
/// state. The stage draws from that cursor before its map resets it (when the first crate falls), times some things
/// by that clock, and the fair bot's lateness comes from it. A row may carry them as `step=` and `cursor=`; the
/// table's rows do not, nor a stage that the campaign map ran into from the one before.
struct Arrival {
    std::optional<int> step, cursor;
};
/// The row's words for them.
std::string describeArrival(int step, int cursor);
/// Throws std::runtime_error for a value that is not a number.
Arrival arrivalOf(std::string_view row);
/// The table's row for the stage, if it has one.
std::optional<std::string_view> newPlayerRow(int stageID);
/// The source of new_player_table.cpp for these rows.
std::string tableSource(std::span<const std::string> rows);
