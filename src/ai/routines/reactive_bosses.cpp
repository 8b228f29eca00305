/*
 * Describes bosses whose lists are heavy with answers to shots, returns and jumps, one of them
 * split into two phases with a profile each. Every list puts its shot answers first, so that a
 * near shot is dealt with before any attack is considered. The two phase lists end in a row that
 * switches to the other phase, which closes the loop between their profiles.
 */
#include "ai/routines/shared_rules.h"

// Bosses who answer more than they approach.
namespace ai {
namespace {

// The super stands above the gate, so it may be used on a target out of line. ballAttack has two
// rows: at a distance of 3 it is rolled at 20 and, if nothing else was chosen, again at 13.
constexpr MoveRule kBearwolfMoves[] = {
    stopCloseShot(50),
    dodgeShot(60, longJump),
    counterOnReturn(25),
    meetInAir(closerThan(4) & jumpingLow, 30, 60),
    {superReady & closerThan(6), 50, superMove},
    kGate,
    grabWithin(3),
    {between(2, 4), 20, ballAttack},
    {closerThan(4), 25, forwardJump},
    kMixedAttack,
    {between(2, 7), 13, ballAttack},
    {closerThan(6), 15, creativeAttack},
    {closerThan(5), 20, forwardJump},
    {closerThan(5), 4, plainJump},
};

// Two counters stand side by side because they answer different moments, justGotUp and
// justReturned.
constexpr MoveRule kLordMoves[] = {
    stopCloseShot(30),
    dodgeShot(30, longShortJump),
    kSquaredWakeCounter,
    counterOnReturn(10),
    meetInAir(closerThan(4) & jumpingLow, 15, 60),
    kGate,
    {superReady & between(2, 5), 40, superMove},
    grabWithin(2.5f),
    {closerThan(5), 7, longJump},
    kMixedAttack,
    {between(3, 5), 15, ballAttack},
    {closerThan(6), 4, creativeAttack},
    {closerThan(7), 8, lowAttack},
    {closerThan(6), 5, forwardJump},
    {closerThan(4), 4, backJump},
    {closerThan(5), 4, plainJump},
    {closerThan(6), 3, turnAboutRoll},
};

// The Raven presses close in its first phase and shoots in its second, and changes when it finds nothing else to do.

constexpr MoveRule kRavenBlock{.when = below(shotDistance, 1.5f), .move = block};
// The chance is a fixed 30, where grabWithin would take it from the item.
constexpr MoveRule kRavenGrab{hasGrab & closerThan(2), 30, grab};
constexpr MoveRule kRavenSuper{superReady & closerThan(4), 10, superMove};

// This list must be a named constant, as it is passed to firstOf as a template argument. The last
// row has no condition, so an answer is always found, even without an air combo.
constexpr MoveRule kRavenShotAnswers[] = {
    {hasAirCombo, 60, airCombo},
    {.move = creativeAttack},
};

// Of 100 rolls against an incoming shot about 36 give longJump and 24 go to kRavenShotAnswers. The
// phase switch has no condition and must stay last: higher up it would take turns from the rows
// below it. As it is under the gate, the phase holds while the target is out of line.
constexpr MoveRule kRavenMoves[] = {
    kRavenBlock,
    dodgeShot(60, longJump, firstOf<kRavenShotAnswers>),
    counterOnReturn(30),
    meetInAir(closerThan(4) & jumpingHigh, 30, 60),
    kGate,
    kRavenGrab,
    kRavenSuper,
    {inReach, 30, attackMix<50>},
    {between(4, 6), 20, ballAttack},
    {closerThan(5), 12, creativeAttack},
    {hasAirCombo & between(4, 6), 15, airCombo},
    {hasAirCombo & closerThan(3), 10, airCombo},
    {closerThan(6), 18, longJump},
    {closerThan(6), 12, roll},
    {closerThan(6), 8, turnAboutRoll},
    {closerThan(5), 7, plainJump},
    {.chance = 10, .move = switchPhase<GameObj::AI_RAVEN_PHASE2>},
};

constexpr MoveRule kSecondPhaseShotAnswers[] = {
    {hasAirCombo, 60, airCombo},
    {.move = enter<GameObj::AIDOUBLEJUMP>},
};

// The ball attack takes 60 of 100 rolls for a target nearer than 6, so the switch back is seldom
// reached. At a distance of 5, out of reach and without an air combo, about 3 passes in 100 end in
// it.
constexpr MoveRule kSecondPhaseMoves[] = {
    kRavenBlock,
    dodgeShot(60, longJump, firstOf<kSecondPhaseShotAnswers>),
    counterOnReturn(60, 2.5f),
    meetInAir(below(distance, 4) & jumpingHigh, 25, 60),
    kGate,
    kRavenGrab,
    kRavenSuper,
    {inReach, 20, attackHighOrLow},
    {closerThan(6), 60, ballAttack},
    {hasAirCombo & between(4, 7), 35, airCombo},
    {closerThan(6), 12, roll},
    {closerThan(6), 8, turnAboutRoll},
    {.chance = 10, .move = switchPhase<GameObj::AI_RAVEN>},
};

}  // namespace

constexpr Profile kBearwolf{
    .entry = kBossEntry,
    .plan = {.distance = {3, 4},
             .strides = true,
             .closing = {.chance = 30, .pace = 1.3f},
             .circling = {.chance = 15, .pace = 1.3f}},
    .moves = kBearwolfMoves,
};

constexpr Profile kLord{
    .entry = kBossEntry,
    .plan = {.distance = {3, 4}, .closing = {.chance = 40}, .circling = {.chance = 15}},
    .moves = kLordMoves,
};

// The nearest distance is 1 here and 4 in the second phase, so a switch also changes where the
// Raven wants to stand.
constexpr Profile kRaven{
    .entry = kBossEntry,
    .plan = {.pace = 1.2f, .distance = {1, 5}, .strides = true, .closing = {.chance = 40}, .circling = {.chance = 15}},
    .moves = kRavenMoves,
};

constexpr Profile kRavenSecondPhase{
    .entry = kBossEntry,
    .plan = {.distance = {.nearest = 4, .spread = 3, .fractional = true},
             .strides = true,
             .closing = {.chance = 30, .pace = 1.2f},
             .circling = {.chance = 15}},
    .moves = kSecondPhaseMoves,
};

}  // namespace ai
