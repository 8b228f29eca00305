/*
 * Builds the canvas shown during a stage and keeps its buttons, gauges and boss bar current.
 * buildHud has to come first: it clones the canvas into GameUI::objUI and stores the chosen
 * layout's buttons in UICanvases::btnList, from which updateHudGauges works. The gauges follow
 * Player::player and GameUI::myItem, while the boss bar follows the boss health that GameUI
 * reports.
 */
#include "director/hud.h"

#include <algorithm>

#include "director/game_ui.h"
#include "platform/localisation.h"
#include "stages/camera_bound.h"
#include "ui/ui_canvases.h"
#include "ui/widgets.h"
#include "world/player.h"

using engine::translate;
using std::to_string;

namespace {

constexpr int kLayouts = 3;
/// Without a touch screen the buttons are only reminders of the keys.
constexpr float kHintScale = 0.54f;

// The paths start at the layout object, so the same table serves all the layouts.
constexpr std::pair<UICanvases::HudSlot, const char*> kButtonPaths[] = {
    {UICanvases::kButtonA, "btnGameA"},
    {UICanvases::kButtonB, "btnGameB"},
    {UICanvases::kButtonX, "btnGameX"},
    {UICanvases::kButtonY, "btnGameY"},
    {UICanvases::kChargeX, "btnGameX/chargex"},
    {UICanvases::kChargeY, "btnGameY/chargey"},
    {UICanvases::kSuperButton, "btnGameY/btnchargesuper"},
};

UICanvases* hud() {
    return GameUI::objUI ? GameUI::objUI->get<UICanvases>() : nullptr;
}

// Stage 1 shows its checkpoint, cut to a whole number, in place of the stage number. The lowest
// number shown is 1, so checkpoint 0 reads as 1/41 between the translated words.
std::string stageLabel() {
    const int number = GameUI::stageID == 1 ? static_cast<int>(CameraBound::checkPointID) : GameUI::stageID;
    return translate("STAGE_PRE") + " " + to_string(std::max(number, 1)) + translate("STAGE_POST") + "/" +
           to_string(GameUI::MAX_STAGE_ID);
}

void sizeButtons(const UICanvases& canvas) {
    const Object* button = canvas.btnList[UICanvases::kButtonA];
    // The scale goes on the parent of button A, so the buttons beside it change size together.
    // With btnScale 1 it is 1 on a touch screen and 0.54 elsewhere.
    if (button) button->parent()->setLocalScale(kOne * GameUI::btnScale * (GameUI::isTouchControl ? 1 : kHintScale));
}

// Switches on the layout numbered btnLayoutID and the others off, and points btnList at its
// buttons. sizeButtons runs last because it finds the layout through btnList. An ID outside 0 to 2
// leaves every layout off and btnList as it was.
void chooseButtonLayout(UICanvases& canvas) {
    for (int id = 0; id < kLayouts; ++id) {
        Object* layout = canvas.object().find("gamebuttons/l" + to_string(id));
        GameUI::setActive(layout, id == GameUI::btnLayoutID);
        if (!layout || id != GameUI::btnLayoutID) continue;
        for (const auto& [slot, path] : kButtonPaths) canvas.btnList[slot] = layout->find(path);
    }
    sizeButtons(canvas);
}

void fillGauge(const Object* gauge, float amount) {
    if (auto* image = gauge ? gauge->get<engine::Image>() : nullptr) image->fillAmount = amount;
}

std::string bossBarTitle() {
    if (GameUI::mapID == GameUI::kCampaignMap) return GameUI::bossName;
    if (GameUI::isRumble)
        return translate("BATTLE ROYAL") + " " + to_string(GameUI::waveID) + "/" + to_string(GameUI::maxWaveID);
    return GameUI::currentMission ? GameUI::currentMission->name : "";
}

}  // namespace

void buildHud() {
    GameUI::objUI = engine::clone(GameUI::gameUI->objGameUI, {});
    showChild(GameUI::objUI, "uimulti", GameUI::isMulti);
    setText(GameUI::objUI, "uimulti/txtStage", stageLabel());
    if (UICanvases* canvas = hud()) chooseButtonLayout(*canvas);
    // A button that was held when the last HUD went never reports its release.
    UICanvases::isPressA = UICanvases::isPressB = UICanvases::isPressX = UICanvases::isPressY = false;
}

void updateHudGauges() {
    const Player* fighter = Player::player;
    const UICanvases* canvas = hud();
    if (!GameUI::myItem || !fighter || !canvas) return;
    // Repeated on each update, so a change of btnScale or of touch control shows without
    // rebuilding the canvas.
    sizeButtons(*canvas);
    const Item& moves = *GameUI::myItem;
    const auto& buttons = canvas->btnList;
    fillGauge(buttons[UICanvases::kChargeX], fighter->chargeRatioX);
    fillGauge(buttons[UICanvases::kChargeY], fighter->chargeRatioY);
    // Y serves both a super and a gesture, but its charge gauge belongs to the super alone, and
    // the super button appears only once chargeRatioY reaches 1.
    GameUI::setActive(buttons[UICanvases::kButtonY], moves.hasSuper || moves.hasGesture);
    GameUI::setActive(buttons[UICanvases::kChargeY], moves.hasSuper);
    GameUI::setActive(buttons[UICanvases::kSuperButton], moves.hasSuper && fighter->chargeRatioY >= 1);
}

void showBossBar() {
    showChild(GameUI::objUI, "uibossbar", true);
    setText(GameUI::objUI, "uibossbar/txtname", bossBarTitle());
    // The fill is a share of the maximum: 300 of 400 health gives 0.75.
    setFill(GameUI::objUI, "uibossbar/uibossbar2", GameUI::getBossHP() / GameUI::getBossMaxHP());
}

void hideBossBar() {
    showChild(GameUI::objUI, "uibossbar", false);
}
