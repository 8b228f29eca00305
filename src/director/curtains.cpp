#include "director/curtains.h"

#include "director/game_ui.h"
#include "director/state_blocks.h"
#include "platform/animation.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/ui.h"

namespace {

constexpr float kFadePerSecond = 0.8f;
/// However much of the scene is left to make, the black lifts after this many frames.
constexpr int kLongestHold = 30;

int heldFrames = 0;

/// Null while the bars are switched off.
Animation* letterboxAnimation() {
    const Object* bars = GameUI::gameUI ? GameUI::gameUI->uiLetterBox.get() : nullptr;
    return bars && bars->activeInHierarchy() ? bars->get<Animation>() : nullptr;
}

bool isBlack() {
    return GameUI::opacityWhite >= 1;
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

void fadeInWhenMade() {
    // Half a frame's fade beyond two frames of black, whatever the scene: a screen that opens a step after the black
    // went up is made behind it too.
    GameUI::opacityWhite = 1 + 2.5f * engine::kStepSeconds * kFadePerSecond;
    GameUI::targetOpacityWhite = 0;
}

bool hasFadeSettled() {
    return fadeDistance() <= 0.05f;
}

void GameUI::onFrame() {
    prepareStageAhead();
    prepareScreensAhead();
    prepareStoryAhead();
    const float step = engine::frameTime() * kFadePerSecond;
    const bool isFading = fadeDistance() >= step;
    setActive(uiMaskWhite, isFading);
    // A new scene is made behind the black, which waits for it rather than show a frame that makes the rest.
    const bool isHeld = isFading && isBlack() && engine::isSceneUnmade() && heldFrames < kLongestHold;
    heldFrames = isHeld ? heldFrames + 1 : 0;
    if (isFading && !isHeld) opacityWhite += opacityWhite < targetOpacityWhite ? step : -step;
    engine::setSceneCovered(isFading && isBlack());
    if (!imgsMaskWhite) return;
    imgsMaskWhite->color = engine::kBlack.withAlpha(std::fmin(opacityWhite, 1.0f));
    imgsMaskWhite->setEnabled(opacityWhite >= step);
}
