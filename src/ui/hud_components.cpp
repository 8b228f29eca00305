/*
 * Adapts the fight buttons to the screen, the input device and the fighters standing behind them.
 * The opacity of a button group is eased each frame towards a target, which depends on whether a
 * living fighter's screen box meets a visible button's box. Other components here turn controller
 * presses into clicks on a parent button, or set a group's opacity from the current input.
 */
#include "ui/hud_components.h"

#include <algorithm>
#include <vector>

#include "director/game_ui.h"
#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/ui.h"
#include "stages/map_manager.h"
#include "ui/widgets.h"
#include "world/game_obj.h"

namespace {

/// A fighter is about this tall and this wide, in world units.
constexpr float kFighterHeight = 2.4f, kFighterHalfWidth = 0.6f;
/// The share of the way to the new opacity covered in a frame.
constexpr float kFadePace = 0.2f;

/// The box around a fighter on the screen, from the top-left corner like the canvases.
engine::Rect onScreen(const GameObj& fighter, const engine::Camera& camera) {
    // Both points come with y measured from the bottom of the screen, so the returned box flips y
    // by taking the head's y from the screen height.
    const Vec3 feet = camera.worldToScreen(fighter.object().position());
    const Vec3 head = camera.worldToScreen(fighter.object().position() + Vec3{0, kFighterHeight, 0});
    // Feet at or behind the camera plane give an empty box, which overlaps() rejects by its zero
    // width.
    if (feet.z <= 0) return {};
    const float height = std::max(head.y - feet.y, 1.0f);
    // The width follows the projected height, so it shrinks with distance: 200 pixels tall gives a
    // half width of 200 * 0.6 / 2.4 = 50.
    const float halfWidth = height * kFighterHalfWidth / kFighterHeight;
    return {feet.x - halfWidth, static_cast<float>(engine::screenHeight()) - head.y, 2 * halfWidth, height};
}

// Boxes that only share an edge do not overlap, since the comparisons are strict.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.width > 0 && b.width > 0 && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool hidesAFighter(const Object& buttons) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    std::vector<engine::Rect> covered;
    for (const engine::Selectable* button : buttons.getAllInChildren<engine::Selectable>())
        if (button->object().activeInHierarchy()) covered.push_back(engine::screenRect(button->object()));
    for (const GameObj& obj : MapManager::objectMap) {
        // Defeated fighters and objects that are not characters never fade the buttons.
        if (!obj.isChar || obj.hp <= 0) continue;
        const engine::Rect fighter = onScreen(obj, *camera);
        if (std::ranges::any_of(covered, [&](const engine::Rect& button) { return overlaps(button, fighter); }))
            return true;
    }
    return false;
}

}  // namespace

bool isScreenNearlySquare() {
    // The casts keep the fraction: 1024 by 768 gives 1.33 and counts as nearly square, while 1920
    // by 1080 gives 1.78 and does not.
    return static_cast<float>(engine::screenWidth()) / static_cast<float>(engine::screenHeight()) < 1.4f;
}

void GameButtons::onStart() {
    if (isScreenNearlySquare()) object().setLocalPosition({-80, -50, 0});
}

void SeeThroughOverFighters::onFrame() {
    auto* group = object().get<engine::CanvasGroup>();
    if (!group) return;
    const float wanted = hidesAFighter(object()) ? faded : 1.0f;
    // Each frame covers a fifth of what is left, so from 1 towards 0.35 the opacity goes 0.87,
    // then 0.766, without a jump when the target changes.
    group->alpha += (wanted - group->alpha) * kFadePace;
}

void joyConClick::onFrame() {
    const auto pressed = [](bool enabled, const char* action) {
        return enabled && GameUI::getButtonDownAny(action, 0);
    };
    // The checks are joined into one condition, so several enabled buttons pressed in the same
    // frame still give a single click.
    if (pressed(ClickA, "BtnA") || pressed(ClickB, "BtnB") || pressed(ClickX, "BtnX") || pressed(ClickY, "BtnY"))
        clickControl(selectableOf(object().parent()));
}

void ShowByInput::onFrame() {
    // A negative onPad ignores the last device used; with onTouch false and onPad 1, the group
    // shows only off touch devices while a pad is in use.
    const bool isShown = engine::isTouchDevice() == onTouch && (onPad < 0 || engine::isPadInUse() == (onPad == 1));
    if (auto* group = object().get<engine::CanvasGroup>()) group->alpha = isShown ? 1 : 0;
}
