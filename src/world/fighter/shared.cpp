/*
 * Small helpers that the fighter's other code shares: reading the stick, sending states to the
 * other peers, and letting go of a target. The stick is read afresh from GameUI's arrays by
 * controller slot, while the send timing is kept in the fighter itself.
 */
#include "world/fighter/shared.h"

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/physics.h"
#include "stages/map_manager.h"

namespace {

/// The sine of a half turn comes out a hair below zero, which would turn a fighter left for pushing straight down.
float withoutRounding(float share) {
    return std::abs(share) < 1e-5f ? 0 : share;
}

}  // namespace

float Stick::right() const {
    return withoutRounding(std::sin(angle));
}

float Stick::up() const {
    return withoutRounding(std::cos(angle));
}

Stick Stick::of(const GameObj& fighter) {
    constexpr float kDeadZone = 10;
    const int slot = fighter.controllerID;
    // A fighter without a valid slot gets a stick at rest. Its angle of 0 still makes up() return
    // 1, so isPushed has to be checked first.
    if (slot < 0 || slot >= GameUI::MAX_JOY) return {};
    return {GameUI::joyAngle[slot], GameUI::joyDist[slot] > kDeadZone};
}

void playTake(const char* cue) {
    Common::PlayForcedSound(cue + std::to_string(Common::Rnd(3)));
}

void decide(Player& fighter, int state) {
    fighter.setState(state);
    fighter.sendAction();
}

void reportWalk(Player& fighter, int state, float threshold) {
    // Clearing the time lets a change of pace through the test below in the same call.
    if (Common::getDist3(fighter.sentVel, fighter.vel) > threshold) fighter.sendWalkTime = 0;
    if (Common::frameCount <= fighter.sendWalkTime || !fighter.isMyPlayer()) return;
    // A fighter that hardly moves is sent again after 120 frames, a moving one after 60.
    fighter.sendWalkTime = Common::frameCount + (fighter.vel.length() < 0.1f ? 120 : 60);
    fighter.sentVel = fighter.vel;
    fighter.sendAction(state);
}

void tuckBody(Player& fighter, float centerY) {
    if (auto* box = fighter.object().get<BoxCollider>()) {
        box->center = {0, centerY, 0};
        box->size = {1, 1.2f, 0.5f};
    }
}

void releaseFlanks(Player& fighter) {
    GameObj* target = fighter.targetObj;
    if (!target) return;
    // A flank may meanwhile belong to another fighter, so only its own are cleared.
    if (target->enemyLeft.get() == &fighter) target->enemyLeft = nullptr;
    if (target->enemyRight.get() == &fighter) target->enemyRight = nullptr;
}

GameObj* heldObject(const Player& fighter) {
    return fighter.grabbedID.empty() ? nullptr : MapManager::objectMap.find(fighter.grabbedID);
}
