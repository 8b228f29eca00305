#include <CLI/CLI.hpp>
#include <filesystem>
#include <stdexcept>

#include "director/game_ui.h"
#include "platform/preferences.h"
#include "saves/game_save.h"
#include "tools/common/game_run.h"
#include "tools/common/new_player_record.h"
#include "tools/playtest/command.h"

namespace {

struct ProfileOptions {
    int stageID = 1;
    std::string folder;
};

}  // namespace

// A profile folder for `brawlvane --profile`, holding what a new player has on reaching a stage, so that a person
// can take the campaign up from there.
std::function<Report()> profileCommand(CLI::App& arguments) {
    const auto options = std::make_shared<ProfileOptions>();
    arguments.add_option("N", options->stageID, "The stage")->required()->check(CLI::Range(1, GameUI::MAX_STAGE_ID));
    arguments.add_option("FOLDER", options->folder, "The profile folder, made if need be")->required();
    return [options] {
        const std::optional<std::string_view> row = newPlayerRow(options->stageID);
        if (!row) throw std::runtime_error("No new player's record reaches that stage");
        std::filesystem::create_directories(options->folder);
        launchGame({.profileFolder = options->folder});
        // The title's first step makes the profile, as the game's first start does.
        runFrames(2);
        GameSave& record = GameSave::instance();
        applyRecord(*row, record);
        record.unlockedStageID[GameUI::saveRecordID] = options->stageID;
        GameUI::saveRecord();
        engine::flushPreferences();
        return Report{.outcome = "ok", .reachedGoal = true};
    };
}
