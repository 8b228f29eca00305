/*
 * Dispatches the GUI event to the overlay that fits the current state: pause menu, lobby, hosting
 * note or running stage. In a stage, drawing and the rules that decide its outcome share one pass,
 * so their order matters.
 */
#include "director/overlay.h"

#include "core/common.h"
#include "director/game_ui.h"
#include "director/virtual_sticks.h"
#include "platform/gui.h"
#include "ui/pause_menu.h"
#include "ui/ui_canvases.h"
#include "ui/widgets.h"

namespace {

void tickForLobbyMoves() {
    if (!GameUI::isControllerControl || engine::guiEvent() != engine::GuiEvent::Layout) return;
    for (const char* action : {"UP", "LEFT", "DOWN", "RIGHT"})
        if (GameUI::getButtonDownAny(action, 0)) Common::PlayForcedSound("btnclick");
}

void runLobbyOverlay() {
    tickForLobbyMoves();
    drawLobbyStatus();
    if (UICanvases::isPressOK) discard(GameUI::objOverlay);
}

void runStageOverlay() {
    readPauseKeysUnderFlash();
    drawSuperFlash();
    const int livingSide = countLivingSide();
    readSticks();
    readDeveloperKeys();
    drawTouchStick();
    applyBossRule();
    applyLastTeamRule();
    enterOwnScore();
    drawFighterBars();
    // The two rules above may just have declared the stage clear. Stopping here keeps the
    // game-over rule from overriding that win in the same event, and keeps names and respawns to
    // the running fight.
    if (GameUI::state != GameUI::ST_GAME) return;
    drawRoomNames();
    applyRespawnRule();
    applyGameOverRule(livingSide);
}

}  // namespace

void GameUI::onGui() {
    if (blockButtonCount > 0) --blockButtonCount;
    if (isPaused && objPauseMenu) navigatePauseMenu();
    if (state == ST_LOBBY) runLobbyOverlay();
    if (isMulti && (state == ST_WORLDMAP || state == ST_WORLDMAPOVERLAY)) drawHostingNote();
    if (isInStage()) runStageOverlay();
}
