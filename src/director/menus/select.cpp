/*
 * Runs the character select screen. The old screen is cleared first, the canvas is built on
 * kSetUpStep, and from then on each step gives the input either to an open popup or to the
 * players' cursors. The cursors live in select_cursors and share GameUI's per-controller arrays
 * with this code. Buying a character passes through a short state of its own, which clears the
 * screen and comes back so that the panel is built afresh.
 */
#include <algorithm>

#include "core/common.h"
#include "director/mailbox.h"
#include "director/menus/menu_screen.h"
#include "director/menus/select_cursors.h"
#include "director/state_blocks.h"
#include "platform/clock.h"
#include "platform/localisation.h"
#include "saves/game_save.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "ui/ui_canvases.h"

using engine::translate;

namespace {

constexpr int kSetUpStep = 2;
constexpr int kRebuildSteps = 4;
/// The two characters of the record that can never be owned.
constexpr int kUndraftable = 2;

// Takes a fighter whose tries have run out off the roster, and gives the first fighter to any
// controller that had chosen it. When it was not on the roster, the controllers' choices are left
// alone.
void endSpentTrial(int charID, const std::string& fighter) {
    GameSave& record = GameSave::instance();
    if (record.charStatus[charID] != GameSave::kOnTrial || record.charTryCount[charID] > 0) return;
    if (std::erase(record.equipListChar, fighter) == 0) return;
    for (std::string& chosen : GameUI::controllerCharID)
        if (chosen == fighter) chosen = kFirstFighter;
}

void markOwnership(Object& portrait, int status) {
    // Relies on the order of the status constants: above kOffered is opaque, kOffered itself is
    // 0.6, and below it is 0.4.
    const float opacity = status > GameSave::kOffered ? 1 : status == GameSave::kOffered ? 0.6f : 0.4f;
    if (auto* image = portrait.get<engine::Image>()) image->color = engine::kWhite.withAlpha(opacity);
    Object* badge = status == GameSave::kOffered ? engine::clone(GameUI::gameUI->objCharSelectCoin) : nullptr;
    if (!badge) return;
    badge->setParent(portrait.parent(), false);
    badge->setLocalScale(kOne * 1.2f);
    engine::centerOn(*badge, portrait, {17, -17});
}

void fillPanel() {
    for (int charID = 0; charID < GameUI::MAX_CHAR_ID; ++charID) {
        const Object* fighter = MapManager::templateAt(&MapManager::charList, charID);
        if (!fighter) continue;
        // Stands before the portrait lookup, so that a trial ends even for a fighter the panel
        // doesn't show.
        endSpentTrial(charID, fighter->name);
        if (Object* portrait = portraitOf(fighter->name))
            markOwnership(*portrait, GameSave::instance().charStatus[charID]);
    }
}

void openSelect() {
    MyCamera::placeAt({-30, 0, 0});
    flash();
    if (GameUI::prevState == GameUI::ST_BUYCHAR) GameUI::opacityWhite = 0.5f;
    GameUI::equippedStarCount = 0;
    openCanvas("uiCharSelectNew");
    if (!GameUI::objUI) return;
    GameUI::objUI->name = "uiCharSelectNew" + std::to_string(engine::realTime());
    GameUI::uiCanvases = GameUI::objUI->get<UICanvases>();
    detachBackdrop("charselectcamera");
    setText(GameUI::objUI, "txtGangInfo",
            translate("Your gang can support up to") + " " + std::to_string(GameUI::getMaxStarCount()) + " " +
                translate("stars"));
    setText(GameUI::objUI, "txtDraftCost", std::to_string(GameUI::getDraftCost()));
    fillPanel();
    // Must follow fillPanel, which may change a controller's fighter: the cursors start on the
    // portraits of those fighters.
    createCursors();
    // Nobody is left to draft. Were MAX_CHAR_ID 30, the button would go at 28 owned.
    if (GameUI::getCharCount() + kUndraftable == GameUI::MAX_CHAR_ID)
        for (const char* part : {"btnDraft", "txtDraftCost"}) showChild(GameUI::objUI, part, false);
}

/// Any controller may answer it.
void drivePopup() {
    for (int player = 0; player < GameUI::kControllers; ++player) {
        if (GameUI::blockCursorMoveFrame < Common::frameCount) moveFocus(player);
        // A press by one controller sets the count, so the controllers after it in this loop can
        // still move the focus but not press a second button in the same step.
        if (GameUI::blockButtonCount > 0) continue;
        if (pressedConfirm(player)) {
            clickControl(GameUI::selectedButton);
            GameUI::blockButtonCount = 3;
        } else if (pressedBack(player)) {
            dismissPopup();
            GameUI::blockButtonCount = 30;
        }
    }
}

}  // namespace

void stepSelect() {
    if (GameUI::stateFrame < kSetUpStep) return closeScreen();
    if (GameUI::stateFrame == kSetUpStep) openSelect();
    // Steps 2, 62, 122 and so on; the first falls right after openSelect has made the canvas.
    if (GameUI::stateFrame % 60 == kSetUpStep) {
        GameUI::updateCoinUI();
        GameUI::updateCoolDownUI();
    }
    // The press that closes a popup is spent.
    const bool hadPopup = static_cast<bool>(GameUI::objPopupOverlay);
    // Forgets the focus lent to the first cursor. Otherwise the popup's own focus would look like
    // an arrow key's move, and the cursor would follow it.
    if (hadPopup) suspendCursors();
    if (leaveOnEscape()) return;
    // Before the mailbox, which takes any confirmation for a dismissal of the popup.
    if (hadPopup) drivePopup();
    if (readCharacterMail() || readDraftPopupMail()) return;
    // Counts a popup that was closed during this step as well as one that the mail has just
    // opened, so the cursors wait in both cases.
    const bool hasPopup = hadPopup || GameUI::objPopupOverlay;
    if (!hasPopup && !driveCursors()) return;
    // A player may join while a popup is open, though its cursor waits for the popup to close.
    joinControllers();
    // Hands the focus back to a cursor's button, which would pull it out of an open popup.
    if (!hasPopup) showCursors();
}

void stepBuyChar() {
    if (GameUI::stateFrame == 1) closeScreen();
    // Step 5 is the first to pass. openSelect then sees ST_BUYCHAR as the previous state and
    // starts half white.
    if (GameUI::stateFrame > kRebuildSteps) GameUI::setState(GameUI::ST_SELECT);
}
