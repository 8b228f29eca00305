/*
 * Gives three tougher enemies their move lists and a distance to keep. The plans set nothing else,
 * so the chances of closing in and circling stay at their defaults. As in the boss lists, the
 * reflexes come before the gate and the strikes after it.
 */
#include "ai/routines/shared_rules.h"

// Tougher enemies: they press as hard as the stage's difficulty says, and have the reflexes of a boss.
namespace ai {
namespace {

constexpr MoveRule kShooterMoves[] = {
    dodgeShot(40, longJump),
    counterOnReturn(15),
    meetInAir(closerThan(4) & jumpingHigh, 15, 70),
    kGate,
    kMixedAttack,
    {between(4, 7), 8, ballAttack},
    {closerThan(4), 3, creativeAttack},
};

// forwardJump is rolled twice for a target nearer than 4, once before the mixed attack and once
// after it, so both rows count towards how often it jumps.
constexpr MoveRule kBossMoves[] = {
    dodgeShot(40, longShortJump),
    counterOnReturn(15),
    meetInAir(closerThan(4) & jumpingLow, 15, 60),
    kGate,
    {closerThan(4), 3, forwardJump},
    kMixedAttack,
    {between(4, 6), 3, ballAttack},
    {closerThan(5), 5, creativeAttack},
    {closerThan(6), 2, forwardJump},
    {closerThan(7), 2, roll},
    {closerThan(6), 2, turnAboutRoll},
};

constexpr MoveRule kJumperMoves[] = {
    dodgeShot(60, longShortJump),
    counterOnReturn(18),
    meetInAir(closerThan(4) & jumpingLow, 15, 60),
    kGate,
    {closerThan(4), 3, forwardJump},
    kMixedAttack,
    {closerThan(5), 4, creativeAttack},
    {closerThan(6), 4, forwardJump},
    {closerThan(7), 3, roll},
    {closerThan(6), 3, turnAboutRoll},
};

}  // namespace

// It leaves sinksLink unset, unlike the other two, which use kBossEntry.
constexpr Profile kMidShooter{
    .entry = {.becomesDefault = true, .showsSelf = true}, .plan = {.distance = {4, 4}}, .moves = kShooterMoves};
constexpr Profile kMidBoss{.entry = kBossEntry, .plan = {.distance = {3, 4}}, .moves = kBossMoves};
constexpr Profile kMidJumper{.entry = kBossEntry, .plan = {.distance = {2, 3}}, .moves = kJumperMoves};

}  // namespace ai
