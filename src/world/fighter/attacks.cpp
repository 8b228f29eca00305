/*
 * Runs the attack states of a fighter, where step 1 sets up the clip and, as the move needs, its
 * sound, damage and push. Several moves then delay the AI's wind-up by a time from its item, and
 * the supers also stop the game for a flash. At the end of a clip, onAnimComplete drops the
 * fighter with its momentum, while onCycleComplete asks stateAfterCycle whether a loop goes on.
 */
#include "core/common.h"
#include "director/game_ui.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "world/fighter/shared.h"

namespace {

using S = ObjectStates;

/// A rapid attack goes on while its button was pressed this recently.
constexpr int kRapidPressSteps = 10;

/// The AI holds its wind-up, so that a player can see the move coming.
void telegraph(Player& f, int steps, int atStep = 4) {
    if (f.isAI && f.stateFrame == atStep) f.setDelay(steps);
}

void aimSuperFlash(const Player& f) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const Vec3 onScreen = camera->worldToScreen(f.pos + kUp * 2);
    GameUI::superX = onScreen.x;
    // The height is mirrored, since the flash counts from the opposite edge: 500 on a screen 720
    // high becomes 220.
    GameUI::superY = engine::screenHeight() - onScreen.y;
}

/// Stops the game for the flash; the overlay starts it again.
void freezeGame(Player& f) {
    GameUI::freezeTime = engine::realTime();
    engine::setTimeScale(0);
    f.playSound("supercharge");
}

void runSuper(Player& f, const std::string& anim, int shoutStep) {
    if (f.stateFrame == 1) {
        f.aiSuperFrame = Common::frameCount + static_cast<int>(f.item->chargeSpeedY);
        aimSuperFlash(f);
        f.fallDamage = GameObj::kFullPoise;
        f.hurtImpact = {0.06f, 0.09f, 0};
        f.shakeDelay = 15;
        f.setDamage(0.7f);
        // The ground super of charcrushinator is the one case without a trail; its air super has
        // one.
        f.isSpawnTrail = f.state == S::S_AIRSUPER || f.name() != "charcrushinator";
        f.invFrame = Common::frameCount + 30;
        f.doAnim(anim);
    }
    // Waits for step 2, so that the aim, the damage and the clip of step 1 are in place before
    // time stops.
    if (f.stateFrame == 2) freezeGame(f);
    if (f.stateFrame == shoutStep) f.playSound(f.name() + "super");
}

/// Where a looping attack leads at the end of a cycle; nowhere when it goes on.
std::optional<int> stateAfterCycle(Player& f) {
    if (Common::frameCount < GameUI::freezePlayerFrame) return f.defaultState;
    if (f.isHuman) {
        const bool holdsDown = Stick::of(f).pointsDown();
        // A crouched attack lasts only while down is held, and a standing one on a platformer
        // gives way to the crawl when down is held.
        if (f.isCrawl && !holdsDown) return f.defaultState;
        if (f.isPlatformer && !f.isCrawl && holdsDown) return S::S_CRAWL;
        // A press on step 100 still carries the attack over a cycle that ends on step 110, but not
        // on 111. Another player's fighter is not judged by its presses here.
        if (f.kPressAFrame + kRapidPressSteps < Common::frameCount && !f.isOtherPlayer) return f.defaultState;
    }
    // With aiRapidPercent at 70, a roll of 70 goes on and a roll of 71 ends the attack.
    if (f.isAI && Common::Rnd(100, &f) > f.item->aiRapidPercent) return f.defaultState;
    return std::nullopt;
}

}  // namespace

void Player::doAttack() {
    if (stateFrame == 1) {
        shakeDelay = 5;
        canFlip = true;
        fallDamage = 40;
        grav.y = -0.01f;
        if (isAI) hurtImpact.y = 0.05f;
        setDamage(0.5f);
        doAnim(attackAnim);
    }
    telegraph(*this, item->aiAttackDelay, 3);
}

void Player::doLowAttack() {
    if (stateFrame != 1) return;
    tuckBody(*this, 0.6f);
    canFlip = true;
    playTake("swoosh");
    setDamage(0.5f);
    doAnim(lowAttackAnim);
}

void Player::doCombo() {
    if (stateFrame == 1) {
        playSound(comboSound);
        steer = vel = {};
        fallDamage = kFullPoise;
        doAnim(comboAnim);
    }
    telegraph(*this, item->aiComboDelay);
}

void Player::doAirCombo() {
    if (stateFrame != 1) return;
    playSound(name() + "aircombo");
    doAnim(airComboAnim);
}

void Player::doSuper() {
    runSuper(*this, superAnim, 5);
    telegraph(*this, item->aiSuperDelay);
}

void Player::doAirSuper() {
    runSuper(*this, airSuperAnim, 3);
}

void Player::doGesture() {
    if (stateFrame == 1) {
        playSound(gestureSound);
        steer = vel = {};
        doAnim(gestureAnim);
    }
    telegraph(*this, item->aiGestureDelay);
}

void Player::doAirGesture() {
    if (stateFrame == 1) doAnim(airGestureAnim);
}

void Player::doCharge() {
    if (stateFrame == 1) {
        playSound(chargeSound);
        fallDamage = kFullPoise;
        shakeDelay = 15;
        doAnim(chargeAnim);
    }
    telegraph(*this, item->aiChargeDelay);
}

void Player::onAnimComplete() {
    // Saved before the state change and put back after it, so the fall goes on at the same speed
    // whatever setState does to vel.
    const Vec3 momentum = vel;
    setState(S_DROP);
    grav.y = -0.013f;
    vel = momentum;
}

void Player::onCycleComplete() {
    if (const std::optional<int> next = stateAfterCycle(*this)) return setState(*next);
    playTake("swoosh");
    shakeDelay = 5;
}
