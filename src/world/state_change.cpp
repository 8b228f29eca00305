/*
 * Carries out the change of a world object from one state to another. GameObj::setState closes the
 * old action, stores the new state, puts the per-state values back to their defaults and then
 * applies what particular states add, such as losing a mount or recording a death. Nothing checks
 * whether the state is really new, so setting the current one again restarts it from frame 0.
 */
#include "core/common.h"
#include "director/game_ui.h"
#include "platform/animation.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "stages/map_manager.h"
#include "world/mount.h"
#include "world/player.h"
#include "world/teams.h"

namespace {

using S = ObjectStates;

/// The eagle stays hidden until his entrance shows him.
void reveal(GameObj& obj) {
    // The first mesh stands for all: if it is already drawn, the others are not looked at.
    if (obj.render.empty() || !obj.render[0] || obj.render[0]->enabled() || obj.name() == "chareagle") return;
    for (MeshRenderer* mesh : obj.render)
        if (mesh) mesh->setEnabled(true);
}

bool isReaction(const GameObj& obj, int state) {
    return state == obj.hurtState || state == obj.fallState || state == obj.dieState;
}

void endAction(GameObj& obj, int newState) {
    // A reaction keeps the hit-stop that the hit gave.
    if (!isReaction(obj, newState)) obj.shakeDelay = 10;
    if (Animation* clips = obj.animName.empty() ? nullptr : obj.animation()) clips->stop();
    if (obj.areaAttack) obj.areaAttack->setActive(false);
    if (newState != S::S_GRAB) obj.grabAnim.reset();
    if (newState != S::S_REBOUND) obj.reboundAnim.reset();
    if (newState != S::S_LAND) obj.landAnim.reset();
    if (newState != S::S_LAUNCH) obj.launchAnim.reset();
}

// Defaults for every state. Whatever a state wants different has to be set after setState, or it
// is lost here.
void resetStateValues(GameObj& obj) {
    obj.stateFrame = obj.lockStateFrame = obj.delayFrame = 0;
    obj.isInvFall = obj.isSpawnTrail = obj.isBlockReady = obj.isHitFireball = false;
    obj.lockSteer = obj.canFlip = false;
    obj.vel = obj.walkVel = obj.steer = obj.grav = {};
    obj.velDamp = obj.walkVelDamp = kOne;
    obj.fallDamage = 50;
    obj.damage = obj.baseDamage;
    obj.victimVel = {0.1f, 0.1f, 0};
    obj.hurtImpact = {0.09f, 0.09f, 0};
}

void restoreStandingBox(GameObj& obj) {
    // Low attacks and blocks keep the box they find. A width of 0 or less means there is no
    // standing box to restore.
    if (obj.state == S::S_LOWATTACK || obj.state == S::S_BLOCK || obj.standBoxSize.x <= 0) return;
    if (auto* box = obj.object().get<BoxCollider>()) {
        box->center = obj.standBoxCenter;
        box->size = obj.standBoxSize;
    }
}

void knockOffMount(GameObj& rider) {
    Mount& mount = *rider.objMount;
    if (mount.state != S::AI_BIKEFALL) mount.setState(S::AI_BIKEFALL);
    mount.teamID = kNeutralTeam;
    mount.object().setParent(MapManager::rootRoom);
    // The mount has just moved to the root room, so its parent is now that room and the rider
    // lands there too.
    if (rider.object().parent() == &mount.object()) rider.object().setParent(mount.object().parent());
    rider.objMount = nullptr;
}

bool isSpecialMove(int state) {
    return state == S::S_COMBO || state == S::S_CHARGE || state == S::S_GESTURE || state == S::S_SUPER;
}

void enterDefaultState(GameObj& obj) {
    obj.blockCount = 0;
    // Replaces the base as well, so later resets keep the scaled value: a ratio of 1.5 gives 15.
    if (obj.isAI) obj.damage = obj.baseDamage = GameUI::aiDamageRatio * 10;
    if (obj.isBoss) GameUI::setBoss(&obj, obj.nickName);
    obj.object().setActive(true);
}

void recordDeath(GameObj& obj) {
    if (!obj.dieSound.empty()) Common::PlayDieSound(obj.dieSound);
    obj.hp = 0;
    if (obj.teamID >= kFirstRememberedTeam && !obj.objectID.empty()) MapManager::deadMap.add(obj.objectID);
}

}  // namespace

void GameObj::setState(int newState) {
    // Redirected before anything else, so that every step below sees the default state.
    if (newState == S_PICKUP && Common::frameCount < blockPickupFrame) {
        newState = defaultState;
        engine::log("hack fix pickup loop");
    }
    reveal(*this);
    endAction(*this, newState);
    state = newState;
    resetStateValues(*this);
    // Has to follow the reset, which would overwrite the damage with baseDamage.
    if (Player* fighter = teamID == kPlayersTeam ? as<Player>() : nullptr) fighter->initDamage();
    engine::destroy(objSwoosh1.get());
    engine::destroy(objSwoosh2.get());
    // Reads the new state, so it must come after the assignment above.
    restoreStandingBox(*this);
    if (objMount && (isReaction(*this, newState) || newState == S_GRABBED)) knockOffMount(*this);
    if (isSpecialMove(newState)) invFrame = Common::frameCount + 1;
    // A default state below 1 counts as unset and never matches.
    if (defaultState >= 1 && newState == defaultState) enterDefaultState(*this);
    if (dieState >= 1 && newState == dieState) recordDeath(*this);
}
