/*
 * Button handlers that leave marks in the canvas's fields: a press stores the current frame count,
 * its release stores 0, and OK raises a flag.
 */
#include "core/common.h"
#include "director/game_ui.h"
#include "ui/ui_canvases.h"

void UICanvases::pressPlay() { pressPlayFrame = Common::frameCount; }

void UICanvases::releasePlay() { pressPlayFrame = 0; }

void UICanvases::pressMulti() { pressMultiFrame = Common::frameCount; }

void UICanvases::releaseMulti() { pressMultiFrame = 0; }

void UICanvases::btnDialogOK() {
    Common::PlayForcedSound("click1");
    isPressOK = true;
}

void UICanvases::uiLetterBoxHide() {
    if (GameUI::gameUI) GameUI::setActive(GameUI::gameUI->uiLetterBox, false);
}
