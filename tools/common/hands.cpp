/*
 * Plays a player's hands: feeds virtual keys, pad buttons, mouse and touch to the engine and runs
 * the frames in which the game responds. Clicks and touches first resolve a path to a screen
 * point, and return false without any input if the target cannot be hit there. Presses share one
 * press-and-release routine, so each call leaves the game several frames further on.
 */
#include "tools/common/hands.h"

#include <optional>

#include "director/game_ui.h"
#include "tools/common/game_run.h"
#include "ui/widgets.h"

namespace virtual_input = engine::virtual_input;

namespace {

template <class Press, class Release>
void tap(Press press, Release release) {
    press();
    runFrames(3);
    release();
    runFrames(3);
    // Gives up after 60 frames without telling the caller, so buttons may still be blocked on
    // return.
    runUntil([] { return GameUI::blockButtonCount <= 0; }, 60);
}

const Object* onScreen(std::string_view path) {
    const Object* child = childOf(GameUI::objUI, path);
    return child && child->activeInHierarchy() ? child : engine::findObject(path);
}

// The target's centre counts only if the selectable hit there is the target itself, so one covered
// by another gives nothing.
std::optional<Vec2> reach(std::string_view path) {
    const Object* target = onScreen(path);
    if (!target) return std::nullopt;
    const Vec2 point = engine::screenRect(*target).center();
    const engine::Selectable* hit = engine::selectableAt(point);
    return hit && &hit->object() == target ? std::optional(point) : std::nullopt;
}

}  // namespace

void tapKey(engine::Key key) {
    tap([&] { virtual_input::setKey(key, true); }, [&] { virtual_input::setKey(key, false); });
}

void tapButton(int device, virtual_input::PadButton button) {
    tap([&] { virtual_input::setButton(device, button, true); },
        [&] { virtual_input::setButton(device, button, false); });
}

bool clickOn(std::string_view path) {
    const std::optional<Vec2> point = reach(path);
    if (!point) return false;
    virtual_input::moveMouse(*point);
    tap([] { virtual_input::setMouseButton(true); }, [] { virtual_input::setMouseButton(false); });
    return true;
}

bool touchOn(std::string_view path) {
    const std::optional<Vec2> point = reach(path);
    if (point) tap([&] { virtual_input::fingerDown(0, *point); }, [&] { virtual_input::fingerUp(0, *point); });
    return point.has_value();
}

bool typeInto(std::string_view path, const std::string& text) {
    const auto* field = clickOn(path) ? onScreen(path)->get<engine::InputField>() : nullptr;
    if (!field) return false;
    // The length is read once, before deleting; at six frames or more per key, ten characters take
    // at least 60.
    for (std::size_t left = field->text.size(); left > 0; --left) tapKey(engine::Key::Backspace);
    virtual_input::typeText(text);
    runFrames();
    tapKey(engine::Key::Return);
    return true;
}

void waitForScreen() {
    runFrames(80);
}
