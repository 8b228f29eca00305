#include <utility>

#include "core/common.h"
#include "director/menus/developer_holds.h"
#include "director/menus/menu_screen.h"
#include "director/state_blocks.h"
#include "online/tandor_menu.h"
#include "platform/graphics.h"
#include "saves/game_save.h"
#include "saves/unreadable_notice.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "ui/ui_canvases.h"

namespace {

bool hasOpenedTitle = false;

constexpr int kTitleSettleSteps = 30;
constexpr Vec3 kBackdropPosition{3.3f, -19.7f, 39};

void leaveGame() {
    GameUI::isPaused = GameUI::isTraining = GameUI::isMulti = false;
    GameUI::saveRecordID = 0;
    TandorMenu::Disconnect();
    GameUI::menuSelection = 0;
    GameUI::continueCount = 1;
    CameraBound::checkPointID = 0;
    discard(GameUI::objPauseMenu);
    closeScreen();
    MapManager::removeRooms();
    GameUI::myDeath = 0;
}

void loadProfile() {
    GameUI::loadRecord();
    const GameSave& record = GameSave::instance();
    Common::rndID = record.mapRndID;
    if (record.unlockedStageID[0] >= GameUI::MAX_STAGE_ID) GameUI::gameUI->objCampaign = nullptr;
    Common::LoadMusic("bgmclear");
    Common::LoadMusic("bgmtransition");
    engine::setQualityLevel(record.qualityLevel + kLowestQualityLevel);
    GameUI::saveRecordID = 0;
}

/// The title's button that opened the screen, or the training or the online play, that the title is back from, if any.
const char* buttonThatOpened(int screen) {
    if (GameUI::isTraining) return "btnTraining";
    if (GameUI::isMulti || screen == GameUI::ST_LOBBY) return "btnMulti";
    if (screen == GameUI::ST_OPTIONS) return "btnOptions";
    if (screen == GameUI::ST_STORE) return "btnUpgrade";
    return nullptr;
}

void openTitle() {
    const char* leftBy = buttonThatOpened(GameUI::prevState);
    leaveGame();
    GameUI::objBG = cloneNamed("maptitle", kBackdropPosition);
    openCanvas(GameUI::gameUI->objTitle);
    // Back from a screen, the focus is on the button that opened it.
    if (engine::Selectable* control = leftBy ? controlNamed(leftBy) : nullptr) GameUI::selectedButton = control;
    loadProfile();
    if (const std::string notice = takeUnreadableSaveNotice(); !notice.empty()) GameUI::showPopupMessage(notice);
    flash();
    // The window opens on the first frame, which must show the title fading in, not a black that waits for its meshes.
    if (!std::exchange(hasOpenedTitle, true)) GameUI::opacityWhite = 1;
    aimMenuCamera({});
    GameUI::controllerJoined.fill(false);
}

void readController() {
    moveFocus();
    if (GameUI::getButtonDownAny("SELECT", 0)) {
        GameUI::controllerJoined[0] = true;
        clickControl(GameUI::selectedButton);
    } else if (pressedBack()) {
        clickNamed("btnNo");
    }
}

}  // namespace

void stepTitle() {
    if (GameUI::stateFrame == 1) openTitle();
    keepFocus("btnPlay");
    if (GameUI::isNeedCompare) GameUI::doCompare();
    readDeveloperButtonHolds();
    if (UICanvases::isPressOK) discard(GameUI::objOverlay);
    if (GameUI::stateFrame > kTitleSettleSteps) readController();
    readDeveloperScreenHolds(*GameUI::gameUI);
}
