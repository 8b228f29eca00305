/*
 * Copies values from the save record and the settings onto menu widgets. The coin and draft price
 * labels look up their text once at the start and rewrite it each frame, while updateCoinUI()
 * refreshes the main screen's figures only when called.
 */
#include "ui/menu_components.h"

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/localisation.h"
#include "platform/settings.h"
#include "saves/game_save.h"
#include "ui/widgets.h"

void GameUI::updateCoinUI() {
    const GameSave& record = GameSave::instance();
    setText(objUI, "txtGangLv",
            engine::translate("Gang") + " " + engine::translate("Lv.") + std::to_string(record.myLevel));
    // The cast keeps the fraction, so 50 of 200 XP fills 0.25 of the bar; a limit of 0 is raised
    // to 1 to avoid dividing by zero.
    setFill(objUI, "imagelevelbar2", record.myXP / static_cast<float>(std::max(getMaxXP(record.myLevel), 1)));
    setText(objUI, "txtMoney", paddedCoins(record.myCoin));
    setText(objUI, "txtContinue", std::to_string(record.myContinue));
}

void setCoins::onStart() {
    text = object().get<engine::Text>();
}

void setCoins::onFrame() {
    if (text) text->text = std::to_string(GameSave::instance().myCoin);
}

void setDraftCost::onStart() {
    draftCost = object().get<engine::Text>();
}

void setDraftCost::onFrame() {
    if (draftCost) draftCost->text = std::to_string(GameUI::getDraftCost());
}

void uiOptions::onStart() {
    if (Common::GetBuildTarget() == Common::BuildTarget::INVALID) showChild(&object(), "btnRecord", false);
}

void LinkButton::onCreate() {
    if (engine::settingText(setting).empty()) object().setActive(false);
}

void MenuMusic::onStart() {
    Common::PlayMusic(tune);
}
