#include "core/common.h"
#include "director/game_ui.h"
#include "director/placement.h"
#include "director/state_blocks.h"
#include "director/virtual_sticks.h"
#include "online/tandor_menu.h"
#include "platform/audio.h"
#include "saves/game_save.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "ui/ui_canvases.h"
#include "ui/widgets.h"
#include "world/player.h"

namespace {

constexpr int kMapStep = 10;
/// A frame's share of building the map ahead: little while a screen is drawn, more behind the ready state's black,
/// which is all the time there is when the ready state comes first.
constexpr std::chrono::milliseconds kPreparationWhileChoosing{4};
constexpr std::chrono::milliseconds kPreparationWhileBlack{14};
constexpr int kFightersStep = 30;
constexpr int kChallengeAnswerStep = 35;
constexpr int kIntroSteps = 120;

void setUpMission() {
    GameUI::initStage();
    GameUI::blockAttackFrame = Common::frameCount + 60;
    if (GameUI::is1V1) GameUI::dialogID = "challenger";
    if (GameUI::mapID == GameUI::kCampaignMap) {
        GameUI::currentMission.emplace(1);
        GameUI::updateDiff();
        GameUI::teamOutfit[1] = -1;
    }
    GameUI::waveID = 1;
}

void cueMusic() {
    // The campaign's walk-in starts its own music.
    const bool waitsForWalkIn = GameUI::mapID == GameUI::kCampaignMap && CameraBound::checkPointID == 0;
    if (!waitsForWalkIn)
        GameUI::playMusicFrame = Common::frameCount + 10;
    else if (Common::music)
        Common::music->stop();
    for (AudioSource* source : Common::audios)
        if (source) source->stop();
}

void spendTrialPlays() {
    GameSave& record = GameSave::instance();
    for (const std::string& name : record.equipListChar) {
        const int charID = GameUI::getCharID(name);
        if (charID >= GameUI::MAX_CHAR_ID || record.charTryCount[charID] <= 0) continue;
        --record.charTryCount[charID];
        GameUI::saveRecord();
    }
}

void beginStage() {
    setUpMission();
    cueMusic();
    GameUI::opacityWhite = 1.5f;
    GameUI::targetOpacityWhite = 0;
    discard(GameUI::objUI);
    spendTrialPlays();
    clearSticks();
    const Mission& mission = *GameUI::currentMission;
    if (!GameUI::isMulti && !mission.introMsg.empty()) GameUI::showDialog(mission.charList.front(), mission.introMsg);
}

void loadMap() {
    std::vector<std::string>& gang = GameSave::instance().equipListChar;
    if (gang.empty()) gang.push_back(kFirstFighter);
    MapManager::spawnMap();
    if (engine::network().isMasterClient()) TandorMenu::setMapName("stage" + std::to_string(GameUI::stageID));
}

void placeFighters() {
    if (GameUI::isMulti) {
        GameUI::playerList = {placeOwnFighter(60)};
        announceOwnFighter();
    }
    if (!Player::player) placeSide(Placement::StageStart);
}

/// Holds the players until the challenger's words have been answered.
void awaitChallenger() {
    GameUI::freezePlayerFrame = Common::frameCount + 2;
    if (GameUI::stateFrame < kChallengeAnswerStep) return;
    if (pressedConfirm()) UICanvases::isPressOK = true;
    if (!UICanvases::isPressOK) return;
    GameUI::dialogID.clear();
    discard(GameUI::objOverlay);
    GameUI::stateFrame = kChallengeAnswerStep;
    if (Player::player) Player::player->setState(Player::player->defaultState);
    GameUI::freezePlayerFrame = 0;
}

void beginFight() {
    announceOwnFighter();
    // Not through setState: the fight block has built the HUD already, and its step count goes on.
    GameUI::state = GameUI::ST_GAME;
    discard(GameUI::objLargeText);
}

}  // namespace

void prepareStageAhead() {
    if (GameUI::stateFrame < 1) return;
    // A map takes longer to build than the ready state's black lasts, so it is begun while the player reads the
    // stage's details and chooses a gang, which set the map.
    const bool isChoosing = GameUI::state == GameUI::ST_WORLDMAPOVERLAY || GameUI::state == GameUI::ST_SELECT ||
                            GameUI::state == GameUI::ST_STORE;
    const bool isBeforeMap = GameUI::state == GameUI::ST_READY && GameUI::stateFrame < kMapStep;
    if (isChoosing) MapManager::prepareMap(kPreparationWhileChoosing);
    // Online, after a retry or the opening story the ready state comes first, and its black frames cost little.
    if (isBeforeMap) MapManager::prepareMap(kPreparationWhileBlack);
    // A challenger speaks on the ready state's first step: drawn only then, the portrait came in after the words.
    const std::optional<Mission>& mission = GameUI::currentMission;
    if (isChoosing && mission && !mission->introMsg.empty() && !mission->charList.empty())
        GameUI::drawPortraitAhead(mission->charList.front());
}

void stepReady() {
    if (GameUI::stateFrame == 1) beginStage();
    MapManager::maxScrollSpeed = 100;
    GameUI::freezeAIFrame = Common::frameCount + 20;
    if (GameUI::stateFrame == kMapStep) loadMap();
    if (GameUI::stateFrame == kFightersStep) placeFighters();
    if (GameUI::dialogID == "challenger") awaitChallenger();
    if (GameUI::stateFrame > kIntroSteps && !GameUI::objOverlay) beginFight();
}
