/*
 * Steps the options and the store, each opening its canvas on the first step of its state and then
 * turning input into clicks on that canvas. The store also rewrites its coin and continue figures
 * on each step, so a purchase shows without any message.
 */
#include "director/menus/menu_screen.h"
#include "director/state_blocks.h"
#include "saves/game_save.h"
#include "ui/ui_canvases.h"

namespace {

void openOptions() {
    flash();
    openCanvas(GameUI::gameUI->objOptions);
    if (auto* menu = GameUI::objUI ? GameUI::objUI->get<UICanvases>() : nullptr) menu->markOptions();
    GameUI::selectedButton = controlNamed("btnLanguageLeft");
}

void openStore() {
    flash();
    openCanvas("uiStore");
    // An answer to some earlier dialog is none to the reward popup.
    UICanvases::isPressOK = false;
}

void closeReward() {
    UICanvases::isPressOK = false;
    GameUI::removeOverlay();
    flash();
}

bool anyonePressedPause() {
    for (int slot = 0; slot < GameUI::kControllers; ++slot)
        if (GameUI::getButtonDownAny("PAUSE", slot) && !GameUI::controllerDone[slot]) return true;
    return false;
}

}  // namespace

void stepOptions() {
    if (GameUI::stateFrame == 1) openOptions();
    // Brings the switches in line with the record by clicking the matching ones, a step after the
    // canvas was made.
    if (GameUI::stateFrame == 2) {
        clickControl(controlNamed(GameSave::instance().hasSound ? "btnSFXon" : "btnSFXoff"));
        clickControl(controlNamed(GameSave::instance().hasMusic ? "btnMusicOn" : "btnMusicOff"));
    }
    // Escape works from the first step, whereas the back button waits until the menu has settled.
    if (leaveOnEscape() || GameUI::stateFrame <= GameUI::kMenuSettleSteps || leaveOnBack()) return;
    moveFocus();
    if (pressedConfirm()) clickControl(GameUI::selectedButton);
}

void stepStore() {
    if (GameUI::stateFrame == 1) openStore();
    setText(GameUI::objUI, "txtCoinsValue", std::to_string(GameSave::instance().myCoin));
    setText(GameUI::objUI, "txtContinueValue", std::to_string(GameSave::instance().myContinue));
    if (UICanvases::isPressOK) closeReward();
    // Comes after closeReward, because keepFocus does nothing while a popup is open.
    keepFocus("btnEarnCoinsShop");
    if (escapeRequested()) {
        GameUI::blockButtonCount = 60;
        // A store entered from its own state would only open itself again, so it goes to the
        // title.
        GameUI::setState(GameUI::prevState == GameUI::ST_STORE ? GameUI::ST_TITLE : GameUI::prevState);
    } else if (anyonePressedPause()) {
        clickControl(controlNamed("btnBack"));
    } else if (!leaveOnBack()) {
        GameUI::doControllerUI();
    }
}
