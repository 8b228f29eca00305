/*
 * Answers the clicks on the lobby's buttons. Each handler hands one TandorMenu operation to
 * clickThrough, which plays the click sound and then runs the operation on the current menu. With
 * no menu, the sound still plays and nothing else happens.
 */
#include "core/common.h"
#include "online/tandor_menu.h"
#include "ui/ui_canvases.h"

namespace {

void clickThrough(void (TandorMenu::*operation)()) {
    Common::PlayForcedSound("click");
    if (TandorMenu* menu = TandorMenu::tandorMenu) (menu->*operation)();
}

}  // namespace

void UICanvases::btnTandorNewGame() {
    clickThrough(&TandorMenu::newGame);
}

void UICanvases::btnTandorBack() {
    clickThrough(&TandorMenu::back);
}

void UICanvases::btnTandorUS() {
    clickThrough(&TandorMenu::connectUS);
}

void UICanvases::btnTandorHK() {
    clickThrough(&TandorMenu::connectHK);
}

void UICanvases::btnTandorJP() {
    clickThrough(&TandorMenu::connectJP);
}

void UICanvases::btnTandorUK() {
    clickThrough(&TandorMenu::connectUK);
}

void UICanvases::btnTandorRename() {
    clickThrough(&TandorMenu::rename);
}

void UICanvases::btnTandorRenameComplete() {
    clickThrough(&TandorMenu::renameComplete);
}
