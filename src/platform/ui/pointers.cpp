/*
 * Turns the mouse and the fingers into presses, clicks and scrolling. A press remembers what it
 * first hit, and the drag and release that follow go to that control or view, wherever the pointer
 * is by then. dispatchUiEvents runs the steps in order: typed text reaches the edited field before
 * a press elsewhere can finish it, and lost fingers are released before the current touches are
 * followed.
 */
#include <algorithm>
#include <map>
#include <utility>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/input/events.h"
#include "platform/system/backends.h"
#include "platform/ui/layout.h"

namespace engine {
namespace {

// The mouse shares `presses` with the finger ids, so no finger may have this key.
constexpr int kMouse = -1;
/// In canvas units.
constexpr float kDragThreshold = 12, kWheelNotch = 60;

struct Hit {
    Ref<Selectable> control;
    Ref<ScrollView> view;
};

/// A finger on the screen, or the mouse with its button down.
struct Press {
    Hit hit;
    Vec2 start, last;
    bool dragging = false;
};

std::map<int, Press> presses;
Ref<Selectable> hovered;

Vec2 fromBottomLeft(Vec2 position) {
    // Pointer positions have y up from the bottom, while placements have it down from the top.
    return {position.x, screenHeight() - position.y};
}

Hit hitAt(Vec2 point) {
    std::vector<ui::Placement> frontFirst = ui::layOutCanvases();
    std::ranges::reverse(frontFirst);
    for (const ui::Placement& placement : frontFirst) {
        const Object& object = *placement.object;
        Selectable* control = object.get<Selectable>();
        // An unusable control does not stop the pointer by itself, but a blocking image on the
        // same object still does, and then the hit has no control.
        if (control && !control->isUsable()) control = nullptr;
        const Image* image = object.get<Image>();
        const bool stops = control || object.get<ScrollView>() || (image && image->enabled() && image->blocks);
        if (stops && placement.covers(point)) return {control, object.getInParents<ScrollView>()};
    }
    return {};
}

void scrollBy(ScrollView* view, float units) {
    const float overflow = view ? view->overflow() : 0;
    // Turns units into a share of the overflow: 60 units of 300 move the position by 0.2. Without
    // overflow nothing scrolls and nothing is divided by zero.
    if (overflow > 0) view->verticalPosition = std::clamp(view->verticalPosition + units / overflow, 0.0f, 1.0f);
}

void release(int pointer, Vec2 point, bool mayClick) {
    // Taken out before the handlers run, so they already see the pointer as released.
    const auto node = presses.extract(pointer);
    if (!node) return;
    const Press& press = node.mapped();
    const Ref<Selectable> control = press.hit.control;
    if (control) control->onPointerUp();
    // The control is tested again because onPointerUp may have destroyed it. A click also needs
    // the pointer to be still over the same control and not to have scrolled.
    if (control && mayClick && !press.dragging && selectableAt(point) == control) control->onPointerClick();
}

void press(int pointer, Vec2 point) {
    // Ends a press that this pointer still has, so that its control gets onPointerUp before the
    // entry is replaced.
    release(pointer, point, true);
    const Hit hit = hitAt(point);
    if (InputField* field = ui::editedField(); field && field != hit.control) field->finish();
    presses[pointer] = {hit, point, point};
    if (!hit.control) return;
    if (hit.control->navigable) hit.control->select();
    hit.control->onPointerDown();
}

void drag(int pointer, Vec2 point) {
    const auto found = presses.find(pointer);
    if (found == presses.end() || !found->second.hit.view) return;
    Press& press = found->second;
    // Only vertical movement counts, and once begun a drag lasts until the release, even if the
    // finger returns.
    press.dragging |= std::fabs(point.y - press.start.y) > kDragThreshold * Canvas::scale();
    if (!press.dragging) return;
    // `last` stays at the start until the drag begins, so the first step makes up for the distance
    // to the threshold.
    scrollBy(press.hit.view, (point.y - press.last.y) / Canvas::scale());
    press.last = point;
}

void followMouse() {
    static Vec2 last;
    const Vec2 point = fromBottomLeft(mousePosition());
    // Hover changes only when the mouse moves, so a control that slides under a resting mouse is
    // not hovered.
    if (std::exchange(last, mousePosition()) != mousePosition()) hovered = selectableAt(point);
    if (wheelTurn() != 0) scrollBy(hitAt(point).view, wheelTurn() * kWheelNotch);
    if (mouseWentDown())
        press(kMouse, point);
    else if (mouseHeld())
        drag(kMouse, point);
    else
        release(kMouse, point, true);
}

void follow(const Touch& touch) {
    const Vec2 point = fromBottomLeft(touch.position);
    switch (touch.phase) {
        case TouchPhase::Began: press(touch.fingerId, point); break;
        case TouchPhase::Moved: drag(touch.fingerId, point); break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended: release(touch.fingerId, point, true); break;
        case TouchPhase::Canceled: release(touch.fingerId, point, false); break;
    }
}

/// A finger may have left while the input was hidden.
void releaseLostFingers() {
    const auto isLost = [](const auto& entry) {
        return entry.first != kMouse && std::ranges::count(touches(), entry.first, &Touch::fingerId) == 0;
    };
    // Searches from the start after each release, since that removes the entry and its handlers
    // may change the map.
    for (auto lost = presses.end(); (lost = std::ranges::find_if(presses, isLost)) != presses.end();)
        release(lost->first, {}, false);
}

}  // namespace

void dispatchUiEvents() {
    ui::updateTextEntry();
    followMouse();
    releaseLostFingers();
    for (const Touch& touch : touches()) follow(touch);
    forEachLive<Text>([](Text& text) { text.followLanguage(); });
}

Selectable* selectableAt(Vec2 point) {
    return hitAt(point).control;
}

bool ui::isPressed(const Selectable& control) {
    return std::ranges::any_of(presses, [&](const auto& entry) {
        const Press& press = entry.second;
        // A press that has turned into scrolling no longer looks pressed.
        return press.hit.control.get() == &control && !press.dragging;
    });
}

bool ui::isHovered(const Selectable& control) {
    return hovered.get() == &control;
}

}  // namespace engine
