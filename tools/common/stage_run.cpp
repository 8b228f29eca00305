#include "tools/common/stage_run.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/common.h"
#include "director/game_ui.h"
#include "saves/game_save.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "tools/common/game_run.h"
#include "tools/common/hands.h"
#include "tools/common/new_player_record.h"

namespace {

constexpr int kVeteranContinues = 20;
/// Half an hour: a fight that is still going by then will never end.
constexpr int kLongestRun = 108000;
/// By then the continue screen is up.
constexpr int kGameOverSteps = 20;

}  // namespace

void makeVeteran(GameSave& record, int fighterLevel) {
    record.myLevel = GameUI::maxLevel;
    record.myContinue = kVeteranContinues;
    record.charLevel.fill(fighterLevel);
    record.weaponLevel.fill(GameUI::MAX_WEAPON_LV);
}

namespace {

/// Writes the table's row for the stage over a new profile, and tells where the row's campaign began the stage.
/// Throws std::runtime_error for a stage with no row.
Arrival becomeNewPlayer(GameSave& record, int stageID, std::string_view givenRow) {
    const std::optional<std::string_view> row = givenRow.empty() ? newPlayerRow(stageID) : givenRow;
    if (!row) throw std::runtime_error(fmt::format("No new player's record reaches stage {}", stageID));
    applyRecord(*row, record);
    return arrivalOf(*row);
}

}  // namespace

void enterStage(const StageOptions& options) {
    // The title's first step loads the record.
    runFrames(2);
    const std::string fighter = "char" + options.fighter;
    if (!options.fighter.empty() && !MapManager::findCharacter(fighter))
        throw std::runtime_error("There is no fighter " + options.fighter);
    GameSave& record = GameSave::instance();
    const bool isNewPlayer = options.record == StageOptions::Record::NewPlayer;
    const bool isOwnRecord = options.record == StageOptions::Record::Profile;
    if (isOwnRecord && record.unlockedStageID[0] < options.stageID)
        throw std::runtime_error(fmt::format("The profile has not reached stage {}", options.stageID));
    const Arrival arrival =
        isNewPlayer && !options.passive ? becomeNewPlayer(record, options.stageID, options.recordRow) : Arrival{};
    if (!isNewPlayer && !isOwnRecord && !options.passive) makeVeteran(record, options.level);
    if (!options.fighter.empty()) record.equipListChar = {fighter};
    for (const std::string& member : record.equipListChar)
        if (!MapManager::findCharacter(member)) throw std::runtime_error("There is no fighter " + member);
    if (!isOwnRecord) record.unlockedStageID[0] = options.stageID;
    if (!options.isRetry) Common::rndID = record.mapRndID;
    for (int slot = 0; slot < GameUI::kControllers; ++slot) GameUI::controllerJoined[slot] = slot < options.players;
    if (record.equipListChar.empty()) record.equipListChar = {kFirstFighter};
    const std::string& leader = record.equipListChar.front();
    GameUI::myItem.emplace(leader);
    GameUI::mySkinID = GameUI::myCharID = GameUI::getCharID(leader);
    GameUI::stageID = options.stageID;
    GameUI::setState(GameUI::ST_READY);
    // As the campaign that wrote the row met the stage, so that its attempt plays again step for step.
    if (options.isRetry) return;
    if (arrival.step) Common::frameCount = *arrival.step;
    if (arrival.cursor) Common::rndID = *arrival.cursor;
}

StageRun::StageRun(const StageOptions& options) : options_(options), watch_(options.passive) {
    if (options_.passive) options_.players = 1;
    for (int i = 0; i < options_.players; ++i) {
        bots_.emplace_back(options_.passive, options_.style);
        runFrames();
    }
    enterStage(options_);
}

StageRun::Outcome StageRun::judge() const {
    const GameSave& record = GameSave::instance();
    if (!GameUI::isInStage()) return GameUI::isWin ? Outcome::Clear : Outcome::Lost;
    // Not by the next stage's opening: a profile that is past the stage has it open from the start.
    const bool isNextStage = GameUI::state == GameUI::ST_GAME && hasClearedOwnZone_;
    if (isNextStage && !options_.wholeMap) return Outcome::Clear;
    const bool isGameOver = GameUI::state == GameUI::ST_GAMEOVER && GameUI::stateFrame >= kGameOverSteps;
    if (isGameOver && (options_.passive || record.myContinue < 1)) return Outcome::Lost;
    return watch_.isStuck() || frames_ > kLongestRun ? Outcome::Stuck : Outcome::Playing;
}

StageRun::Outcome StageRun::advance() {
    ++frames_;
    continues_ += wasGameOver_ && GameUI::state == GameUI::ST_GAME;
    wasGameOver_ = GameUI::state == GameUI::ST_GAMEOVER;
    // The zone whose clear opens the stage after it, as the game counts it.
    const bool isOwnZone = static_cast<int>(CameraBound::checkPointID) == options_.stageID;
    if (GameUI::state == GameUI::ST_STAGECLEAR && GameUI::mapID == GameUI::kCampaignMap && isOwnZone)
        hasClearedOwnZone_ = true;
    watch_.update();
    for (StageBot& bot : bots_) bot.act();
    return judge();
}

StageRun::Outcome StageRun::play() {
    Outcome outcome;
    while ((outcome = advance()) == Outcome::Playing) runFrames();
    return outcome;
}

void leaveLostStage() {
    constexpr int kLongestWayOut = 900;
    const auto waitWhile = [](int state) {
        for (int step = 0; step < kLongestWayOut && GameUI::state == state; ++step) runFrames();
    };
    if (GameUI::state == GameUI::ST_GAMEOVER) {
        // Past the campaign map a stage allows one continue, and once it is spent the game opens no continue screen
        // but goes on to the result by itself.
        clickOn("btnDontContinue");
        waitWhile(GameUI::ST_GAMEOVER);
        if (GameUI::state == GameUI::ST_GAMEOVER) throw std::runtime_error("The game over leads nowhere");
    }
    if (GameUI::state != GameUI::ST_RESULT) return;
    waitForScreen();
    if (!clickOn("btnOK")) throw std::runtime_error("The result screen cannot be left");
    waitWhile(GameUI::ST_RESULT);
}
