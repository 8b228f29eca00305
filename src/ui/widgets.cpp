/*
 * Gives the menus short, null-tolerant operations on a canvas: find a child by path, then change
 * its text, picture or visibility. A missing root, child or component ends the call without
 * effect, so layouts may leave parts out. The rest clicks controls, clones or discards objects,
 * reads the confirm and escape input and formats coins.
 */
#include "ui/widgets.h"

#include "director/game_ui.h"
#include "platform/assets.h"
#include "platform/graphics.h"
#include "platform/input.h"

Object* childOf(const Object* root, std::string_view path) {
    return root ? root->find(path) : nullptr;
}

void setText(const Object* root, std::string_view path, std::string text) {
    // A child that exists but carries no Text is skipped too.
    if (auto* label = root ? root->find<engine::Text>(path) : nullptr) label->text = std::move(text);
}

void setSprite(const Object* root, std::string_view path, std::string_view sprite) {
    if (auto* image = root ? root->find<engine::Image>(path) : nullptr) image->sprite = engine::findSprite(sprite);
}

void setTint(const Object* root, std::string_view path, Color color) {
    if (auto* image = root ? root->find<engine::Image>(path) : nullptr) image->color = color;
}

void setFill(const Object* root, std::string_view path, float amount) {
    if (auto* image = root ? root->find<engine::Image>(path) : nullptr) image->fillAmount = amount;
}

void showChild(const Object* root, std::string_view path, bool shown) {
    if (Object* child = childOf(root, path)) child->setActive(shown);
}

engine::Selectable* selectableOf(const Object* object) {
    return object ? object->get<engine::Selectable>() : nullptr;
}

engine::Selectable* neighbourOf(const engine::Selectable* control, engine::Direction direction) {
    return control ? control->neighbour(direction) : nullptr;
}

bool clickControl(engine::Selectable* control) {
    // Other kinds of control, and null, give no button here, so the caller learns that nothing was
    // clicked.
    auto* button = control ? control->as<engine::Button>() : nullptr;
    if (button) button->click();
    return button != nullptr;
}

bool clickNamed(std::string_view name) {
    // A missing object passes through as null and ends up as false.
    return clickControl(selectableOf(engine::findObject(name)));
}

void discard(Ref<Object>& object) {
    engine::destroy(object.get());
    // Destruction waits for the end of the phase, so the reference is cleared here for later
    // checks in the same phase.
    object = nullptr;
}

Object* cloneNamed(std::string_view name, Vec3 position, Quat rotation) {
    return engine::clone(engine::findTemplate(name), position, rotation);
}

bool pressedConfirm(int controller) {
    return GameUI::getButtonDownAny("BtnA", controller) || GameUI::getButtonDownAny("SELECT", controller);
}

bool escapeRequested() {
    // While a popup is open, Escape must not also act on the screen beneath it.
    return engine::keyWentDown(engine::Key::Escape) && GameUI::blockButtonCount < 1 && !GameUI::objPopupOverlay;
}

std::string paddedCoins(int coins) {
    // 7 gets three zeros and becomes "0007"; 12345 gets none and keeps its five digits. Expects 0
    // or more, as zeros would land before a minus sign.
    const int zeros = coins < 10 ? 3 : coins < 100 ? 2 : coins < 1000 ? 1 : 0;
    return std::string(zeros, '0') + std::to_string(coins);
}
