/*
 * Drives a dog that chases a target, circles it and bites on a roll of the dice. planApproach
 * picks an angle, a distance and a pace, circle turns these into a goal beside the target, and
 * runToGoal turns the goal into velocity. These run at different rates, so the dog keeps running
 * to an old goal between two plans. Without a living target it follows instead, and when too far
 * from its target it is removed.
 */
#include <cmath>

#include "ai/situation.h"
#include "core/common.h"
#include "director/game_ui.h"
#include "stages/map_manager.h"
#include "world/fighter/shared.h"

namespace {

bool isDue(const Player& dog, int period) {
    // A period of 30 is due on steps 1, 31 and 61, so the work also runs on entering the state. A
    // period of 1 or less is never due.
    return period > 0 && dog.stateFrame % period == 1;
}

float angleTo(const Player& dog, const GameObj& target) {
    return std::atan2(target.pos.x - dog.pos.x, target.pos.z - dog.pos.z);
}

void takeFlankPose(Player& dog) {
    dog.targetAngle = std::atan2(dog.dirX, dog.dirZ * 0.3f);
    dog.targetDist = dog.item->aiAttackRange.x - 0.5f;
    dog.walkSpeed = dog.defaultWalkSpeed * GameUI::aiWalkRatio;
}

/// The near side if it is free, else the far one.
void claimFlank(Player& dog, GameObj& target) {
    // A dog left of its target has dirX 1 and takes the left if it is free, else the right. If
    // both are held by then, it keeps the plan it has.
    const bool takesLeft = !target.enemyLeft && (dog.dirX > 0 || target.enemyRight);
    if (!takesLeft && target.enemyRight) return;
    (takesLeft ? target.enemyLeft : target.enemyRight) = &dog;
    dog.dirX = takesLeft ? 1 : -1;
}

void planApproach(Player& dog, GameObj& target) {
    dog.dirX = dog.pos.x < target.pos.x ? 1 : -1;
    dog.dirZ = dog.pos.z < target.pos.z ? 1 : -1;
    dog.angle = angleTo(dog, target);
    dog.targetAngle = dog.angle - 1 + Common::Rnd(2.f, &dog);
    dog.walkSpeed = dog.defaultWalkSpeed * GameUI::aiWalkRatio * 1.2f;
    dog.targetDist = Common::Rnd(2) + 2;
    if (dog.isPlatformer) dog.targetDist = Common::Rnd(2) + 2;
    dog.doAnim(dog.walkAnim, 0.8f);

    if (Common::Rnd(100, &dog) < 50) takeFlankPose(dog);
    if (Common::Rnd(100, &dog) <= 14) {
        dog.walkSpeed = dog.defaultWalkSpeed * 1.5f;
        dog.targetAngle += 3;
    }
    claimFlank(dog, target);
    // Repeated after the claim, which may have turned dirX to the other side. For a dog that holds
    // a flank this overrides the random angle, distance and pace above.
    if (target.enemyLeft.get() == &dog || target.enemyRight.get() == &dog) takeFlankPose(dog);
}

void circle(Player& dog, const GameObj& target) {
    if (target.state == GameObj::S_FALL || target.state == GameObj::S_FLY) dog.targetDist = Common::Rnd(6) + 8;
    dog.angle = Common::turnTo(dog.angle, dog.targetAngle, 1);
    if (Common::frameCount <= dog.aiLockWalkFrame) return;
    // The goal lies behind the target as seen against the angle: at a quarter turn and distance 3
    // it is 3 units to the target's left. The factor 0.8 flattens the circle in depth.
    dog.targetPos = target.pos - Vec3{std::sin(dog.angle), 0, std::cos(dog.angle) * 0.8f} * dog.targetDist;
}

void runToGoal(Player& dog) {
    if (dog.isPlatformer) dog.targetPos.z = dog.pos.z;
    const auto paceFor = [&](float gap) {
        // A gap within one pace counts as arrived, which keeps the dog from swinging across its
        // goal: at pace 0.1, a gap of -0.5 gives -0.1 and a gap of 0.05 gives 0.
        return std::abs(gap) > dog.walkSpeed ? std::copysign(dog.walkSpeed, gap) : 0;
    };
    dog.vel.x = paceFor(dog.targetPos.x - dog.pos.x);
    dog.vel.z = paceFor(dog.targetPos.z - dog.pos.z) * 1.3f;
}

bool decidesToBite(Player& dog, Vec3 gap) {
    if (!isDue(dog, dog.thinkInterval) || !dog.isGrounded()) return false;
    const std::string me = Common::getMyPlayerID();
    // The bite is rolled only on the device of the dog's owner or of the player it chases.
    if (dog.ownerID != me && dog.targetID != me) return false;
    const Vec3 range = dog.item->aiAttackRange;
    return gap.y < range.x && gap.x < range.x && gap.z < range.z && Common::Rnd(100, &dog) < dog.item->aiAttackPercent;
}

}  // namespace

void Player::doDog() {
    if (stateFrame == 1) {
        grav.y = -0.01f;
        isBlockReady = true;
    }
    // Renewed on each step, so mayHit refuses hits on the dog for as long as it is in this state.
    invFrame = Common::frameCount + 100;
    doAnim(walkAnim, 15 * Common::getDist3(pos, oldPos));
    // Picked on one device and told to the others, as for any fighter, so that it chases one foe on every screen.
    if (isDue(*this, 30) && ai::mayRetarget(*this)) ai::retarget(*this);
    if (!targetObj || targetObj->hp <= 0) return doAIFollow();

    GameObj& target = *targetObj;
    const Vec3 gap = engine::abs(target.pos - pos);
    if (gap.y > item->aiRemoveRange.y || gap.x > item->aiRemoveRange.x) return MapManager::removeObject(this);
    if (isDue(*this, 200) && ownerID == Common::getMyPlayerID()) sendAction();
    if (isDue(*this, 150)) planApproach(*this, target);
    if (isGrounded()) vel.y = -0.1f;
    if (isDue(*this, 20)) circle(*this, target);
    if (doPlatformAI()) return;

    runToGoal(*this);
    face(angleTo(*this, target));
    if (decidesToBite(*this, gap)) decide(*this, item->aiAttack);
}

void Player::doDogAttack() {
    if (stateFrame == 1) doAnim("dogattack");
}
