/*
 * Defines the profiles of the ordinary enemies and of a bomb carrier. Most share one manner and
 * one plan builder and differ in distance, closing depth and moves; two replace the walking step
 * with their own. Their lists have no reflexes: a target out of line stops them at the gate, and
 * the carrier has a single throw.
 */
#include "ai/routines/shared_rules.h"
#include "ai/states.h"
#include "world/mount.h"

// The common enemies, who share their target's two flanks, and anyone who carries a bomb.
namespace ai {
namespace {

constexpr Manner kCommonManner{.leavesWhenFar = true,
                               .resyncs = true,
                               .claimsFlanks = true,
                               .slowsOnArrival = false,
                               .groundHold = -0.1f,
                               .backOff = 8,
                               .backsOffFromThrown = true};

// In a side view a separate, shorter distance applies, whatever nearest is passed in. Only the
// nearest fighter closes in.
constexpr Plan commonPlan(int nearest, float closingDepth) {
    return {.pace = 0.8f,
            .distance = {nearest, 3},
            .sideViewDistance = Distance{2, 2},
            .closing = {.depth = closingDepth, .pace = 1, .onlyIfNearest = true}};
}

// Destroys the mount's whole game object, and does nothing for a fighter without a mount.
void scrapMount(Player& self) {
    if (self.objMount) engine::destroy(&self.objMount->object());
}

// Kept as the last row, so it is rolled only when nothing above it was chosen.
constexpr MoveRule kRareCreative{below(distance, 4), 3, squared<creativeAttack>};

constexpr MoveRule kWalkerMoves[] = {
    kGate,
    attackInWindow(squared<attack>),
    kRareCreative,
};

// The chance to shoot comes from the character's item, so fighters with the same list can shoot
// more or less often.
constexpr MoveRule kShooterMoves[] = {
    kGate,
    attackInWindow(squared<attack>),
    {between(distance, 3, 8), &Item::aiShootPercent, squared<ballAttack>},
    kRareCreative,
};

constexpr MoveRule kJumperMoves[] = {
    kGate,
    attackInWindow(squared<attack>),
    {below(distance, 4), 3, leap},
    {below(distance, 6), 4, enter<GameObj::AI_DOUBLEJUMPFORWARD>},
    kRareCreative,
};

// The attack has a fixed chance of 50 instead of the item's aiAttackPercent, and waits for
// targetRested.
constexpr MoveRule kVigilanteMoves[] = {
    kGate,
    {targetRested & inAttackWindow, 50, squared<attack>},
    {below(distance, 4), 4, leap},
    {below(distance, 6), 6, somersault},
    {below(distance, 4), 5, squared<creativeAttack>},
};

// There is no gate, so a throw depends on distance and rise alone.
constexpr MoveRule kCarrierMoves[] = {
    {between(2, 5) & between(rise, -5, 2), 30, enter<GameObj::S_THROW>},
};

}  // namespace

constexpr Profile kWalker{
    .entry = {.extra = scrapMount}, .manner = kCommonManner, .plan = commonPlan(4, 0.3f), .moves = kWalkerMoves};
constexpr Profile kWeakShooter{.manner = kCommonManner, .plan = commonPlan(5, 0.2f), .moves = kShooterMoves};
constexpr Profile kWeakJumper{.manner = kCommonManner, .plan = commonPlan(4, 0.2f), .moves = kJumperMoves};
// It gives no plan, since chase takes the place of the default step.
constexpr Profile kVigilante{.step = chase, .manner = kCommonManner, .moves = kVigilanteMoves};

constexpr Profile kCarrier{
    .step = carry,
    .manner = {.resyncs = true},
    .plan = {.pace = 0.8f, .distance = {5, 3}, .closing = {.chance = 40}, .circling = {.chance = 15}},
    .moves = kCarrierMoves,
};

}  // namespace ai
