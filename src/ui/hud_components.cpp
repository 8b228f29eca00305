#include "ui/hud_components.h"

#include "director/game_ui.h"
#include "platform/device.h"
#include "platform/graphics.h"
#include "ui/widgets.h"

bool isScreenNearlySquare() {
    return static_cast<float>(engine::screenWidth()) / static_cast<float>(engine::screenHeight()) < 1.4f;
}

void GameButtons::onStart() {
    if (isScreenNearlySquare()) object().setLocalPosition({-80, -50, 0});
}

void joyConClick::onFrame() {
    const auto pressed = [](bool enabled, const char* action) {
        return enabled && GameUI::getButtonDownAny(action, 0);
    };
    if (pressed(ClickA, "BtnA") || pressed(ClickB, "BtnB") || pressed(ClickX, "BtnX") || pressed(ClickY, "BtnY"))
        clickControl(selectableOf(object().parent()));
}

void ShowByInput::onFrame() {
    if (auto* group = object().get<engine::CanvasGroup>()) group->alpha = engine::isTouchDevice() == onTouch ? 1 : 0;
}
