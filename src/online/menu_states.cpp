#include "online/menu_states.h"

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
    if (roster.empty()) roster = {kFirstFighter};
    GameUI::myItem.emplace(roster[0]);
    GameUI::mySkinID = GameUI::myCharID = GameUI::getCharID(roster[0]);
    return roster[0];
}

void markChosenRegion() {
    for (const Region& region : kRegions) {
        auto* image = lobbyPart<engine::Image>(region.button);
        if (!image) continue;
        const bool isChosen = &region == &chosenRegion();
        image->object().setLocalScale(kOne * (isChosen ? kChosenRegionScale : 1));
        image->color = isChosen ? engine::kWhite : kOtherRegionColor;
    }
}

void enterLobby() {
    GameUI::saveRecordID = kOnlineRecord;
    const std::string fighter = takeFirstFighter();
    GameUI::isRumble = GameUI::isFFA = GameUI::is1V1 = GameUI::isBombStage = false;
    Common::hasGameStatus = TandorMenu::missedStageClear = TandorMenu::heardMasterClear = false;
    TandorMenu::owedZoneClearAt.reset();
    GameUI::opacityWhite = 1;
    GameUI::targetOpacityWhite = 0;

    showCanvas(GameUI::gameUI->objLobbyBG);
    if (auto* portrait = lobbyPart<engine::Image>("uiLobby/imagePlayer"))
        portrait->sprite = engine::findSprite("ui" + fighter);
    if (TandorMenu::tandorMenu) TandorMenu::tandorMenu->StartLobby();
    markChosenRegion();
    GameUI::selectedButton = lobbyPart<Selectable>("uiLobby/btnNewGame");
    GameUI::focusSelectedButton();
}

void moveFocus(engine::Direction direction) {
    if (Selectable* next = neighbourOf(GameUI::selectedButton, direction)) GameUI::selectedButton = next;
}

}  // namespace

void stepLobby() {
    if (GameUI::stateFrame == 1) enterLobby();
    if (GameUI::isControllerControl && GameUI::stateFrame > GameUI::kMenuSettleSteps && actionWentDown(0, "BtnB"))
        clickBack();
    GameUI::doControllerUI();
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
    if (actionWentDown(0, "LEFT") || actionWentDown(0, "UP")) moveFocus(engine::Direction::Left);
    if (actionWentDown(0, "RIGHT") || actionWentDown(0, "DOWN")) moveFocus(engine::Direction::Right);
    if (pressedConfirm()) clickControl(GameUI::selectedButton);
    for (int slot = 0; slot < GameUI::kControllers; ++slot) {
        if (actionWentDown(slot, "BtnB") && !GameUI::controllerDone[slot]) clickBack();
    }
    Object* cursor = lobbyObject("cursor");
    if (cursor && GameUI::selectedButton) engine::centerOn(*cursor, GameUI::selectedButton->object());
}
