#include "director/curtains.h"

#include "director/game_ui.h"
#include "director/state_blocks.h"
#include "platform/animation.h"
#include "platform/clock.h"
#include "platform/ui.h"

namespace {

constexpr float kFadePerSecond = 0.8f;

/// Null while the bars are switched off.
Animation* letterboxAnimation() {
    const Object* bars = GameUI::gameUI ? GameUI::gameUI->uiLetterBox.get() : nullptr;
    return bars && bars->activeInHierarchy() ? bars->get<Animation>() : nullptr;
}

float fadeDistance() {
    return std::fabs(GameUI::targetOpacityWhite - GameUI::opacityWhite);
}

}  // namespace

void showLetterbox() {
    if (GameUI::gameUI) GameUI::setActive(GameUI::gameUI->uiLetterBox, true);
    if (Animation* bars = letterboxAnimation()) bars->play("fadeinLetterbox");
}

void hideLetterbox() {
    if (Animation* bars = letterboxAnimation()) bars->play("fadeoutLetterbox");
}

bool isLetterboxMoving() {
    const Animation* bars = letterboxAnimation();
    return bars && bars->isPlaying();
}

bool hasFadeSettled() {
    return fadeDistance() <= 0.05f;
}

void GameUI::onFrame() {
    prepareStageAhead();
    const float step = engine::frameTime() * kFadePerSecond;
    const bool isFading = fadeDistance() >= step;
    setActive(uiMaskWhite, isFading);
    if (isFading) opacityWhite += opacityWhite < targetOpacityWhite ? step : -step;
    if (!imgsMaskWhite) return;
    imgsMaskWhite->color = engine::kBlack.withAlpha(std::fmin(opacityWhite, 1.0f));
    imgsMaskWhite->setEnabled(opacityWhite >= step);
}
