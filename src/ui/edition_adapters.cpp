/*
 * Small menu components that show, hide or dim their objects to suit the edition, along with a
 * stored setting and a developer's check.
 */
#include "ui/edition_adapters.h"

#include "director/game_ui.h"
#include "online/servers.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "saves/vaultkeep.h"

void ShowInPlatform::onStart() {
    if (!isChina) object().setActive(false);
}

void HideInPlatform::onFrame() {
    // Tested each frame, so an object that is switched on again is soon hidden again.
    if (!isChinaHidden) return;
    engine::log(object().name + " isChinaHidden");
    object().setActive(false);
}

void StartupSettings::onStart() {
    engine::log("Start StartupSettings");
    ADSRATIO_OSTRAND = Vaultkeep::GetInt("SS_ADSRATIO_OSTRAND", ADSRATIO_OSTRAND);
}

void SwitchControllerGrip::onFrame() {
    if (openframe > 0) --openframe;
    for (int slot = 0; slot < engine::kControllerSlots && openframe == 0; ++slot) {
        if (!engine::actionHeld(slot, "SL") || !engine::actionHeld(slot, "SR")) continue;
        // This also ends the loop, so at most one controller slot gets through in a frame.
        openframe = 1;
        GameUI::showLoading();
        callControllerApplet();
    }
}

void SwitchControllerGrip::callControllerApplet() {
    engine::log("callControllerApplet");
    // Takes down the loading display that onFrame has just put up.
    GameUI::hideLoading();
}

void SwitchParentalControled::onStart() {
    // Judged once, at the start; a connection that comes or goes later does not change the button.
    if (auto* button = object().get<engine::Selectable>())
        button->interactable = CheckFreeCommunicationPermission() && isInternetReachable();
}

void Test::onStart() {
    if (const Object* copy = engine::clone(objSpawn))
        engine::log("list=" + std::to_string(copy->getAllInChildren<MeshRenderer>().size()));
}
