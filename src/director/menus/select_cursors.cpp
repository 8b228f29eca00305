#include "director/menus/select_cursors.h"

#include <algorithm>

#include "core/common.h"
#include "director/menus/menu_screen.h"
#include "platform/input.h"
#include "saves/game_save.h"
#include "ui/ui_canvases.h"

using engine::Key;
using engine::Selectable;

namespace {

constexpr Color kLockedIn{0.6f, 0.6f, 0.6f, 1};

/// Where the last step left the focus: if it is elsewhere now, an arrow key has moved it.
Ref<Selectable> lentFocus;

std::string cursorPath(int player) {
    return "charpanel/cursor" + std::to_string(player);
}

int playerLimit() {
    return GameUI::isMulti || GameUI::isTraining ? 1 : GameUI::kControllers;
}

bool isPortrait(const Selectable* control) {
    return control && !nameOf(control).starts_with("btn");
}

std::string fighterOf(const Selectable& portrait) {
    return "char" + portrait.object().name;
}

int statusOf(const std::string& fighter) {
    return GameSave::instance().charStatus[GameUI::getCharID(fighter)];
}

bool canFight(const std::string& fighter) {
    if (statusOf(fighter) != GameSave::kOnTrial) return statusOf(fighter) == GameSave::kOwned;
    return GameSave::instance().charTryCount[GameUI::getCharID(fighter)] > 0;
}

/// Who will fight for the player when the start button is pressed.
std::string chosenFighter(int player) {
    if (GameUI::isLocalCoop()) return GameUI::controllerCharID[player];
    const std::vector<std::string>& roster = GameSave::instance().equipListChar;
    return roster.empty() ? kFirstFighter : roster.front();
}

void moveCursor(int player, Selectable* to) {
    if (!to || to == GameUI::selectedBtn[player]) return;
    const bool leavesThePortraits = isPortrait(GameUI::selectedBtn[player]) && !isPortrait(to);
    GameUI::selectedBtn[player] = to;
    to->select();
    // Off the portraits the stand shows the one chosen, not the last one passed over on the way to a button.
    if (GameUI::uiCanvases && (isPortrait(to) || leavesThePortraits))
        GameUI::uiCanvases->updateCharDisplay(isPortrait(to) ? fighterOf(*to) : chosenFighter(player));
    GameUI::updateCoolDownUI();
}

void claimFighter(int player) {
    const Selectable* control = GameUI::selectedBtn[player];
    if (!isPortrait(control) || statusOf(fighterOf(*control)) < GameSave::kOwned) return;
    GameUI::controllerCharID[player] = fighterOf(*control);
    if (GameUI::isLocalCoop()) GameUI::controllerDone[player] = true;
}

/// The menus' own keyboard navigation moves the focus and clicks; this carries that over to the first cursor.
void followKeyboard() {
    if (!lentFocus || GameUI::controllerDone[0]) return;
    const bool moved = GameUI::selectedButton && GameUI::selectedButton.get() != lentFocus.get();
    const bool clicks = engine::keyWentDown(Key::Return) || engine::keyWentDown(Key::Space);
    if (moved || clicks) GameUI::controllerJoined[0] = true;
    if (moved) moveCursor(0, GameUI::selectedButton);
    if (clicks) claimFighter(0);
}

void followController(int player) {
    if (!GameUI::controllerJoined[player] || !GameUI::selectedBtn[player]) return;
    const auto way = pressedDirection(player);
    if (way && GameUI::blockCursorMoveFrame < Common::frameCount)
        moveCursor(player, GameUI::selectedBtn[player]->neighbour(*way));
    if (GameUI::blockButtonCount > 0 || !pressedConfirm(player) || !GameUI::selectedBtn[player]->isUsable()) return;
    clickControl(GameUI::selectedBtn[player]);
    claimFighter(player);
}

/// A cursor cannot reach these buttons without showing the other fighters on its way.
void pressOfferButton() {
    if (!engine::keyWentDown(Key::Y) && !GameUI::getButtonDownAny("BtnY", 0)) return;
    for (const char* name : {"btnTry", "btnCharBuy"})
        if (Selectable* offer = controlNamed(name); offer && offer->isUsable()) clickControl(offer);
}

bool isEveryoneReady() {
    const auto count = [](const auto& flags) {
        return std::count(flags.begin(), flags.begin() + GameUI::kControllers, true);
    };
    return count(GameUI::controllerDone) >= std::max<long>(count(GameUI::controllerJoined), 1);
}

bool isStillChoosing() {
    return GameUI::state == GameUI::ST_SELECT && GameUI::stateFrame > 0 && !GameUI::objPopupOverlay;
}

/// The joined players are numbered in the order of their slots, as their fighters' arrows and colours are in the stage.
void numberCursor(Object& cursor, int number) {
    setText(&cursor, "txtPlayer", std::to_string(number));
    const Object* pattern = childOf(GameUI::objUI, "charpanel/cursor/txtPlayer");
    Object* label = cursor.find("txtPlayer");
    if (!pattern || !label) return;
    // Each number has a corner of its own, so that cursors on one portrait can be told apart.
    const int corner = number - 1;
    label->setLocalPosition(pattern->localPosition() * Vec3{corner % 2 ? -1.0f : 1, corner / 2 ? -1.0f : 1, 1});
}

}  // namespace

void gatherLocalPlayers() {
    std::vector<std::string>& roster = GameSave::instance().equipListChar;
    roster.clear();
    for (int player = 0; player < GameUI::kControllers; ++player) {
        std::string& fighter = GameUI::controllerCharID[player];
        if (fighter.empty() || !canFight(fighter)) fighter = kFirstFighter;
        if (GameUI::controllerJoined[player]) roster.push_back(fighter);
    }
}

void createCursors() {
    Object* pattern = childOf(GameUI::objUI, "charpanel/cursor");
    for (int player = 0; player < GameUI::kControllers; ++player) {
        GameUI::controllerDone[player] = false;
        std::string& fighter = GameUI::controllerCharID[player];
        if (fighter.empty()) fighter = kFirstFighter;
        GameUI::selectedBtn[player] = selectableOf(portraitOf(fighter));
        Object* cursor = engine::clone(pattern);
        if (!cursor) continue;
        cursor->name = "cursor" + std::to_string(player);
        cursor->setParent(pattern->parent(), false);
    }
    // The keyboard plays as the first player, whose cursor shows from the start rather than after its first move.
    if (GameUI::isKeyboardControl) GameUI::controllerJoined[0] = true;
    GameUI::setActive(pattern, false);
    suspendCursors();
}

bool driveCursors() {
    followKeyboard();
    for (int player = 0; player < playerLimit() && isStillChoosing(); ++player) {
        if (!GameUI::controllerDone[player]) {
            followController(player);
        } else if (pressedBack(player)) {
            GameUI::controllerDone[player] = false;
            return false;
        }
    }
    if (!isStillChoosing() || leaveOnBack()) return false;
    pressOfferButton();
    if (GameUI::getButtonDownAny("BtnX", 0) || isEveryoneReady()) clickControl(controlNamed("btnStart"));
    return isStillChoosing();
}

void joinControllers() {
    // One player a step: the first to press, taking the actions in this order.
    for (const char* action : {"BtnA", "SELECT", "LEFT", "RIGHT", "UP", "DOWN"}) {
        const int player = GameUI::getButtonDownAnyID(action);
        if (player < 0) continue;
        if (player < playerLimit()) GameUI::controllerJoined[player] = true;
        return;
    }
}

void showCursors() {
    int number = 0;
    for (int player = 0; player < GameUI::kControllers; ++player) {
        const Selectable* control = GameUI::selectedBtn[player];
        Object* cursor = childOf(GameUI::objUI, cursorPath(player));
        if (!cursor) continue;
        cursor->setActive(GameUI::controllerJoined[player] && isPortrait(control));
        if (control) engine::centerOn(*cursor, control->object());
        if (GameUI::controllerJoined[player]) numberCursor(*cursor, ++number);
        const Color color = GameUI::controllerDone[player] ? kLockedIn : GameUI::gameUI->colors[number];
        setTint(GameUI::objUI, cursorPath(player), color);
    }
    GameUI::selectedButton = GameUI::selectedBtn[0];
    // The keyboard could never leave a button that another player's cursor held the focus on.
    if (!GameUI::isKeyboardControl) {
        for (const char* name : {"btnDraft", "btnBack", "btnStart"})
            for (int player = 0; player < GameUI::kControllers; ++player)
                if (nameOf(GameUI::selectedBtn[player]) == name) GameUI::selectedButton = GameUI::selectedBtn[player];
    }
    lentFocus = GameUI::selectedButton;
}

void suspendCursors() {
    lentFocus = nullptr;
}
