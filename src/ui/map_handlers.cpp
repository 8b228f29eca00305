/*
 * Handles the buttons of the world map, stage, store, continue and multiplayer screens. Handlers
 * mostly store the choice in GameUI, close what is open and then set the next state, usually
 * through goTo() for the click sound. The continue buttons instead restart time and leave a
 * command in msgBoxStatus.
 */
#include <algorithm>

#include "core/common.h"
#include "director/mailbox.h"
#include "director/menus/menu_screen.h"
#include "online/tandor_menu.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "saves/game_save.h"
#include "stages/map_manager.h"
#include "ui/ui_canvases.h"

namespace {

void goTo(int state) {
    playClick();
    GameUI::setState(state);
}

void resumeWith(const char* command) {
    // The time scale is put back to 1 here, so both continue answers leave the game running.
    engine::setTimeScale(1);
    GameUI::msgBoxStatus = command;
}

}  // namespace

void UICanvases::btnStageSelect(int stageID) {
    // Stored before the state changes, so the overlay opens with the new stage already chosen.
    GameUI::stageID = stageID;
    goTo(GameUI::ST_WORLDMAPOVERLAY);
}

void UICanvases::btnStageSelectDone() {
    discard(GameUI::objUI);
    // With no stage chosen yet, an ID of 0 becomes 1; an ID of 3 stays 3.
    btnStageSelect(std::max(GameUI::stageID, 1));
}

void UICanvases::clickMission() {
    // Clicks that arrive in another state, such as when the overlay is already open, are ignored.
    if (GameUI::state != GameUI::ST_WORLDMAP) return;
    GameUI::currentMission = mission;
    goTo(GameUI::ST_WORLDMAPOVERLAY);
}

void UICanvases::btnGarage() {
    GameUI::currentMission = GameUI::missionCampaign;
    goTo(GameUI::ST_WORLDMAPOVERLAY);
}

void UICanvases::btnComic(int storyID) {
    // Story states are counted from ST_STORY0, so a storyID of 2 gives the state two values after
    // it.
    goTo(GameUI::ST_STORY0 + storyID);
}

void UICanvases::btnBackStageSelect() {
    // In multiplayer, going back also has to end the connection, which btnBackMulti() does.
    if (GameUI::isMulti) return btnBackMulti();
    goTo(GameUI::ST_TITLE);
}

void UICanvases::btnBackWorldMapOverlay() {
    closeScreen();
    goTo(GameUI::ST_WORLDMAP);
}

void UICanvases::btnWorldMapOverlayFight() {
    GameUI::isPaused = false;
    closeScreen();
    goTo(GameUI::isMulti ? GameUI::ST_READY : GameUI::ST_SELECT);
}

void UICanvases::btnOKStageClear() {
    closeScreen();
    // A pending draft comes before the return to the map.
    GameUI::setState(GameUI::hasDraft ? GameUI::ST_DRAFT : GameUI::ST_WORLDMAP);
}

void UICanvases::btnStore() {
    goTo(GameUI::ST_STORE);
}

void UICanvases::btnBackStore() {
    engine::log("prevState: " + std::to_string(GameUI::prevState));
    // Two fingers can open the store twice, which would leave no way out.
    goTo(GameUI::prevState == GameUI::ST_STORE ? GameUI::ST_TITLE : GameUI::prevState);
}

void UICanvases::btnShowAds(const std::string& placement) {
    GameUI::showAd(placement);
}

void UICanvases::btnContinue() {
    resumeWith(mail::kContinue);
}

void UICanvases::btnContinueWhoopsCancel() {
    resumeWith(mail::kContinueWhoopsCancel);
}

void UICanvases::btnDontContinue() {
    GameUI::finishedAdsDontContinue();
}

void UICanvases::btnMultiArcade() {
    // The random table index is drawn before ST_READY is entered, so that state finds the new
    // value.
    GameSave::instance().mapRndID = Common::RndReal(Common::kRandomTableSize);
    GameUI::setState(GameUI::ST_READY);
}

void UICanvases::btnMultiRumble() {
    btnMultiArcade();
}

void UICanvases::btnBackMulti() {
    goTo(GameUI::ST_LEAVEGAMEMULTI);
    TandorMenu::Disconnect();
    discard(GameUI::objUI);
}

void UICanvases::btnChangeCharacter() {
    playClick();
    Common::PlayForcedSound("btnstart");
    discard(GameUI::objPauseMenu);
    closeScreen();
    // The fight's rooms, music and connection are all ended before character select is entered.
    MapManager::removeRooms();
    if (Common::music) Common::music->stop();
    TandorMenu::Disconnect();
    GameUI::setState(GameUI::ST_SELECT);
}
