/*
 * Sorts the overlap of two trigger colliders into a ladder contact, a clash of projectiles, a hit
 * or a grab. Entering a trigger first notes a living object's ladder, then looks at the object
 * met: a fireball can only be clashed with, while anything else must pass mayHit before strike
 * decides between hit and grab. A grab links the two fighters by their IDs and changes both
 * states.
 */
#include "core/common.h"
#include "director/game_ui.h"
#include "platform/physics.h"
#include "stages/props/markers.h"
#include "world/player.h"
#include "world/teams.h"

namespace {

constexpr float kOneWayLadderReach = 4;
constexpr int kLadderBlockSteps = 20;
/// Anything frailer is hit, not grabbed.
constexpr float kLeastHealthToGrab = 5;

// A one-way ladder at height 2 is ignored by an object above height 6, so it cannot be taken from
// its top.
void touchLadder(GameObj& obj, Ladder& ladder) {
    if (ladder.isOneWay && obj.object().position().y > ladder.object().position().y + kOneWayLadderReach) return;
    obj.objLadder = &ladder;
}

void switchBoxOff(const GameObj& obj) {
    if (auto* box = obj.object().get<BoxCollider>()) box->setEnabled(false);
}

void clash(GameObj& attacker, GameObj& projectile) {
    attacker.attackFrame = projectile.attackFrame = Common::frameCount + 1;
    // A body that merely has isHitFireball keeps its own box enabled after the clash.
    if (attacker.isFireball) switchBoxOff(attacker);
    switchBoxOff(projectile);
}

bool mayHit(const GameObj& attacker, const GameObj& victim) {
    if (&victim == &attacker || victim.hurtState == 0) return false;
    if (victim.isEnemyImmune && attacker.isEnemy) return false;
    if (attacker.teamID == victim.teamID || attacker.teamID < 0) return false;
    // invFrame is the last protected step: at 100, a hit on step 100 is refused and one on step
    // 101 may land.
    if (victim.invFrame >= Common::frameCount || attacker.name() == "trail") return false;
    const auto* box = victim.object().get<BoxCollider>();
    return box && box->enabled();
}

void strike(GameObj& attacker, GameObj& victim) {
    // Once a grabbing attack meets a victim this sturdy it never turns into a hit, even if the
    // grab is refused.
    if (attacker.grabAnim && !attacker.grabAnim->empty() && victim.maxHP >= kLeastHealthToGrab) {
        Player* fighter = victim.object().get<Player>();
        if (fighter && fighter->isChar && Common::frameCount > fighter->blockGrabFrame) fighter->onGrabbed(&attacker);
        return;
    }
    victim.onHurt(&attacker);
    attacker.onAttack(&victim);
}

}  // namespace

void GameObj::onTriggerEnter(Collider& other) {
    if (!other.isTrigger) return;
    if (Ladder* ladder = other.object().get<Ladder>(); ladder && hp > 0) touchLadder(*this, *ladder);

    GameObj* victim = other.object().get<GameObj>();
    if (!victim) return;
    if (victim->isFireball) {
        if ((isFireball || isHitFireball) && teamID != victim->teamID) clash(*this, *victim);
    } else if (mayHit(*this, *victim)) {
        strike(*this, *victim);
    }
}

void GameObj::onTriggerExit(Collider& other) {
    // Leaving a ladder other than the noted one changes nothing, so where two overlap, the one
    // entered last stays noted.
    if (!objLadder || other.object().get<Ladder>() != objLadder.get()) return;
    objLadder = nullptr;
    blockLadderFrame = Common::frameCount + kLadderBlockSteps;
}

void GameObj::onGrabbed(GameObj* objAttack) {
    GameObj& grabber = *objAttack;
    // Each device decides the grabs on its own player.
    if (!grabber.grabAnim || isOtherPlayer || (grabber.isOtherPlayer && this != Player::player.get())) return;
    hurtFrame = Common::frameCount + 1;
    grabber.grabbedID = objectID;
    grabberID = grabber.objectID;
    // Both states change together, because doGrabbed lets go as soon as the grabber is not in
    // S_GRAB.
    grabber.setState(S_GRAB);
    setState(S_GRABBED);
    if (grabber.teamID == kPlayersTeam) GameUI::stageDamage += grabber.damage;
    hurtVel.x = -(dirX * grabber.hurtImpact.x);
    hurtVel.y = grabber.hurtImpact.y;
    Common::sendGrab(&grabber, objectID);
}

void GameObj::onAttack(GameObj* /*objProne*/) {
    attackFrame = Common::frameCount + 1;
}
