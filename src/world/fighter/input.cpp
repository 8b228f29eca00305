/*
 * Turns keys, pads and on-screen buttons into counters of held steps, and starts special moves
 * from them. sampleButtons has to run before triggerSpecialMoves for a press to count in the same
 * step. The counters are shared with the state methods: 0 is up, 1 is a fresh press, and more is a
 * hold. Combos and supers also need a full gauge, which starting them empties.
 */
#include "core/common.h"
#include "director/game_ui.h"
#include "ui/ui_canvases.h"
#include "world/fighter/shared.h"

namespace {

using S = ObjectStates;

constexpr int kFlankReleaseInterval = 400;
/// A released charge waits this long for the fighter to be free.
constexpr int kChargeGraceSteps = 15;

/// Turns with a short step in the new direction.
void turn(Player& f, float direction) {
    // Already facing that way, there is nothing to do; a dirX of 0 passes and takes the new
    // direction.
    if (f.dirX * direction > 0) return;
    f.dirX = direction;
    f.vel.x = 0.05f * direction;
    f.velDamp.x = 0.9f;
    f.object().setEulerAngles({0, 90 * direction, 0});
}

// Held for three steps and let go, a button counts 1, 2, 3, 0. The on-screen flags are shared by
// all fighters, so they count for this peer's own player alone.
bool sample(const Player& f, int& heldSteps, engine::Key key, bool isOnScreenHeld, std::string_view action) {
    const bool isHeld = engine::keyHeld(key) || (isOnScreenHeld && f.isMyPlayer()) ||
                        (GameUI::isControllerControl && engine::actionHeld(f.controllerID, action));
    heldSteps = isHeld ? heldSteps + 1 : 0;
    return isHeld;
}

/// Makes the AI claim the flanks anew now and then, so that no one holds them for good.
void freeFlanks(Player& f) {
    // The left flank is freed at frames 0, 400, 800 and the right at 200, 600, so the two are
    // never given up together.
    const int phase = Common::frameCount % kFlankReleaseInterval;
    if (phase == 0) f.enemyLeft = nullptr;
    if (phase == kFlankReleaseInterval / 2) f.enemyRight = nullptr;
}

void startMove(Player& f, int state) {
    f.snapAngle();
    decide(f, state);
}

void spend(Player& f, float& gauge, int state) {
    gauge = 0;
    startMove(f, state);
}

bool isFreeOnGround(const Player& f) {
    // A rider's defaultState is the riding state itself, so without this test the next line would
    // take a rider for free.
    if (Common::frameCount <= GameUI::blockAttackFrame || f.state == S::ST_TANK || f.state == S::ST_BIKE) return false;
    // Counting the ground attacks as free lets a special move cut them short.
    return f.state == f.defaultState || f.state == S::S_CRAWL || f.state == f.attackState || f.state == S::S_LOWATTACK;
}

bool releasedCharge(const Player& f) {
    // Keeps the index inside releaseChargeFrame.
    if (f.controllerID < 0 || f.controllerID >= GameUI::MAX_JOY) return false;
    // A charge released at frame 100 still counts at 114 and no longer at 115.
    return GameUI::releaseChargeFrame[f.controllerID] + kChargeGraceSteps > Common::frameCount;
}

/// When two apply, the later one stands.
void triggerGroundMoves(Player& f) {
    const Item& moves = *f.item;
    // A full Y gauge turns the gesture button into the super button.
    const bool isSuperReady = moves.hasSuper && f.chargeRatioY >= 1;
    if (f.kPressY == 1 && !isSuperReady && moves.hasGesture) startMove(f, S::S_GESTURE);
    if (releasedCharge(f)) startMove(f, S::S_CHARGE);
    if (f.kPressY == 1 && isSuperReady) spend(f, f.chargeRatioY, S::S_SUPER);
    // X may be held, so the combo starts as soon as the gauge fills, while Y needs a fresh press.
    if (f.kPressX >= 1 && f.chargeRatioX >= 1 && moves.hasCombo) spend(f, f.chargeRatioX, S::S_COMBO);
}

void triggerAirMoves(Player& f) {
    if (f.kPressY == 1 && f.item->hasAirSuper && f.chargeRatioY >= 1) spend(f, f.chargeRatioY, S::S_AIRSUPER);
    if (f.kPressX < 1 || f.chargeRatioX < 1 || !f.item->hasAirCombo) return;

    // Early in a jump, under 0.8 gives the ground combo and over 1.5 the air combo. At 1.0 nothing
    // starts and the gauge stays full, so holding X tries again each step until one applies, at
    // the latest from step 11.
    const float height = f.pos.y - f.prevGroundHeight;
    if (height > 1.5f || f.stateFrame >= 11) {
        spend(f, f.chargeRatioX, S::S_AIRCOMBO);
    } else if (height < 0.8f) {
        spend(f, f.chargeRatioX, S::S_COMBO);
        f.grav.y = -0.02f;
    }
}

}  // namespace

void turnAtOnce(Player& fighter) {
    using engine::Key;
    const Stick stick = Stick::of(fighter);
    const bool hasStick = GameUI::isControllerControl || (GameUI::isTouchControl && GameUI::touchID[0] > -1);
    if (hasStick && stick.isPushed && stick.right() != 0) turn(fighter, stick.right() > 0 ? 1 : -1);
    // Keys come after the stick and right after left, so with both keys held the fighter ends up
    // facing right.
    if (engine::keyHeld(fighter.keyLeft) || engine::keyHeld(Key::Left)) turn(fighter, -1);
    if (engine::keyHeld(fighter.keyRight) || engine::keyHeld(Key::Right)) turn(fighter, 1);
}

void sampleButtons(Player& f) {
    const bool holdsA = sample(f, f.kPressA, f.keyBtnA, UICanvases::isPressA, "BtnA");
    const bool holdsB = sample(f, f.kPressB, f.keyBtnB, UICanvases::isPressB, "BtnB");
    sample(f, f.kPressX, f.keyBtnX, UICanvases::isPressX, "BtnX");
    sample(f, f.kPressY, f.keyBtnY, UICanvases::isPressY, "BtnY");
    if (holdsA || holdsB) GameUI::mouseMoveFrame = -6000;
    if (f.kPressA == 1) f.kPressAFrame = Common::frameCount;
}

void triggerSpecialMoves(Player& f) {
    freeFlanks(f);
    if (isFreeOnGround(f)) triggerGroundMoves(f);
    if (f.state == S::S_JUMP || f.state == S::S_DOUBLEJUMP || f.state == S::S_JUMPATTACK) triggerAirMoves(f);
}
