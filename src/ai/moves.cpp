/*
 * Carries out the moves that rules name, by switching the fighter's state and, for jumps and
 * rolls, setting the velocity it leaves with. Most jumps go through jump and attacks through
 * strike; both change the state first and send the action last. Blocks and parries go through
 * guard, which sends no message itself.
 */
#include "ai/moves.h"

#include "core/common.h"
#include "director/game_ui.h"

namespace ai {
namespace {

constexpr float kLongJump = 1.2f;
constexpr int kSuperShieldSteps = 30;
/// Two fighters on one floor differ in height by rounding, which must not choose the attack.
constexpr float kSameFloor = 0.005f;

/// The speeds are towards the target. Sent last, so that the message carries them.
void jump(Player& self, int state, float speedX, float speedZ) {
    self.setState(state);
    self.vel.x = self.dirX * speedX * GameUI::aiJumpSpeedRatio;
    if (!self.isPlatformer) self.vel.z = self.dirZ * speedZ;
    self.sendAction();
}

void jumpAtPace(Player& self, int state, float pace) {
    jump(self, state, self.defaultWalkSpeed * pace, self.defaultWalkSpeed);
}

void guard(Player& self, int state) {
    self.setState(state);
    self.shakeDelay = 0;
}

bool isTargetLower(const Situation& s) {
    return s.offset.y < -kSameFloor;
}

void strike(const Situation& s, bool low) {
    s.self.setState(s.self.attackState);
    if (low) s.self.setState(GameObj::S_LOWATTACK);
    s.self.sendAction();
}

}  // namespace

void mixAttacks(const Situation& s, Chance low) {
    // When the target is lower the chance is not rolled, so nothing is drawn; swapping the two
    // tests would change how far the random cursor moves.
    strike(s, isTargetLower(s) || low.comesUp(s));
}

void attackHighOrLow(const Situation& s) {
    strike(s, isTargetLower(s));
}

void shieldedSuper(const Situation& s) {
    s.self.invFrame = Common::frameCount + kSuperShieldSteps;
    superMove(s);
}

void block(const Situation& s) {
    guard(s.self, GameObj::S_BLOCK);
}

void parry(const Situation& s) {
    guard(s.self, s.item.aiAntiBall);
}

void forwardJump(const Situation& s) {
    jumpAtPace(s.self, GameObj::AIJUMP, 1);
}

void longJump(const Situation& s) {
    jumpAtPace(s.self, GameObj::AIJUMP, kLongJump);
}

void longShortJump(const Situation& s) {
    jumpAtPace(s.self, GameObj::AI_SHORTJUMP, kLongJump);
}

void backJump(const Situation& s) {
    // Only the x speed is reversed; unless isPlatformer is set, the depth speed still points
    // towards the target.
    jumpAtPace(s.self, GameObj::AIJUMP, -1);
}

void depthJump(const Situation& s) {
    jumpAtPace(s.self, GameObj::AIJUMP, 0);
}

void depthShortJump(const Situation& s) {
    // jump scales just the x speed by aiJumpSpeedRatio, so the depth speed is scaled here.
    jump(s.self, GameObj::AI_SHORTJUMP, 0, s.self.defaultWalkSpeed * GameUI::aiJumpSpeedRatio);
}

void shortHop(const Situation& s) {
    jump(s.self, GameObj::AIJUMP, 0.13f, 0.1f);
}

void lowHop(const Situation& s) {
    jump(s.self, GameObj::AIJUMP, 0.09f, 0.05f);
}

void dodgeHop(const Situation& s) {
    jump(s.self, GameObj::AIJUMP, 0.1f, 0.1f);
}

void forwardDoubleJump(const Situation& s) {
    s.self.setState(GameObj::AIDOUBLEJUMP);
    s.self.vel.x = s.self.dirX * 0.16f;
    s.self.sendAction();
}

void turnAboutRoll(const Situation& s) {
    s.self.face(s.self.angle + kPi);
    roll(s);
}

void backRoll(const Situation& s) {
    Player& self = s.self;
    self.setState(GameObj::AIROLL);
    self.vel.x = self.dirX * -0.2f;
    self.vel.z = self.dirZ * -0.06f;
    // The angle is measured from the z axis to match the velocity. With dirX and dirZ both 1 it is
    // atan2(-0.2, -0.06), about -107 degrees, so the fighter faces the way it rolls, away from the
    // target.
    self.face(std::atan2(self.vel.x, self.vel.z));
    self.sendAction();
}

}  // namespace ai
