/*
 * Shows and hides the modal popups, the speaker dialog and the loading screens. A popup goes
 * through setOverlay, which records and switches off the enabled controls, switches the popup's
 * own back on and moves the focus into it; removeOverlay undoes this from the same record. The
 * dialog lives in a clone of its own, objOverlay, and leaves the other controls enabled.
 */
#include "core/text.h"
#include "director/game_ui.h"
#include "platform/graphics.h"
#include "platform/localisation.h"
#include "platform/log.h"
#include "ui/message_popup.h"
#include "ui/ui_canvases.h"
#include "ui/widgets.h"

using engine::Selectable;

void GameUI::setOverlay(Object* obj, std::string_view btnName) {
    engine::log("setOverlay");
    if (!obj) return;
    DisabledAllSelectables();
    // Must follow DisabledAllSelectables, which would otherwise switch the popup's own controls
    // off as well.
    EnableSelectables(obj);
    objPopupOverlay = obj;
    obj->setActive(true);
    // Saved before the focus moves, since removeOverlay returns it to this control. With no button
    // name, selectedButton stays as it is.
    backSelectedButton = selectedButton;
    if (const Object* button = btnName.empty() ? nullptr : obj->find(btnName)) {
        selectedButton = selectableOf(button);
        focusSelectedButton();
    }
}

void GameUI::removeOverlay() {
    engine::log("removeOverlay");
    EnableAllSelectables();
    // showPopupMessage ignores a text equal to this one, so clearing it lets the same message
    // appear again.
    objPopupOverlayTxt.clear();
    if (objPopupOverlay) objPopupOverlay->setActive(false);
    showChild(objUI, "popup", false);
    selectedButton = backSelectedButton;
    focusSelectedButton();
    objPopupOverlay = nullptr;
}

void GameUI::DisabledAllSelectables() {
    engine::log("DisabledAllSelectables");
    const std::vector<Selectable*> enabled = engine::enabledSelectables();
    // Replaces the previous record. A control that was already off is not in it, and so stays off
    // after EnableAllSelectables.
    allDisabledSelectables.assign(enabled.begin(), enabled.end());
    for (Selectable* control : enabled) control->setEnabled(false);
}

void GameUI::EnableAllSelectables() {
    engine::log("EnableAllSelectables");
    for (Selectable* control : allDisabledSelectables)
        if (control) control->setEnabled(true);
}

void GameUI::EnableSelectables(Object* obj) {
    engine::log("EnableSelectables");
    if (!obj) return;
    for (Selectable* control : obj->getAllInChildren<Selectable>()) control->setEnabled(true);
}

namespace {

// For "paul" this looks up "uicharpaul2".
const engine::Sprite* portraitOf(const std::string& name) {
    return engine::findSprite("uichar" + name + "2");
}

}  // namespace

// Takes the place from objDialog, the original that showDialog clones, so no dialog has to be
// open.
void GameUI::drawPortraitAhead(const std::string& name) {
    if (const Object* place = gameUI && gameUI->objDialog ? gameUI->objDialog->find("charportrait") : nullptr)
        engine::drawPictureAhead(*place, portraitOf(name));
}

void GameUI::showDialog(const std::string& name, const std::string& msg) {
    const Item speaker("char" + name);
    // The clone is made once and then refilled for later speakers.
    if (!objOverlay && gameUI) objOverlay = engine::clone(gameUI->objDialog, {});
    // Cleared so that an earlier press cannot confirm the new dialog.
    UICanvases::isPressOK = false;
    if (!objOverlay) return;
    setText(objOverlay, "txtName", upperCase(speaker.displayName));
    setText(objOverlay, "txtMsg", upperCase(msg));
    if (auto* portrait = objOverlay->find<engine::Image>("charportrait")) portrait->sprite = portraitOf(name);
    selectedButton = objOverlay->find<Selectable>("btnOK");
    focusSelectedButton();
}

void GameUI::showDialogNoBtn(const std::string& name, const std::string& msg) {
    showDialog(name, msg);
    showChild(objOverlay, "btnOK", false);
}

void GameUI::showPopupMessage(const std::string& message) {
    engine::log("showPopupMessage " + message);
    // Repeated calls with the message already up would otherwise stack clones.
    if (message == objPopupOverlayTxt) return;
    objPopupOverlayTxt = message;
    Object* popup = gameUI ? engine::clone(gameUI->uimessage) : nullptr;
    if (!popup) return;
    popup->setActive(true);
    if (auto* fader = popup->get<uipromoteIAP>()) fader->FadeIn();
    // A message without a term, or with an empty translation, is shown as it was passed in.
    const std::string translated = engine::hasTerm(message) ? engine::translate(message) : "";
    if (auto* line = popup->get<::uimessage>()) line->setMessage(translated.empty() ? message : translated);
    setOverlay(popup, "btnOK");
}

void GameUI::showLoading() {
    if (gameUI) setActive(gameUI->objLoading, true);
}

void GameUI::hideLoading() {
    if (gameUI) setActive(gameUI->objLoading, false);
}

bool GameUI::isLoading() {
    // A loading screen under an inactive parent does not count.
    return gameUI && gameUI->objLoading && gameUI->objLoading->activeInHierarchy();
}

void GameUI::showLoadingGamedata() {
    if (state == ST_TITLE) showChild(objUI, "loadingGamedata", true);
}

void GameUI::hideLoadingGamedata() {
    showChild(objUI, "loadingGamedata", false);
}

// Skips the call when nothing changes, so it can be used at every step, as WayOnSign does.
void GameUI::setActive(Object* obj, bool isActive) {
    if (obj && obj->activeSelf() != isActive) obj->setActive(isActive);
}
