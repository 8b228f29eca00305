#pragma once

#include "ai/move_rule.h"
#include "world/fighter/shared.h"

// The moves of the move lists. Each is told to the other peers unless it says otherwise.
namespace ai {

template <int state>
void enter(const Situation& s) {
    decide(s.self, state);
}

/// The move that the character keeps for a purpose.
template <int ItemFields::*purpose>
void pick(const Situation& s) {
    decide(s.self, s.item.*purpose);
}

/// Turns straight along x first.
template <Move move>
void squared(const Situation& s) {
    s.self.snapAngle();
    move(s);
}

/// Not sent: each peer's copy keeps to the phase that it chose itself.
template <int state>
void switchPhase(const Situation& s) {
    s.self.setState(state);
}

constexpr Move attack = pick<&Item::aiAttack>;
constexpr Move counter = pick<&Item::aiCounterAttack>;
constexpr Move ballAttack = pick<&Item::aiBallAttack>;
constexpr Move creativeAttack = pick<&Item::aiCreativeAttack>;
constexpr Move antiAir = pick<&Item::aiAntiAir>;
constexpr Move antiBall = pick<&Item::aiAntiBall>;

constexpr Move lowAttack = enter<GameObj::S_LOWATTACK>;
constexpr Move superMove = enter<GameObj::S_SUPER>;
constexpr Move grab = enter<GameObj::AI_GRAB>;
constexpr Move airCombo = enter<GameObj::AI_AIRCOMBO>;
constexpr Move plainJump = enter<GameObj::AIJUMP>;
constexpr Move leap = enter<GameObj::AIJUMPFORWARD>;
constexpr Move somersault = enter<GameObj::AI_SOMERSAULT>;
constexpr Move roll = enter<GameObj::AIROLL>;

inline void holdBack(const Situation&) {}

/// The basic attack; the low one against a target that is lower, or by the given chance.
void mixAttacks(const Situation& s, Chance low);
template <int lowPercent>
void attackMix(const Situation& s) {
    mixAttacks(s, lowPercent);
}
/// The same without a roll.
void attackHighOrLow(const Situation& s);
void shieldedSuper(const Situation& s);

// Against a shot that has arrived: at once, and not sent.
void block(const Situation& s);
void parry(const Situation& s);

// Jumps at the fighter's own walking speed.
void forwardJump(const Situation& s);
void longJump(const Situation& s);
void longShortJump(const Situation& s);
void backJump(const Situation& s);
void depthJump(const Situation& s);
void depthShortJump(const Situation& s);

// Jumps at fixed speeds.
void shortHop(const Situation& s);
void lowHop(const Situation& s);
void dodgeHop(const Situation& s);
void forwardDoubleJump(const Situation& s);

void turnAboutRoll(const Situation& s);
void backRoll(const Situation& s);

}  // namespace ai
