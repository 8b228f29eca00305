/*
 * Gives the menu screens their common moves: changing the canvas and backdrop, placing the camera,
 * and steering the focus. The functions keep no state of their own but work on GameUI's objUI,
 * objBG, selectedButton and objPopupOverlay, so they act on whichever screen is open. Leaving a
 * screen or dismissing a popup is done by clicking the button that stands for it, so what follows
 * is decided by that button.
 */
#include "director/menus/menu_screen.h"

#include "core/common.h"
#include "director/curtains.h"
#include "platform/assets.h"
#include "saves/game_save.h"
#include "stages/my_camera.h"

using engine::Direction;
using engine::Selectable;

void flash() {
    // A screen's first visit makes its meshes, which would hold up a frame that showed them.
    fadeInWhenMade();
}

void closeScreen() {
    discard(GameUI::objBG);
    discard(GameUI::objUI);
    // Else the frames until then show nothing but the sky that a scene has when it has none.
    flash();
}

void openCanvas(const Object* canvas) {
    discard(GameUI::objUI);
    // The old canvas lives to the end of the phase, and must not answer this step's buttons.
    GameUI::selectedButton = nullptr;
    GameUI::objUI = engine::clone(canvas, {});
}

void openCanvas(std::string_view name) {
    openCanvas(engine::findTemplate(name));
}

// Needs the new canvas to be open already. Once its parent is gone the backdrop no longer goes
// away with the canvas, which is why closeScreen discards both.
void detachBackdrop(std::string_view child) {
    discard(GameUI::objBG);
    GameUI::objBG = childOf(GameUI::objUI, child);
    if (!GameUI::objBG) return;
    GameUI::objBG->setParent(nullptr);
    GameUI::objBG->setLocalScale(kOne);
}

void aimMenuCamera(Vec3 position) {
    MyCamera::placeAt(position);
    if (MyCamera::myCamera) MyCamera::myCamera->object().setEulerAngles(kMenuCameraTilt);
    MyCamera::setFieldOfView(18);
}

void playClick() {
    Common::PlayForcedSound("click1");
}

Selectable* controlNamed(std::string_view path) {
    return selectableOf(childOf(GameUI::objUI, path));
}

std::string_view nameOf(const Selectable* control) {
    return control ? std::string_view(control->object().name) : "";
}

void keepFocus(std::string_view fallback) {
    if (GameUI::objPopupOverlay || (GameUI::selectedButton && GameUI::selectedButton->isUsable())) return;
    GameUI::selectedButton = controlNamed(fallback);
}

std::optional<Direction> pressedDirection(int controller) {
    // The order settles ties: right beats left, and down beats up.
    constexpr std::pair<const char*, Direction> kActions[] = {
        {"RIGHT", Direction::Right}, {"LEFT", Direction::Left}, {"DOWN", Direction::Down}, {"UP", Direction::Up}};
    for (const auto& [action, direction] : kActions)
        if (GameUI::getButtonDownAny(action, controller)) return direction;
    return std::nullopt;
}

bool pressedBack(int controller) {
    return GameUI::getButtonDownAny("BtnB", controller);
}

void moveFocus(int controller) {
    const std::optional<Direction> way = pressedDirection(controller);
    if (!way) return;
    const Object* popup = GameUI::objPopupOverlay;
    Selectable* next = neighbourOf(GameUI::selectedButton, *way);
    // This second try is made only when nothing at all lies that way. A neighbour outside the
    // popup does not lead here; it is turned down below and the focus stays.
    if (!next && popup) {
        // A popup's buttons stand in a row, which up and down walk too.
        const bool onwards = way == Direction::Right || way == Direction::Down;
        next = neighbourOf(GameUI::selectedButton, onwards ? Direction::Right : Direction::Left);
    }
    if (next && (!popup || next->object().isInside(*popup))) GameUI::selectedButton = next;
}

void dismissPopup() {
    // Refusal comes first, so that backing out of a question never accepts it.
    const Object* refusal = childOf(GameUI::objPopupOverlay, "btnNo");
    clickControl(selectableOf(refusal ? refusal : childOf(GameUI::objPopupOverlay, "btnOK")));
}

bool leaveOnEscape() {
    if (!escapeRequested()) return false;
    // While this count is above zero, the select screen's popups and cursors take no confirmation.
    // It is set whether or not the click succeeds.
    GameUI::blockButtonCount = 30;
    return clickControl(controlNamed("btnBack"));
}

// With a popup open, the press closes that and the result is false, since the screen itself stays.
// A caller that goes on after false will therefore still run the rest of its step.
bool leaveOnBack() {
    if (!pressedBack()) return false;
    if (!GameUI::objPopupOverlay) return clickControl(controlNamed("btnBack"));
    dismissPopup();
    return false;
}

// "charsally" is looked up as "charpanel/sally". A name without the prefix has no portrait.
Object* portraitOf(std::string_view fighter) {
    constexpr std::string_view kPrefix = "char";
    if (!fighter.starts_with(kPrefix)) return nullptr;
    return childOf(GameUI::objUI, "charpanel/" + std::string(fighter.substr(kPrefix.size())));
}

void countGangStars() {
    GameUI::equippedStarCount = 0;
    for (const std::string& member : GameSave::instance().equipListChar)
        GameUI::equippedStarCount += Item(member).starCount;
}

// The reference points into the roster itself, so it must not be kept across a change to the
// roster. The fighter added to an empty roster is not saved here.
const std::string& gangLeader() {
    std::vector<std::string>& roster = GameSave::instance().equipListChar;
    if (roster.empty()) roster.push_back(kFirstFighter);
    return roster.front();
}

bool isFirstPlay() {
    return GameSave::instance().unlockedStageID[GameUI::saveRecordID] <= 1 && !GameUI::isLocalCoop();
}

bool fightsAlone() {
    return GameUI::isMulti || GameSave::instance().unlockedStageID[0] <= 5;
}

void clickAndPost(const char* command) {
    playClick();
    GameUI::msgBoxStatus = command;
}
