/*
 * Runs the steps that follow a loss, from counting it to a continue, a room restart or the way
 * out. stepGameOver goes by GameUI::stateFrame: step 1 discards the old overlay, step 2 may open
 * the continue screen in its place, and later steps wait for a command in GameUI::msgBoxStatus or
 * for a deadline. Spending a continue and giving up both pass through closeContinueScreen, which
 * empties the mailbox and saves the record.
 */
#include "core/common.h"
#include "director/curtains.h"
#include "director/game_ui.h"
#include "director/mailbox.h"
#include "director/placement.h"
#include "director/state_blocks.h"
#include "platform/localisation.h"
#include "platform/network.h"
#include "saves/game_save.h"
#include "stages/map_manager.h"
#include "ui/widgets.h"
#include "world/player.h"

namespace {

constexpr int kLingerSteps = 180;
constexpr int kLatestResultStep = 241;

void noteLoss() {
    ++GameUI::loseCount;
    Common::blockSendFrame = Common::frameCount + 2;
    GameUI::isWin = false;
    discard(GameUI::objOverlay);
}

void openContinueScreen() {
    const Object* screen = GameUI::objOverlay = engine::clone(GameUI::gameUI->objContinue, {});
    const GameSave& record = GameSave::instance();
    const bool canContinue = record.myContinue >= 1;
    GameUI::msgBoxStatus = mail::kContinueAsking;
    setText(screen, "txtMoney", paddedCoins(record.myCoin));
    showChild(screen, "btnContinue", canContinue);
    showChild(screen, "btnContinue/btnIconHeart", canContinue);
    setText(screen, "btnContinue/num", canContinue ? std::to_string(record.myContinue) : "");
    setText(screen, "btnContinue/txt", canContinue ? engine::translate("Continues X") : "");
    setText(screen, "btnContinue/txt2", "");
    // With no continues left btnContinue is hidden, so the focus starts on btnDontContinue
    // instead.
    GameUI::selectedButton = selectableOf(childOf(screen, canContinue ? "btnContinue" : "btnDontContinue"));
    if (GameUI::selectedButton) GameUI::selectedButton->select();
}

void restartRoom() {
    // ST_RESTARTING runs no block, so the restart message goes out once and not again on every
    // later step.
    GameUI::state = GameUI::ST_RESTARTING;
    GameUI::waveID = 1;
    Common::sendRestartMap();
}

void closeContinueScreen() {
    discard(GameUI::objOverlay);
    GameUI::msgBoxStatus.clear();
    GameUI::saveRecord();
}

void giveUp() {
    closeContinueScreen();
    GameUI::setState(GameSave::instance().beatCampaign ? GameUI::ST_RESULT : GameUI::ST_READY);
}

// The mask is asked for on step 180 and first checked on step 181. If it settles on step 200 the
// state ends there; if it is still moving, step 241 ends the wait.
void fadeToResult() {
    if (GameUI::stateFrame == kLingerSteps) GameUI::targetOpacityWhite = 1;
    if (GameUI::stateFrame > kLingerSteps && (hasFadeSettled() || GameUI::stateFrame >= kLatestResultStep)) giveUp();
}

/// A quick continue may find the fallen still in their last hit-stop, holding the ids that their successors need.
void removeFallen() {
    for (GameObj* fighter : GameUI::playerList)
        if (fighter && fighter->hp <= 0) MapManager::removeObject(fighter);
    if (Player::player && Player::player->hp <= 0) Player::player = nullptr;
}

void spendContinue() {
    GameSave& record = GameSave::instance();
    if (record.myContinue < 1) {
        GameUI::msgBoxStatus = mail::kContinueWhoops;
        return GameUI::setOverlay(childOf(GameUI::objOverlay, "popupwhoops"), "btnOK");
    }
    --record.myContinue;
    // After the campaign is beaten a continue also lowers this count: from 1 it drops to 0, and a
    // loss at 0 opens no continue screen and fades to the result.
    if (record.beatCampaign) --GameUI::continueCount;
    // Not through setState, which would set the fight up afresh.
    GameUI::state = GameUI::ST_GAME;
    // Comes after the decrements, because this call saves the record.
    closeContinueScreen();
    removeFallen();
    if (!Player::player) placeSide(Placement::Continue);
}

// The cancel is tested before the confirm that posts it, so the popup closes one step after the
// press. spendContinue comes later still, so the press that asked for a continue cannot dismiss
// the popup in the same step.
void readContinueMail() {
    std::string& box = GameUI::msgBoxStatus;
    if (box == mail::kContinueWhoopsCancel) {
        box = mail::kContinueAsking;
        if (GameUI::objPopupOverlay) GameUI::removeOverlay();
    }
    if (box == mail::kContinueWhoops && pressedConfirm()) box = mail::kContinueWhoopsCancel;
    if (box == mail::kContinue) spendContinue();
    if (box == mail::kDontContinue) giveUp();
}

}  // namespace

void stepGameOver() {
    if (GameUI::stateFrame == 1) noteLoss();
    if (GameUI::stateFrame == 2 && !GameUI::isMulti && GameUI::continueCount > 0) openContinueScreen();
    if (GameUI::isMulti && engine::network().isMasterClient() && GameUI::stateFrame > kLingerSteps)
        return restartRoom();
    if (GameSave::instance().beatCampaign && GameUI::continueCount < 1) fadeToResult();
    readContinueMail();
}
