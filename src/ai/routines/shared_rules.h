/*
 * Supplies the rows, conditions and entry settings from which the routines build their move lists.
 * Small constexpr builders take what varies, such as a chance, a reach or a move, and fix the
 * rest, so a change here alters every list that uses the row.
 */
#pragma once

#include "ai/conditions.h"
#include "ai/moves.h"
#include "ai/routines/routines.h"

// The rows that several move lists have in common.
namespace ai {

constexpr Entry kBossEntry{.becomesDefault = true, .sinksLink = true, .showsSelf = true};

/// The rows below it are for a target that can be struck from here.
constexpr MoveRule kGate{.when = outOfLine, .move = holdBack};

// The chance is a field of the character's item, not a number, so one row serves fighters of
// different eagerness.
constexpr MoveRule attackInWindow(Move move) {
    return {inAttackWindow, &Item::aiAttackPercent, move};
}
constexpr MoveRule kMixedAttack{inReach, &Item::aiAttackPercent, attackMix<40>};

constexpr MoveRule grabWithin(float reach) {
    return {hasGrab & below(gapY, 2) & closerThan(reach), &Item::aiGrabPercent, grab};
}

constexpr MoveRule counterOnWaking(Condition where, Move move) {
    return {justGotUp & where, &Item::aiWakePercent, move};
}
constexpr MoveRule kSquaredWakeCounter = counterOnWaking(window(2.5f, 2), squared<counter>);

constexpr MoveRule counterOnReturn(int chance, float reach = 2.3f) {
    return {justReturned & closerThan(reach) & atHeight(1, 2), chance, counter};
}

// With no chance set, the shot is always met; parryShare only divides the answers between parry
// and block.
constexpr MoveRule stopCloseShot(int parryShare) {
    return {.when = below(shotDistance, 2), .move = parry, .share = parryShare, .otherwise = block};
}

// At a chance of 60, about 36 rolls in 100 jump, 24 take the other move and 40 pass to the next
// row.
constexpr MoveRule dodgeShot(int chance, Move jump, Move otherwise = antiBall) {
    return {.when = shotIncoming, .chance = chance, .move = jump, .share = 60, .otherwise = otherwise};
}

constexpr Condition jumpingLow = atHeight(2, 1.8f), jumpingHigh = atHeight(3, 2);

constexpr MoveRule meetInAir(Condition where, int chance, int strikeShare) {
    return {.when = where, .chance = chance, .move = antiAir, .share = strikeShare, .otherwise = plainJump};
}

}  // namespace ai
