#include "tools/common/stage_run.h"

#include <stdexcept>

#include "core/common.h"
#include "director/game_ui.h"
#include "saves/game_save.h"
#include "stages/map_manager.h"
#include "tools/common/game_run.h"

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

void enterStage(const StageOptions& options) {
    // The title's first step loads the record.
    runFrames(2);
    const std::string fighter = "char" + options.fighter;
    if (!MapManager::findCharacter(fighter)) throw std::runtime_error("There is no fighter " + options.fighter);
    GameSave& record = GameSave::instance();
    if (!options.passive) makeVeteran(record, options.level);
    record.equipListChar = {fighter};
    record.unlockedStageID[0] = options.stageID;
    Common::rndID = record.mapRndID;
    for (int slot = 0; slot < GameUI::kControllers; ++slot) GameUI::controllerJoined[slot] = slot < options.players;
    GameUI::myItem.emplace(fighter);
    GameUI::mySkinID = GameUI::myCharID = GameUI::getCharID(fighter);
    GameUI::stageID = options.stageID;
    GameUI::setState(GameUI::ST_READY);
}

StageRun::StageRun(const StageOptions& options) : options_(options), watch_(options.passive) {
    if (options_.passive) options_.players = 1;
    for (int i = 0; i < options_.players; ++i) {
        bots_.emplace_back(options_.passive);
        runFrames();
    }
    enterStage(options_);
}

StageRun::Outcome StageRun::judge() const {
    const GameSave& record = GameSave::instance();
    if (!GameUI::isInStage()) return GameUI::isWin ? Outcome::Clear : Outcome::Lost;
    const bool isNextStage = GameUI::state == GameUI::ST_GAME && record.unlockedStageID[0] > options_.stageID;
    if (isNextStage && !options_.wholeMap) return Outcome::Clear;
    const bool isGameOver = GameUI::state == GameUI::ST_GAMEOVER && GameUI::stateFrame >= kGameOverSteps;
    if (isGameOver && (options_.passive || record.myContinue < 1)) return Outcome::Lost;
    return watch_.isStuck() || frames_ > kLongestRun ? Outcome::Stuck : Outcome::Playing;
}

StageRun::Outcome StageRun::advance() {
    ++frames_;
    continues_ += wasGameOver_ && GameUI::state == GameUI::ST_GAME;
    wasGameOver_ = GameUI::state == GameUI::ST_GAMEOVER;
    watch_.update();
    for (StageBot& bot : bots_) bot.act();
    return judge();
}

StageRun::Outcome StageRun::play() {
    Outcome outcome;
    while ((outcome = advance()) == Outcome::Playing) runFrames();
    return outcome;
}
