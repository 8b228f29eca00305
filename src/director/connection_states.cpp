/*
 * Steps the states that follow a lost connection or a lobby exit. The lobby case waits for a
 * dismissal without limit, while the fight case also gives up by itself after kGiveUpStep; both
 * end at the title. Leaving the lobby goes straight to ST_SELECT.
 */
#include "director/game_ui.h"
#include "director/state_blocks.h"
#include "platform/input.h"
#include "platform/localisation.h"
#include "ui/ui_canvases.h"
#include "ui/widgets.h"

namespace {

constexpr int kFadeStep = 540;
constexpr int kGiveUpStep = 600;

void showConnectionLost() {
    GameUI::showDialog("paul", engine::translate("CONNECTION LOST"));
    // isDismissed tests held keys, so without this block an Escape already down would close the
    // dialog at once.
    GameUI::blockButtonCount = 30;
}

bool isDismissed() {
    const bool pressed = engine::keyHeld(engine::Key::Escape) || GameUI::getButtonDownAny("BACK", 0) ||
                         GameUI::getButtonDownAny("SELECT", 0);
    // isPressOK counts even while the buttons are blocked.
    return (pressed && GameUI::blockButtonCount < 1) || UICanvases::isPressOK;
}

void returnToTitle() {
    discard(GameUI::objOverlay);
    GameUI::setState(GameUI::ST_TITLE);
}

void stepLostInLobby() {
    if (GameUI::stateFrame == 1) showConnectionLost();
    if (isDismissed()) returnToTitle();
}

void leaveLobby() {
    discard(GameUI::objUI);
    discard(GameUI::objBG);
    GameUI::setState(GameUI::ST_SELECT);
}

void stepLostInGame() {
    // Shown whenever no overlay stands, not just on the first step.
    if (!GameUI::objOverlay) showConnectionLost();
    // The fade starts 60 steps before the forced return.
    if (GameUI::stateFrame > kFadeStep) GameUI::targetOpacityWhite = 1;
    if (isDismissed() || GameUI::stateFrame > kGiveUpStep) returnToTitle();
}

}  // namespace

void stepConnectionStates() {
    if (GameUI::state == GameUI::ST_DISCONNECTLOBBY) stepLostInLobby();
    if (GameUI::state == GameUI::ST_LEAVELOBBY) leaveLobby();
    if (GameUI::state == GameUI::ST_DISCONNECT) stepLostInGame();
}
