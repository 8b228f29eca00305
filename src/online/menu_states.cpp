/*
 * Runs the lobby and the screen that chooses the kind of online play, one step at a time. On the
 * first step of a state, when stateFrame is 1, the old canvas is replaced and the opening focus
 * set. Later steps read keys and pads and act on what GameUI::objUI and GameUI::selectedButton
 * then hold. Going back is done by clicking the canvas's own back button, so a pad or the escape
 * key takes the same path as a press on it.
 */
#include "online/menu_states.h"

#include <algorithm>

#include "core/common.h"
#include "online/lobby_canvas.h"
#include "online/servers.h"
#include "online/tandor_menu.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "saves/game_save.h"

using engine::actionWentDown;
using engine::Selectable;

namespace {

constexpr int kOnlineRecord = 3;
constexpr int kEscapeBlock = 60;
constexpr float kChosenRegionScale = 1.4f;
constexpr Color kOtherRegionColor{0.6f, 0.6f, 0.6f, 1};

void clickBack() {
    clickControl(lobbyPart<Selectable>("btnBack"));
}

void showCanvas(Object* canvas) {
    discard(GameUI::objUI);
    GameUI::objUI = engine::clone(canvas, {});
    GameUI::setActive(GameUI::objUI, true);
}

/// Returns its template's name.
std::string takeFirstFighter() {
    std::vector<std::string>& roster = GameSave::instance().equipListChar;
    // The roster is a reference into the save, so the fallback fighter is entered there too and
    // not just used for this visit.
    if (roster.empty()) roster = {kFirstFighter};
    GameUI::myItem.emplace(roster[0]);
    GameUI::mySkinID = GameUI::myCharID = GameUI::getCharID(roster[0]);
    return roster[0];
}

void markChosenRegion() {
    for (const Region& region : kRegions) {
        auto* image = lobbyPart<engine::Image>(region.button);
        if (!image) continue;
        // Regions are compared by address, so chosenRegion() has to refer to an element of
        // kRegions; an equal copy would match none.
        const bool isChosen = &region == &chosenRegion();
        image->object().setLocalScale(kOne * (isChosen ? kChosenRegionScale : 1));
        image->color = isChosen ? engine::kWhite : kOtherRegionColor;
    }
}

void enterLobby() {
    GameUI::saveRecordID = kOnlineRecord;
    const std::string fighter = takeFirstFighter();
    GameUI::isRumble = GameUI::isFFA = GameUI::is1V1 = GameUI::isBombStage = false;
    // These may be left over from an earlier room. A set hasGameStatus would make
    // receiveGameStatus ignore the next room's status, and a set missedStageClear would clear the
    // stage just joined.
    Common::hasGameStatus = TandorMenu::missedStageClear = TandorMenu::heardMasterClear = false;
    TandorMenu::owedZoneClearAt.reset();
    GameUI::opacityWhite = 1;
    GameUI::targetOpacityWhite = 0;

    // The lookups below search GameUI::objUI, so the new canvas has to be in place first.
    showCanvas(GameUI::gameUI->objLobbyBG);
    if (auto* portrait = lobbyPart<engine::Image>("uiLobby/imagePlayer"))
        portrait->sprite = engine::findSprite("ui" + fighter);
    if (TandorMenu::tandorMenu) TandorMenu::tandorMenu->StartLobby();
    markChosenRegion();
    GameUI::selectedButton = lobbyPart<Selectable>("uiLobby/btnNewGame");
    GameUI::focusSelectedButton();
}

bool pressedAnArrowOrADirection() {
    constexpr std::pair<engine::Key, const char*> kWays[] = {{engine::Key::Up, "UP"},
                                                             {engine::Key::Down, "DOWN"},
                                                             {engine::Key::Left, "LEFT"},
                                                             {engine::Key::Right, "RIGHT"}};
    return std::ranges::any_of(
        kWays, [](const auto& way) { return engine::keyWentDown(way.first) || actionWentDown(0, way.second); });
}

/// A room row that leaves the list takes the focus with it, and then no key or pad move could go anywhere: the only
/// way on was out of the lobby. The next move brings the focus back to NEW GAME, where the lobby opened, and moves
/// nothing further, so that it lands where the player can see.
void refocusWhenTheFocusedRowIsGone() {
    const bool focused = GameUI::selectedButton && GameUI::selectedButton->isUsable();
    if (focused || GameUI::objPopupOverlay || GameUI::stateFrame <= GameUI::kMenuSettleSteps) return;
    if (!pressedAnArrowOrADirection()) return;
    GameUI::selectedButton = lobbyPart<Selectable>("uiLobby/btnNewGame");
    GameUI::focusSelectedButton();
    // The same press is not taken again as a move by the keys.
    GameUI::blockButtonCount = 3;
}

void moveFocus(engine::Direction direction) {
    // With no neighbour on that side the focus stays where it is.
    if (Selectable* next = neighbourOf(GameUI::selectedButton, direction)) GameUI::selectedButton = next;
}

}  // namespace

void stepLobby() {
    if (GameUI::stateFrame == 1) enterLobby();
    if (GameUI::isControllerControl && GameUI::stateFrame > GameUI::kMenuSettleSteps && actionWentDown(0, "BtnB"))
        clickBack();
    GameUI::doControllerUI();
    // Runs after doControllerUI, so the press that brings the focus back has already been past it
    // in this step, and the block count covers the steps that follow.
    refocusWhenTheFocusedRowIsGone();
    if (escapeRequested()) {
        clickBack();
        GameUI::blockButtonCount = kEscapeBlock;
    }
}

void stepMultiMenu() {
    if (GameUI::stateFrame == 1) {
        showCanvas(GameUI::gameUI->objMulti);
        GameUI::selectedButton = lobbyPart<Selectable>("btnarcade");
    }
    if (!GameUI::isControllerControl) return;
    // Up counts as left and down as right, so either axis walks through the choices.
    if (actionWentDown(0, "LEFT") || actionWentDown(0, "UP")) moveFocus(engine::Direction::Left);
    if (actionWentDown(0, "RIGHT") || actionWentDown(0, "DOWN")) moveFocus(engine::Direction::Right);
    if (pressedConfirm()) clickControl(GameUI::selectedButton);
    // Any pad may go back unless its slot is marked done, while the moves above listen to pad 0
    // alone.
    for (int slot = 0; slot < GameUI::kControllers; ++slot) {
        if (actionWentDown(slot, "BtnB") && !GameUI::controllerDone[slot]) clickBack();
    }
    // Placed last, so the cursor follows a move made in this same step.
    Object* cursor = lobbyObject("cursor");
    if (cursor && GameUI::selectedButton) engine::centerOn(*cursor, GameUI::selectedButton->object());
}
