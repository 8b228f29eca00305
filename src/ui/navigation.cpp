/*
 * Moves the menu focus by keyboard or controller and clicks the focused button. The handlers share
 * GameUI::selectedButton: they change it first, and focusSelectedButton() then passes it to the
 * engine and enlarges it. Clicks set blockButtonCount, which holds back further keyboard input
 * while it is above zero. The continue question on the game over screen has its own controller
 * path in pausedUpdate().
 */
#include <algorithm>

#include "director/game_ui.h"
#include "director/mailbox.h"
#include "platform/input.h"
#include "ui/widgets.h"

using engine::Direction;
using engine::Key;
using engine::Selectable;

namespace {

constexpr float kHighlightGrowth = 0.1f;

struct Move {
    Direction direction;
    const char* action;
    Key key;
    /// For the continue screen, where nothing lies that way.
    Direction fallback;
};

constexpr Move kUpMove{Direction::Up, "UP", Key::Up, Direction::Left};
constexpr Move kDownMove{Direction::Down, "DOWN", Key::Down, Direction::Right};
constexpr Move kLeftMove{Direction::Left, "LEFT", Key::Left, Direction::Up};
constexpr Move kRightMove{Direction::Right, "RIGHT", Key::Right, Direction::Down};

/// The lobby's scroll bar never keeps the focus: it hands it on, away from where it came from.
void passThroughScrollBar() {
    const Object* selected = engine::selectedObject();
    if (!selected || selected->name != "Scrollbar Vertical") return;
    // Still the button the focus came from, because enlargeSelection() updates it only after this
    // function has run.
    const std::string from = GameUI::lastSelectedButton ? GameUI::lastSelectedButton->name : "";
    const bool fromRight = from == "btnChina" || from == "btnName" || from == "btnNewGame";
    GameUI::selectedButton = neighbourOf(GameUI::selectedButton, fromRight ? Direction::Left : Direction::Right);
    if (GameUI::selectedButton) GameUI::selectedButton->select();
}

void enlargeSelection() {
    Object* selected = engine::selectedObject();
    if (selected != GameUI::lastSelectedButton) {
        // The old button gets its own scale back before the new one's is recorded.
        if (GameUI::lastSelectedButton) GameUI::lastSelectedButton->setLocalScale(GameUI::lastSelectedButtonScale);
        GameUI::lastSelectedButton = selected;
        if (selected) GameUI::lastSelectedButtonScale = selected->localScale();
    }
    // Growth is added to the recorded scale and not to the current one, so running each frame
    // keeps a button of scale 1 at 1.1.
    if (selected)
        selected->setLocalScale(GameUI::lastSelectedButtonScale + Vec3{kHighlightGrowth, kHighlightGrowth, 0});
}

void moveFocusByArrowKeys() {
    Selectable* before = GameUI::selectedButton;
    for (const Move& move : {kUpMove, kDownMove, kLeftMove, kRightMove}) {
        if (!engine::keyWentDown(move.key)) continue;
        Selectable* next = neighbourOf(GameUI::selectedButton, move.direction);
        // A direction without a neighbour returns the focus to where it was when the call began.
        GameUI::selectedButton = next ? next : before;
    }
}

void dismissPopupByEscape() {
    const Object* popup = GameUI::objPopupOverlay;
    if (!popup || !popup->activeInHierarchy() || !engine::keyWentDown(Key::Escape)) return;
    // Set before the button lookup, so Escape blocks further keys even when the popup has neither
    // button.
    GameUI::blockButtonCount = 30;
    const Object* button = popup->find("btnNo");
    // The refusing button is preferred; a popup that only informs is closed by its OK.
    if (!button) button = popup->find("btnOK");
    if (!button) return;
    GameUI::selectedButton = selectableOf(button);
    clickControl(GameUI::selectedButton);
}

}  // namespace

bool GameUI::getButtonDownAny(std::string_view name, int index) {
    // An index of -1 asks all controllers; any other index outside 0 to kControllers - 1 gives
    // false.
    if (index == -1) return getButtonDownAnyID(name) >= 0;
    return index >= 0 && index < kControllers && engine::actionWentDown(index, name);
}

int GameUI::getButtonDownAnyID(std::string_view name) {
    // When several controllers press together, the lowest slot wins.
    for (int slot = 0; slot < kControllers; ++slot)
        if (engine::actionWentDown(slot, name)) return slot;
    return -1;
}

bool GameUI::isKeyboardClicked() {
    constexpr Key kKeys[] = {Key::M, Key::N, Key::Return, Key::Space};
    if (blockButtonCount > 0 || std::ranges::none_of(kKeys, engine::keyWentDown)) return false;
    // A reported press is used up: asking again gives false until the count has run down to zero.
    blockButtonCount = 30;
    return true;
}

void GameUI::focusSelectedButton() {
    if (!selectedButton || isBlockFocusButton || isEscapeOnly) return;
    if (!isControllerControl && !isKeyboardControl) return;
    // Character select keeps one cursor per player instead.
    if (state != ST_SELECT || objPopupOverlay) selectedButton->select();
    // Must come before enlargeSelection(), so that the scroll bar has handed on the focus before a
    // selection is enlarged.
    passThroughScrollBar();
    enlargeSelection();
}

void GameUI::doKeyboardUI() {
    if (blockButtonCount > 0) return;
    if (selectedButton) {
        // The pause menu takes the arrow keys the way it takes a pad's directions.
        if (!objPauseMenu) moveFocusByArrowKeys();
        if (engine::keyWentDown(Key::Space) || engine::keyWentDown(Key::Return)) {
            clickControl(selectedButton);
            // Shorter than the 30 used elsewhere, so confirming by key can be repeated sooner.
            blockButtonCount = 3;
        }
    }
    dismissPopupByEscape();
}

void GameUI::doControllerUI() {
    if (stateFrame <= kMenuSettleSteps || !isControllerControl || !selectedButton) return;
    Selectable* next = nullptr;
    // Each direction is looked up from the same button and overwrites the one before, so with Up
    // and Left pressed together Left decides.
    for (const Move& move : {kUpMove, kDownMove, kRightMove, kLeftMove})
        if (getButtonDownAny(move.action, 0)) next = selectedButton->neighbour(move.direction);
    // While a popup is open, the focus cannot move to a button outside it.
    if (next && (!objPopupOverlay || next->object().isInside(*objPopupOverlay))) selectedButton = next;
    focusSelectedButton();
    if (pressedConfirm() || (isTvOS && getButtonDownAny("BtnB", 0))) {
        clickControl(selectedButton);
        blockButtonCount = 30;
    }
}

void GameUI::pausedUpdate() {
    // Works only while the continue question is waiting for its answer and a controller is in use.
    if (state != ST_GAMEOVER || msgBoxStatus != mail::kContinueAsking || !isControllerControl) return;
    Selectable* before = selectedButton;
    for (const Move& move : {kUpMove, kDownMove, kLeftMove, kRightMove}) {
        if (!getButtonDownAny(move.action, 0)) continue;
        Selectable* next = neighbourOf(selectedButton, move.direction);
        // With nothing that way, the fallback is tried from the starting button: Up looks to the
        // left, and Down to the right.
        selectedButton = next ? next : neighbourOf(before, move.fallback);
    }
    // When the fallback finds nothing either, the focus stays where it was.
    if (!selectedButton) selectedButton = before;
    if (selectedButton != before) selectedButton->select();
    if (getButtonDownAny("BtnB", 0)) clickNamed("btnBack");
    if (pressedConfirm()) clickControl(selectedButton);
}

void GameUI::onLateFrame() {
    pausedUpdate();
    doKeyboardUI();
    // Comes last, so a focus moved by the two calls above is shown in the same frame.
    focusSelectedButton();
}

void GameUI::fix(std::string_view a_name) {
    for (Object* found : engine::findObjects(a_name, true)) found->setActive(true);
}

void GameUI::disableObjsWithName(std::string_view a_name) {
    for (Object* found : engine::findObjects(a_name, false)) found->setActive(false);
}
