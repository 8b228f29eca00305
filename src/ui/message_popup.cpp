/*
 * Sets a popup's message and runs its fades, where the sign of the fade time chooses the
 * direction.
 */
#include "ui/message_popup.h"

#include <algorithm>

#include "director/game_ui.h"
#include "platform/clock.h"
#include "platform/routine.h"
#include "ui/widgets.h"

void uimessage::setMessage(const std::string& message) {
    text = message;
    setText(&object(), "message", text);
}

void uipromoteIAP::onStart() {
    object().getOrAdd<engine::CanvasGroup>().alpha = 0;
    FadeIn();
}

void uipromoteIAP::FadeIn(float newFadeTime) {
    // Stopping the running fade leaves one routine in charge of the opacity; the new one carries
    // on from the current value.
    stopAllRoutines();
    startRoutine(FadeSequence(newFadeTime));
}

Routine uipromoteIAP::FadeSequence(float fadingOutTime) {
    // The sign bit also tells -0 from 0, so FadeOut(0) still closes the popup.
    const bool fadingOut = std::signbit(fadingOutTime);
    const Ref<engine::CanvasGroup> group = &object().getOrAdd<engine::CanvasGroup>();
    while (group && (fadingOut ? group->alpha > 0 : group->alpha < 1)) {
        // At -0.5 seconds, a 0.1 second frame changes the opacity by -0.2; a zero time finishes in
        // one step.
        const float change = fadingOutTime != 0 ? engine::frameTime() / fadingOutTime : fadingOut ? -1 : 1;
        group->alpha = std::clamp(group->alpha + change, 0.0f, 1.0f);
        co_await engine::nextFrame();
    }
    if (!fadingOut) co_return;
    GameUI::removeOverlay();
    engine::destroy(&object());
    if (GameUI::state == GameUI::ST_SELECT) GameUI::setState(GameUI::ST_SELECT);
}
