/*
 * Builds the constant profiles of the campaign's bosses, plain data for the walker: what happens
 * on entry, how the boss walks, which distance it keeps and which moves it may choose. A move list
 * is read from the top, so the order of its rows is their priority: the answer to a shot comes
 * first, and the gate cuts off the ordinary attacks below it while the target is out of line. The
 * small hooks change the fighter or wake others when a profile is entered.
 */
#include <algorithm>

#include "ai/routines/shared_rules.h"
#include "core/common.h"
#include "director/game_ui.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"

// The bosses of the campaign, who judge distance along x and z apart.
namespace ai {
namespace {

constexpr int kLongestGrace = 5;

// An invFrame further ahead is pulled in and a nearer or past one is kept, so this can shorten the
// time but never lengthen it. At frame 1000 a value of 1090 becomes 1005, while 1002 stays.
void cutInvulnerability(Player& self) {
    self.invFrame = std::min(self.invFrame, Common::frameCount + kLongestGrace);
}

void wakeHenchmen(Player&) {
    if (GameUI::mapID == GameUI::kCampaignMap) MapManager::ActivateInBound(CameraBound::current);
}

// The sine is the x part of the heading: at an angle of pi/2 it is 1 and dirX points along
// positive x, at -pi/2 along negative x. dirZ is left alone.
void takeSideFromHeading(Player& self) {
    self.dirX = sideOf(0, std::sin(self.angle));
}

// Circling is given a chance but no pace, so it keeps the default one, while closing in is always
// at 1.2.
constexpr Plan classicPlan(Distance distance, float closingChance, float closingDepth, float circlingChance = 15) {
    return {.distance = distance,
            .strides = true,
            .closing = {.chance = closingChance, .depth = closingDepth, .pace = 1.2f},
            .circling = {.chance = circlingChance}};
}

// Unlike dodgeShot it has no second move: when the roll fails, the rows below get their turn.
constexpr MoveRule jumpShot(int chance) {
    return {below(shotGapSoon, 4), chance, longJump};
}
// It must stay above kGate, or a target out of line would end the list before this row is reached.
constexpr MoveRule kKeepUp{.when = behindCamera, .move = somersault};
constexpr Condition overhead = window(4, 2) & jumpingHigh;
constexpr Condition superLinedUp = hasSuper & window(5, 1);

// It has no row for a jumping target, and its super asks for a window of 7 where superLinedUp asks
// for 5.
constexpr MoveRule kBvulcruxMoves[] = {
    jumpShot(40),
    kKeepUp,
    kGate,
    counterOnWaking(inReachX& below(gapZ, 2), counter),
    attackInWindow(attack),
    {window(8, 2), 8, creativeAttack},
    {hasSuper & window(7, 1), 5, shieldedSuper},
    {window(6, kFar, 4), 7, forwardDoubleJump},
    {window(6, 12, 5), 9, shortHop},
};

constexpr MoveRule kBrockMoves[] = {
    jumpShot(40),
    kKeepUp,
    kGate,
    kSquaredWakeCounter,
    attackInWindow(squared<attack>),
    {window(8, 2), 30, squared<creativeAttack>},
    {window(6, 12, 5), 4, shortHop},
};

constexpr MoveRule kBerfaMoves[] = {
    jumpShot(40),
    {below(shotGapSoon, 3), 80, plainJump},
    {overhead, 25, antiAir},
    kGate,
    kSquaredWakeCounter,
    attackInWindow(attack),
    {window(5, 2), 12, creativeAttack},
    {window(4, 10, 3), 45, ballAttack},
    {window(4, 10, 5), 7, longJump},
    {superLinedUp, 4, superMove},
};

constexpr MoveRule kMacabreMoves[] = {
    jumpShot(50),
    {overhead, 20, antiAir},
    kGate,
    kSquaredWakeCounter,
    attackInWindow(attack),
    {window(4, 8, 4), 7, ballAttack},
    {window(3, 5, 2), 5, creativeAttack},
    {window(3, 6, 5), 9, lowHop},
    {window(10, 4), 13, roll},
    {superLinedUp, 4, superMove},
};

// The counter on waking stands above the gate here, so it can be taken even against a target out
// of line; the other lists of this file have it below.
constexpr MoveRule kEagleMoves[] = {
    jumpShot(50),
    counterOnWaking(window(2.5f, 2) & atHeight(1, 2), counter),
    {overhead, 25, antiAir},
    kGate,
    attackInWindow(attack),
    {window(6, 2), 15, creativeAttack},
    {window(4, 11, 4), 30, ballAttack},
    {window(10, 4), 15, roll},
    {window(4, 10, 5), 8, shortHop},
    {superLinedUp, 4, superMove},
};

constexpr MoveRule kSmithMoves[] = {
    {below(shotGapLater, 3), 40, dodgeHop},
    {overhead, 15, squared<antiAir>},
    kGate,
    counterOnWaking(window(2.8f, 2), squared<counter>),
    attackInWindow(squared<attack>),
    {window(6, 2), 10, squared<creativeAttack>},
    {window(4, 12, 4), 50, squared<ballAttack>},
    {window(8, 8), 12, backRoll},
    {window(4, 10, 5), 7, shortHop},
    {superLinedUp, 3, superMove},
};

}  // namespace

// A constexpr variable is private to its file unless it was declared extern before. The
// declaration in routines.h, reached through shared_rules.h, is what lets other files link to this
// one.
constexpr Profile kBvulcrux{
    .entry = {.extra = cutInvulnerability},
    .manner = {.slowsOnArrival = false},
    .plan = classicPlan({4, 3}, 30, 0.2f, 10),
    .moves = kBvulcruxMoves,
};

constexpr Profile kBrock{.plan = classicPlan({4, 4}, 40, 0.2f), .moves = kBrockMoves};

constexpr Profile kBerfa{.entry = {.extra = wakeHenchmen}, .plan = classicPlan({3, 5}, 40, 0.3f), .moves = kBerfaMoves};

constexpr Profile kMacabre{
    .entry = {.extra = takeSideFromHeading},
    .manner = {.steerPeriod = 10, .keepsDetours = false},
    .plan = classicPlan({5, 6}, 30, 0.3f),
    .moves = kMacabreMoves,
};

constexpr Profile kEagle{
    .entry = {.sinksLink = true, .showsSelf = true},
    .manner = {.keepsDetours = false},
    .plan = classicPlan({2, 7}, 30, 0.3f),
    .moves = kEagleMoves,
};

constexpr Profile kSmith{.plan = classicPlan({7, 5}, 40, 0.3f), .turnsToDecide = true, .moves = kSmithMoves};

}  // namespace ai
