/*
 * Reads the input devices into the stick arrays of `GameUI`. `readSticks` puts knobs back at rest,
 * lets keys and then controllers move them, reads touches only when no controller is pushed, and
 * measures angle and distance last, so these reflect whichever source wrote last. Touch positions
 * count y from the bottom of the screen, while origins and knobs count it from the top, hence the
 * subtractions from `screenH()`. `touchID` ties a finger to its stick from the touch's beginning
 * to its end.
 */
#include "director/virtual_sticks.h"

#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/graphics.h"
#include "platform/gui.h"
#include "platform/input.h"

using engine::Key;
using engine::Touch;

namespace {

/// Entries of `GameUI::touchID`; the two sticks are also controller slots.
enum TouchArea { kLeftStick, kRightStick, kButtonArea };

// Free entries are recognised by being negative, so a real finger's number must be 0 or more.
constexpr int kNoFinger = -1;
/// How far a key or an axis pushes the knob, in pixels.
constexpr float kKeyDeflection = 50;
constexpr float kAxisThreshold = 0.5f;
/// The knob moves this many times as far as the finger.
constexpr float kTouchGain = 5;

float screenW() { return static_cast<float>(engine::screenWidth()); }

float screenH() { return static_cast<float>(engine::screenHeight()); }

// Knob and origin coincide afterwards, which is what a stick at rest means to `measure`.
void centreAt(int slot, Vec2 origin) {
    GameUI::joyStartX[slot] = GameUI::joyX[slot] = origin.x;
    GameUI::joyStartY[slot] = GameUI::joyY[slot] = origin.y;
}

void centreForKeys(int slot) { centreAt(slot, {200, screenH() - 200}); }

// Needs `joySize` to be set. On a screen 1000 high with a radius of 230 the margin is 240, so the
// centre lies at x 240 and y 1100 - 240 = 860.
void park(int slot) {
    const float margin = GameUI::joySize + 10;
    centreAt(slot, {margin, 1.1f * screenH() - margin});
}

/// `right` and `up` are -1, 0 or 1; 0 leaves that axis alone.
void push(int slot, int right, int up) {
    // Offsets from the origin rather than from the knob, so repeated calls do not add up.
    if (right != 0) GameUI::joyX[slot] = GameUI::joyStartX[slot] + kKeyDeflection * right;
    if (up != 0) GameUI::joyY[slot] = GameUI::joyStartY[slot] - kKeyDeflection * up;
}

void readKeyboard() {
    // With no players yet, slot 0 is still centred, so the keys work then too. Only that slot is
    // moved by them.
    const int slots = std::clamp<int>(GameUI::playerList.size(), 1, GameUI::MAX_JOY);
    for (int slot = 0; slot < slots; ++slot) centreForKeys(slot);
    const auto held = [](Key arrow, Key letter) { return engine::keyHeld(arrow) || engine::keyHeld(letter); };
    // With opposite keys held, right beats left and down beats up.
    const int right = held(Key::Right, Key::D) ? 1 : held(Key::Left, Key::A) ? -1 : 0;
    const int up = held(Key::Down, Key::S) ? -1 : held(Key::Up, Key::W) ? 1 : 0;
    push(0, right, up);
}

int axisSign(int slot, std::string_view axis) {
    const float value = engine::controllerAxis(slot, axis);
    // Each comparison counts as 0 or 1: 0.7 gives 1 - 0 = 1, -0.7 gives 0 - 1 = -1, and exactly
    // 0.5 gives 0.
    return (value > kAxisThreshold) - (value < -kAxisThreshold);
}

/// True when any of them is pushed.
bool readControllers() {
    if (!GameUI::isControllerControl || GameUI::isPaused) return false;
    bool pushed = false;
    for (int slot = 0; slot < GameUI::kControllers; ++slot) {
        const int right = axisSign(slot, "Move Horizontal");
        const int up = axisSign(slot, "Move Vertical");
        push(slot, right, up);
        pushed = pushed || right != 0 || up != 0;
    }
    return pushed;
}

// Returns -1 for a finger that holds no stick. The right stick is tried first and wins if both
// entries name the finger.
int stickHeldBy(int finger) {
    for (int stick : {kRightStick, kLeftStick})
        if (GameUI::touchID[stick] == finger) return stick;
    return -1;
}

void beginTouch(const Touch& touch) {
    const GameUI& director = *GameUI::gameUI;
    const Vec2 at = touch.position;
    const float lastColumn = screenW() - (director.btnWidth + 20);
    const float secondColumn = screenW() - (2 * director.btnWidth + 40);
    // With a width of 1920 and buttons 200 wide, the columns begin at 1480 and 1700. A finger at
    // 1600 below the height limit takes the button area and, further down, the right stick as
    // well.
    if (at.y < screenH() - (director.btnHeight + 40)) {
        if (at.x > secondColumn && at.x < lastColumn) GameUI::touchID[kButtonArea] = touch.fingerId;
        if (at.x > lastColumn) GameUI::touchID[kRightStick] = touch.fingerId;
    }
    const int stick = at.x > 0.6f * screenW() ? kRightStick : kLeftStick;
    // The origin jumps to where the finger lands. A second finger on the same side takes the stick
    // over, and later moves of the first are ignored.
    centreAt(stick, {at.x, screenH() - at.y});
    GameUI::touchID[stick] = touch.fingerId;
}

void moveTouch(const Touch& touch) {
    const int stick = stickHeldBy(touch.fingerId);
    if (stick < 0) return;
    const float right = touch.position.x - GameUI::joyStartX[stick];
    const float up = GameUI::joyStartY[stick] - (screenH() - touch.position.y);
    const float angle = std::atan2(right, up);
    // With a radius of 230 the knob stops at 210, reached when the finger is 42 pixels from the
    // origin.
    const float distance = std::min(kTouchGain * Common::getDist(right, up), GameUI::joySize - 20);
    GameUI::joyX[stick] = GameUI::joyStartX[stick] + distance * std::sin(angle);
    GameUI::joyY[stick] = GameUI::joyStartY[stick] - distance * std::cos(angle);
}

void endTouch(const Touch& touch) {
    // Checked apart from the sticks, because one finger can hold the button area and a stick
    // together.
    if (GameUI::touchID[kButtonArea] == touch.fingerId) GameUI::touchID[kButtonArea] = kNoFinger;
    const int stick = stickHeldBy(touch.fingerId);
    if (stick < 0) return;
    GameUI::touchID[stick] = kNoFinger;
    park(stick);
}

void readTouches() {
    using enum engine::TouchPhase;
    for (const Touch& touch : engine::touches()) {
        if (touch.phase == Began) beginTouch(touch);
        if (touch.phase == Moved) moveTouch(touch);
        if (touch.phase == Ended || touch.phase == Canceled) endTouch(touch);
    }
}

void measure(int slot) {
    const float right = GameUI::joyX[slot] - GameUI::joyStartX[slot];
    const float up = GameUI::joyStartY[slot] - GameUI::joyY[slot];
    // With x as the first argument, 0 points straight up and the angle grows towards the right.
    GameUI::joyAngle[slot] = std::atan2(right, up);
    GameUI::joyDist[slot] = Common::getDist(right, up);
}

void releaseFingers() {
    GameUI::touchID[kLeftStick] = GameUI::touchID[kRightStick] = kNoFinger;
}

void drawBall(float x, float y, float radius, float opacity) {
    engine::setGuiColor(engine::kWhite.withAlpha(opacity));
    engine::drawSprite({x - radius, y - radius, 2 * radius, 2 * radius}, engine::findSprite("ball"));
    // Puts the colour back, so that later drawing is not tinted.
    engine::setGuiColor(engine::kWhite);
}

}  // namespace

float fullStickSize() {
    return screenH() * 0.23f;
}

void clearSticks() {
    releaseFingers();
    for (int slot = 0; slot < GameUI::kControllers; ++slot) centreAt(slot, {});
}

void parkSticks() {
    GameUI::joySize = fullStickSize();
    releaseFingers();
    for (int slot = 0; slot < GameUI::MAX_JOY; ++slot) park(slot);
}

void readSticks() {
    if (GameUI::touchID[kLeftStick] < 0) {
        GameUI::joyX = GameUI::joyStartX;
        GameUI::joyY = GameUI::joyStartY;
    }
    for (int slot = 1; slot < GameUI::kControllers; ++slot) centreForKeys(slot);
    // The keyboard recentres slot 0, which would undo a finger's stick on a touch device.
    if (!GameUI::isTouchControl) readKeyboard();
    if (!readControllers()) readTouches();
    for (int slot = 0; slot < GameUI::MAX_JOY; ++slot) measure(slot);
}

void drawTouchStick() {
    if (GameUI::touchID[kLeftStick] < 0) return;
    drawBall(GameUI::joyStartX[0], GameUI::joyStartY[0], GameUI::joySize, 0.1f);
    drawBall(GameUI::joyX[0], GameUI::joyY[0], 0.4f * GameUI::joySize, 0.2f);
}
