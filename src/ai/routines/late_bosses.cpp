/*
 * Describes seven bosses as constant data: a move list for each, and a walking plan from one of
 * two small builders. Each list opens with the answers to shots, to waking up beside the target
 * and to a target in the air, which therefore work even when the target is out of line. Below the
 * gate come super, grab, strikes and evasions, and a row there gets its turn only if those above
 * it did not apply or failed their roll. Moving a row thus changes how often all the rows under it
 * are used.
 */
#include "ai/routines/shared_rules.h"

// Seven bosses who walk alike and have the same four reflexes; their move lists give them their characters.
namespace ai {
namespace {

// No chance is given, so a shot this close is always answered: about 30 times in 100 by a parry,
// otherwise by a block.
constexpr MoveRule kCloseShot = stopCloseShot(30);
// Unlike kSquaredWakeCounter, it looks at the target's height as well and does not snap the angle
// first.
constexpr MoveRule kWakeCounter = counterOnWaking(closerThan(2.3f) & atHeight(1, 2), counter);
constexpr MoveRule kGrab = grabWithin(2.5f);
constexpr Condition overhead = closerThan(4) & jumpingHigh;

// For a jumping target, 40 and 60 mean that about 24 rolls in 100 give antiAir and 16 plainJump,
// while the other 60 go on to the gate. longJump has two rows, so a target nearer than 4 can draw
// it before the mixed attack or after it.
constexpr MoveRule kNamelessMoves[] = {
    kCloseShot,
    dodgeShot(60, longShortJump),
    kSquaredWakeCounter,
    meetInAir(closerThan(4) & jumpingLow, 40, 60),
    kGate,
    {superReady & between(2, 5), 40, superMove},
    kGrab,
    {closerThan(4), 20, longJump},
    kMixedAttack,
    {between(3, 6), 15, ballAttack},
    {closerThan(7), 12, creativeAttack},
    {closerThan(7), 10, longJump},
    {closerThan(5), 6, plainJump},
    {closerThan(7), 10, roll},
    {closerThan(6), 4, turnAboutRoll},
};

// With a strike share of 30 it mostly jumps to meet the target: of 100 rolls about 9 give antiAir
// and 21 plainJump.
constexpr MoveRule kShmeenisMoves[] = {
    kCloseShot,
    dodgeShot(35, longShortJump),
    kSquaredWakeCounter,
    meetInAir(closerThan(4.5f) & jumpingLow, 30, 30),
    kGate,
    {superReady & between(3, 6), 30, superMove},
    kGrab,
    {closerThan(4), 13, longJump},
    kMixedAttack,
    {between(3, 6), 23, ballAttack},
    {closerThan(5), 10, creativeAttack},
    {closerThan(6), 8, depthShortJump},
    {closerThan(5), 4, plainJump},
    {closerThan(7), 3, roll},
    {closerThan(6), 3, turnAboutRoll},
};

// The gate is split in two with the super in between, so the super needs the same lane but may be
// used on a target at another level. Putting kGate here instead would take that away.
constexpr MoveRule kHangerMoves[] = {
    kCloseShot,
    dodgeShot(22, longJump),
    kWakeCounter,
    meetInAir(overhead, 10, 70),
    {.when = inOtherLane, .move = holdBack},
    {superReady & closerThan(4), 50, superMove},
    {.when = onOtherLevel, .move = holdBack},
    kGrab,
    {closerThan(4), 7, backJump},
    kMixedAttack,
    {between(2, 7), 24, ballAttack},
    {closerThan(5), 5, creativeAttack},
    {between(5, 7), 9, forwardJump},
    {between(3, 6), 4, plainJump},
};

// Its super stands below the whole gate, unlike the Hanger's.
constexpr MoveRule kJacobMoves[] = {
    kCloseShot,
    dodgeShot(22, longJump),
    kWakeCounter,
    meetInAir(overhead, 10, 30),
    kGate,
    {superReady & closerThan(4), 50, superMove},
    kGrab,
    {closerThan(4), 7, backJump},
    kMixedAttack,
    {between(2, 7), 14, ballAttack},
    {closerThan(5), 7, creativeAttack},
    {between(5, 7), 4, forwardJump},
    {between(3, 6), 3, plainJump},
    {closerThan(6), 5, roll},
    {closerThan(6), 4, turnAboutRoll},
};

// lowAttack has a row of its own besides the low share within kMixedAttack, and it reaches out to
// 7.
constexpr MoveRule kMessengerMoves[] = {
    kCloseShot,
    dodgeShot(22, longJump),
    kWakeCounter,
    meetInAir(overhead, 15, 70),
    kGate,
    {superReady & closerThan(5), 15, superMove},
    kGrab,
    {closerThan(4), 5, backJump},
    kMixedAttack,
    {between(2, 7), 14, ballAttack},
    {closerThan(7), 18, lowAttack},
    {closerThan(6), 6, creativeAttack},
    {between(5, 7), 4, forwardJump},
    {between(3, 6), 3, plainJump},
};

// The rows and their order are the Messenger's; only some chances and the reach of creativeAttack
// differ.
constexpr MoveRule kEnvoyMoves[] = {
    kCloseShot,
    dodgeShot(22, longJump),
    kWakeCounter,
    meetInAir(overhead, 15, 70),
    kGate,
    {superReady & closerThan(5), 15, superMove},
    kGrab,
    {closerThan(4), 5, backJump},
    kMixedAttack,
    {between(2, 7), 10, ballAttack},
    {closerThan(7), 10, lowAttack},
    {closerThan(5), 4, creativeAttack},
    {between(5, 7), 6, forwardJump},
    {between(3, 6), 4, plainJump},
};

// Three jumps are rolled one after another before the mixed attack. At a distance of 2 their
// chances of 5, 4 and 3 add up to about 12 in 100, which is taken from the attacks below.
constexpr MoveRule kCrushinatorMoves[] = {
    kCloseShot,
    dodgeShot(30, longJump),
    kWakeCounter,
    meetInAir(overhead, 25, 70),
    kGate,
    {superReady & between(2, 5), 15, superMove},
    kGrab,
    {closerThan(4), 5, forwardJump},
    {closerThan(3), 4, depthJump},
    {closerThan(4), 3, backJump},
    kMixedAttack,
    {hasAirCombo & between(4, 7), 15, airCombo},
    {between(3, 7), 23, ballAttack},
    {closerThan(5), 7, creativeAttack},
    {between(5, 7), 8, forwardJump},
    {between(3, 6), 5, plainJump},
};

// Strides stay at their default here; stridingAt builds on this plan, so a change made here
// reaches all seven bosses.
constexpr Plan glidingAt(int nearest) {
    return {.distance = {nearest, 4}, .closing = {.chance = 40}, .circling = {.chance = 15}};
}

constexpr Plan stridingAt(int nearest) {
    Plan plan = glidingAt(nearest);
    plan.strides = true;
    return plan;
}

}  // namespace

constexpr Profile kNameless{.entry = kBossEntry, .plan = stridingAt(3), .moves = kNamelessMoves};
constexpr Profile kShmeenis{.entry = kBossEntry, .plan = stridingAt(3), .moves = kShmeenisMoves};
constexpr Profile kHanger{.entry = kBossEntry, .plan = stridingAt(4), .moves = kHangerMoves};
constexpr Profile kJacob{.entry = kBossEntry, .plan = stridingAt(4), .moves = kJacobMoves};
constexpr Profile kMessenger{.entry = kBossEntry, .plan = glidingAt(4), .moves = kMessengerMoves};
// Differs from kBossEntry only in leaving sinksLink unset.
constexpr Profile kEnvoy{
    .entry = {.becomesDefault = true, .showsSelf = true}, .plan = glidingAt(4), .moves = kEnvoyMoves};
constexpr Profile kCrushinator{.entry = kBossEntry, .plan = glidingAt(3), .moves = kCrushinatorMoves};

}  // namespace ai
