/*
 * Keeps the mouse, the wheel and the fingers as SDL's events leave them, and turns them into what
 * each viewer sees. takePointerEvent() changes the present state; showPointers() compares it with
 * what the viewer was last shown and builds its list of touches. Frames and steps look at
 * different times, so a finger is kept until both have been shown its end.
 */
#include <algorithm>
#include <optional>

#include "platform/graphics.h"
#include "platform/input/devices.h"
#include "platform/input/events.h"

namespace engine {
namespace {

struct Finger {
    SDL_FingerID source = 0;
    int id = 0;
    // The start is kept apart because a finger may have moved on before a viewer first sees it,
    // and Began reports where it came down.
    Vec2 start, position;
    /// Ended or Canceled, once it has left the screen.
    std::optional<TouchPhase> ending{};
    /// What each viewer was last shown.
    std::array<std::optional<Touch>, input::kViewers> shown{};

    // An empty `ending` equals no phase, so a finger still down is over for nobody.
    bool isOverFor(input::Viewer viewer) const { return shown[viewer] && shown[viewer]->phase == ending; }
};

Vec2 mouse;
input::Switch mouseButton;
float wheel = 0;
std::vector<Finger> fingers;
std::array<std::vector<Touch>, input::kViewers> shownTouches;

Vec2 fromTopLeft(float x, float y) {
    return {x, screenHeight() - y};
}

// With 0 and 2 taken it gives 1. A finger that has ended keeps its number until it is erased.
int freeFingerId() {
    int id = 0;
    while (std::ranges::count(fingers, id, &Finger::id) > 0) ++id;
    return id;
}

void takeFinger(const SDL_TouchFingerEvent& event) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    const Vec2 position = fromTopLeft(event.x * screenWidth(), event.y * screenHeight());
    // An ended finger may still be waiting for a viewer when SDL uses its number again, so it must
    // not match.
    const auto known = std::ranges::find_if(
        fingers, [&](const Finger& finger) { return finger.source == event.fingerId && !finger.ending; });
    if (known != fingers.end()) {
        known->position = position;
        if (event.type == SDL_FINGERUP) known->ending = TouchPhase::Ended;
    } else if (event.type == SDL_FINGERDOWN) {
        // Only a finger coming down starts an entry; motion of one canceled when the focus was
        // lost is ignored.
        fingers.push_back({event.fingerId, freeFingerId(), position, position});
    }
}

void releaseEverything() {
    mouseButton.set(false);
    for (Finger& finger : fingers) finger.ending = finger.ending.value_or(TouchPhase::Canceled);
}

Touch nextTouch(const Finger& finger, const std::optional<Touch>& last) {
    // A tap that began and ended between two looks is still shown as Began now, and as Ended at
    // the next look.
    if (!last) return {finger.id, TouchPhase::Began, finger.start};
    // Measured against what this viewer last saw, so a finger can be Moved for a step and
    // Stationary for a frame.
    const TouchPhase motion = last->position == finger.position ? TouchPhase::Stationary : TouchPhase::Moved;
    return {finger.id, finger.ending.value_or(motion), finger.position};
}

}  // namespace

void input::takePointerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches; without this test a finger would move
            // the mouse as well.
            if (event.motion.which != SDL_TOUCH_MOUSEID) mouse = fromTopLeft(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouse = fromTopLeft(event.button.x, event.button.y);
            mouseButton.set(event.type == SDL_MOUSEBUTTONDOWN);
            break;
        // Several turns within one frame add up until clearWheel().
        case SDL_MOUSEWHEEL: wheel += event.wheel.y; break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: takeFinger(event.tfinger); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseEverything();
            break;
        default: break;
    }
}

void input::showPointers(Viewer viewer) {
    mouseButton.show(viewer);
    shownTouches[viewer].clear();
    for (Finger& finger : fingers) {
        // Already seen to its end here, and only waiting for the other viewer.
        if (finger.isOverFor(viewer)) continue;
        finger.shown[viewer] = nextTouch(finger, finger.shown[viewer]);
        shownTouches[viewer].push_back(*finger.shown[viewer]);
    }
    std::erase_if(fingers, [](const Finger& finger) { return finger.isOverFor(kFrames) && finger.isOverFor(kSteps); });
}

void input::clearWheel() {
    wheel = 0;
}

float wheelTurn() {
    return wheel;
}

Vec2 mousePosition() {
    return mouse;
}

bool mouseHeld() {
    return mouseButton.held();
}

bool mouseWentDown() {
    return mouseButton.wentDown();
}

bool mouseWentUp() {
    return mouseButton.wentUp();
}

const std::vector<Touch>& touches() {
    static const std::vector<Touch> none;
    return input::isHidden() ? none : shownTouches[input::currentViewer()];
}

}  // namespace engine
