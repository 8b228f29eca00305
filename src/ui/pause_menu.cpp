/*
 * Opens, navigates and closes the pause menu, and ends a fight from it. btnPause() clears the
 * selected button, and navigatePauseMenu() then starts on Resume and clicks whichever button is
 * confirmed. Time stops only offline, so the ways out that are handled here, btnResume() and
 * btnQuit(), both set it running again.
 */
#include "ui/pause_menu.h"

#include "core/common.h"
#include "director/game_ui.h"
#include "online/tandor_menu.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "stages/map_manager.h"
#include "ui/ui_canvases.h"
#include "ui/widgets.h"

namespace {

/// Online the fight goes on behind the menu.
void setOfflineTimeScale(float scale) {
    if (!GameUI::isMulti) engine::setTimeScale(scale);
}

engine::Selectable* menuButton(std::string_view name) {
    const Object* button = childOf(GameUI::objPauseMenu, name);
    // A hidden button counts as missing, which keeps the focus off btnChange when it is not shown.
    return button && button->activeInHierarchy() ? selectableOf(button) : nullptr;
}

/// The first pad's two directions, or the two arrow keys: the keys take the same way round the menu as the pad.
bool pressedEither(const char* first, const char* second, engine::Key firstKey, engine::Key secondKey) {
    return GameUI::getButtonDownAny(first, 0) || GameUI::getButtonDownAny(second, 0) || engine::keyWentDown(firstKey) ||
           engine::keyWentDown(secondKey);
}

/// The resume button lies between the other two, and every move passes through it.
void moveFocusTowards(std::string_view outerButton) {
    engine::Selectable* resume = menuButton("btnResume");
    // From Resume the focus goes to the outer button, and from anywhere else back to Resume.
    // Online, two presses of Down lead from btnChange through Resume to btnQuit.
    engine::Selectable* next = GameUI::selectedButton == resume ? menuButton(outerButton) : resume;
    // Holds navigation for a while after each move, so one press does not carry the focus on past
    // Resume.
    GameUI::blockButtonCount = 20;
    // Offline, Up on Resume finds no visible btnChange, and the focus stays.
    if (next) GameUI::selectedButton = next;
}

}  // namespace

void navigatePauseMenu() {
    if (GameUI::blockButtonCount == 0 && (GameUI::isControllerControl || GameUI::isKeyboardControl)) {
        const engine::Selectable* before = GameUI::selectedButton;
        if (!before) GameUI::selectedButton = menuButton("btnResume");
        if (pressedEither("UP", "LEFT", engine::Key::Up, engine::Key::Left)) moveFocusTowards("btnChange");
        if (pressedEither("DOWN", "RIGHT", engine::Key::Down, engine::Key::Right)) moveFocusTowards("btnQuit");
        // Also true on the first pass after opening, when the focus goes from null to Resume, so
        // that button is selected without a key press.
        if (GameUI::selectedButton != before) GameUI::selectedButton->select();
        if (pressedConfirm()) clickControl(GameUI::selectedButton);
    }
    // Stands outside the block check above, so Escape resumes even while blockButtonCount is
    // running or no controller or keyboard control is active.
    if (escapeRequested()) {
        GameUI::selectedButton = menuButton("btnResume");
        if (clickControl(GameUI::selectedButton)) GameUI::blockButtonCount = 30;
    }
}

void UICanvases::btnPause() {
    Common::PlayForcedSound("pause1");
    // A second press while paused only plays the sound; it neither clones another menu nor touches
    // the time scale.
    if (GameUI::isPaused || !GameUI::gameUI) return;
    discard(GameUI::objPauseMenu);
    GameUI::isPaused = true;
    GameUI::objPauseMenu = engine::clone(GameUI::gameUI->objPause, {});
    // Drops the focus from the screen behind, so that navigation starts on Resume.
    GameUI::selectedButton = nullptr;
    // Changing character from here is offered only in multiplayer.
    showChild(GameUI::objPauseMenu, "btnChange", GameUI::isMulti);
    setOfflineTimeScale(0);
}

void UICanvases::btnResume() {
    Common::PlayForcedSound("click1");
    GameUI::isPaused = false;
    discard(GameUI::objPauseMenu);
    setOfflineTimeScale(1);
}

void UICanvases::btnQuit() {
    Common::PlayForcedSound("click1");
    if (Common::music) Common::music->stop();
    // Without this, the screen after an offline fight would open with time still stopped.
    setOfflineTimeScale(1);
    for (GameObj& obj : MapManager::objectMap) discard(obj.objSwoosh1);
    discard(GameUI::objOverlay);
    discard(GameUI::objPauseMenu);
    discard(MapManager::rootRoom);
    // Training is checked first, so it returns to the title and never reaches the world map.
    if (GameUI::mapID == GameUI::kTrainingMap) {
        GameUI::setState(GameUI::ST_TITLE);
    } else if (GameUI::isMulti) {
        discard(GameUI::objUI);
        GameUI::setState(GameUI::ST_LEAVEGAMEMULTI);
        TandorMenu::Disconnect();
    } else {
        GameUI::setState(GameUI::ST_WORLDMAP);
    }
}
