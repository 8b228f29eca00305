#include "tools/common/bot/fair_play.h"

#include <algorithm>
#include <cmath>

#include "core/common.h"
#include "core/content/item.h"
#include "tools/common/bot/aims.h"
#include "tools/common/bot/fighting.h"
#include "tools/common/bot/navigator.h"
#include "tools/common/bot/pad.h"
#include "world/player.h"

namespace {

using Button = Pad::Button;
using Kind = FairAim::Kind;
using Pose = Sighting::Pose;

constexpr Vec3 kFightingRoom{1.4f, 0.9f, 0.4f};
constexpr Vec3 kGrabbingRoom{0.3f, 1.2f, 0.3f};
constexpr float kNever = 1e9f;
/// Entering the next part of the street comes after the sleepers on screen.
constexpr float kWayReluctance = 200;

using namespace fighting;

/// Past this part of its clip a blow has been dealt.
constexpr float kBlowOver = 0.6f;
/// So many foes this near, on both sides, are a crowd to step out of.
constexpr int kCrowd = 3;
constexpr float kCrowdRadius = 3;
/// From this far through its clip of being hurt, a fighter is drawn lying down.
constexpr float kLyingPose = 0.7f;
/// Below this share of its health a fighter goes for food that it sees, before any foe: the food's worth is known
/// only while it is well short of full health, and flitting between a foe and a burger takes neither.
constexpr float kPeckish = 0.6f;
/// A pick-up that it has set off for is kept to unless another is nearer by so much: turning to whichever a late look
/// puts a hair nearer, a fighter halfway between two burgers turns back and forth between them for good.
constexpr float kKeptToThePickUp = 0.5f;
/// Half the width of the screen. A fighter within this of its right edge is as far on as the screen lets it go.
constexpr float kHalfScreen = 6.5f, kAtTheEdge = 0.8f;

float distance(Vec3 from, Vec3 to) {
    const Vec3 offset = to - from;
    return Vec3{offset.x, 2 * offset.y, offset.z}.length();
}

bool isFoe(const Self& me, const Sighting& thing) {
    return thing.kind == Sighting::Kind::Fighter && thing.team > 0 && thing.team != me.team;
}

float reachOf(const Self& me) {
    return me.shoots ? 5 : me.isUnarmed ? kReach : kReach + 0.7f;
}

/// Lower is more pressing. Distances count in full, so anything near enough wins.
float reluctance(const Self& me, const Sighting& thing, Kind kind) {
    const float way = distance(me.position, expectedPosition(thing));
    // Whoever rides cannot pick anything up.
    if (me.isRiding && (kind == Kind::Food || kind == Kind::Weapon)) return kNever;
    switch (kind) {
        case Kind::Foe: return way + (thing.pose == Pose::Hurt && !thing.isGrounded ? 3 : 0);
        case Kind::Food: return way > 12 || me.health > kPeckish ? kNever : way - 12;
        case Kind::Weapon: return me.isUnarmed && way < 10 ? way + 4 : kNever;
        case Kind::Crate: return way < 10 ? way + (me.health < 0.5f ? 2 : 40) : kNever;
        case Kind::Sleeper: return way + 100;
        default: return kNever;
    }
}

Kind kindOf(const Self& me, const Sighting& thing) {
    switch (thing.kind) {
        case Sighting::Kind::Fighter:
            return !isFoe(me, thing) ? Kind::None : thing.pose == Pose::Asleep ? Kind::Sleeper : Kind::Foe;
        case Sighting::Kind::Food: return Kind::Food;
        case Sighting::Kind::Weapon: return Kind::Weapon;
        case Sighting::Kind::Crate: return Kind::Crate;
        default: return Kind::None;
    }
}

bool isComingAt(const Self& me, const Sighting& shot) {
    const Vec3 offset = me.position - expectedPosition(shot);
    const float lead = offset.x * shot.velocity.x > 0 ? std::fabs(shot.velocity.x) * 24 : 0;
    return std::fabs(offset.x) < lead + 1.8f && std::fabs(offset.z) < 1.8f && std::fabs(offset.y + 1) < 2.5f;
}

bool isVaultable(const Self& me, const Sighting& shot) {
    const float gap = std::fabs(me.position.x - expectedPosition(shot).x) - kDangerWidth;
    return shot.kind == Sighting::Kind::Shot && shot.velocity.x != 0 && gap > std::fabs(shot.velocity.x) * kVaultSteps;
}

/// A blow, a special move or a grab that it sees on its way, aimed along the fighter's lane.
bool isSwingingAt(const Self& me, const Sighting& foe, const DuelWatch& duel) {
    const Vec3 offset = me.position - expectedPosition(foe);
    if (std::fabs(offset.y) > 4 || std::fabs(offset.z) > kDangerWidth) return false;
    const bool isBlow = foe.pose == Pose::Blow;
    if (!isBlow && foe.pose != Pose::Special && foe.pose != Pose::Grab) return false;
    // Alone with a boss, a special move of his that is seen in the air is coming down already: guarding it then only
    // hands him the time in which he could have been hit.
    if (duel.isOn && foe.pose == Pose::Special && !foe.isGrounded) return false;
    // In side view any blow can be guarded. Elsewhere only the slower moves can be stepped away from.
    if (isBlow && !me.isSideView) return false;
    const bool isRushing = std::fabs(foe.velocity.x) > 0.1f;
    const float range = isBlow ? foe.reach + 0.5f : isRushing ? 8 : kDashLength;
    return foe.poseTime < kBlowOver && offset.x * foe.facing > -1 && std::fabs(offset.x) < range;
}

const Sighting* findThreat(const Self& me, const View& view, const DuelWatch& duel) {
    for (const Sighting& thing : view.things) {
        if (thing.team == me.team || thing.team <= 0) continue;
        if (thing.kind == Sighting::Kind::Shot ? isComingAt(me, thing)
                                               : isFoe(me, thing) && isSwingingAt(me, thing, duel))
            return &thing;
    }
    return nullptr;
}

bool wantsCharge(const Self& me, const Sighting& foe) {
    return foe.isBoss && me.isUnarmed && !me.isAirborne;
}

}  // namespace

Self Self::of(const Player& me) {
    const Item& moves = *me.item;
    const bool shoots = me.attackState == GameObj::ST_GUN || me.attackState == GameObj::ST_ROCKET ||
                        me.state == GameObj::ST_TANK || me.state == GameObj::S_CARRY;
    const bool isAirborne = me.state == GameObj::S_JUMP || me.state == GameObj::S_DOUBLEJUMP;
    return {
        .position = me.pos,
        .facing = me.dirX >= 0 ? 1.0f : -1.0f,
        .team = me.teamID,
        .isGrounded = me.isGrounded(),
        .isSideView = me.isPlatformer,
        .isFree = me.state == me.defaultState || me.state == GameObj::S_CRAWL || me.state == me.attackState ||
                  me.state == GameObj::S_LOWATTACK,
        .isAirborne = isAirborne,
        .isGuarding = me.state == GameObj::S_BLOCK,
        .isStanding = me.state == me.defaultState,
        .health = me.maxHP > 0 ? me.hp / me.maxHP : 0,
        .isComboReady = moves.hasCombo && me.chargeRatioX >= 1,
        .isSuperReady = moves.hasSuper && me.chargeRatioY >= 1,
        .hasGesture = moves.hasGesture,
        .hasAirCombo = moves.hasAirCombo && me.chargeRatioX >= 1,
        .hasAirSuper = moves.hasAirSuper && me.chargeRatioY >= 1,
        .shoots = shoots,
        .isRiding = me.state == GameObj::ST_BIKE || me.state == GameObj::ST_TANK,
        .isClimbing = me.state == GameObj::S_CLIMB,
        .isCarrying = me.state == GameObj::S_CARRY,
        .isHurt = me.state == GameObj::S_HURT || me.state == GameObj::S_FALL || me.state == GameObj::S_SPLAT,
        .isUnarmed = me.attackState == GameObj::S_ATTACK,
        .attackHeld = me.kPressA,
        .airSteps = isAirborne ? me.stateFrame : 0,
    };
}

std::string FairAim::describe() const {
    constexpr const char* kVerbs[] = {"wait", "fight", "eat", "pick up", "break", "wake", "walk on"};
    return kVerbs[static_cast<int>(kind)] + (thing.look.empty() ? "" : " " + thing.look);
}

bool Legs::canWalk(Vec3 offset) const {
    return navigator_.canWalk(body_, offset);
}

void Legs::edgeTowards(Vec3 point, Pad& pad) const {
    navigator_.edgeTowards(body_, point, pad);
}

Vec3 expectedPosition(const Sighting& thing) {
    Vec3 ahead = thing.velocity * static_cast<float>(Perception::kDelay);
    if (thing.kind == Sighting::Kind::Fighter && thing.isGrounded) ahead.y = 0;
    return thing.position + ahead;
}

FairAim wayOn(const Self& me, const View& view) {
    const float edgeX = view.middleX + kHalfScreen - kAtTheEdge / 2;
    return {Kind::Way, {.look = "on"}, {{edgeX, me.position.y, me.position.z}, {kAtTheEdge / 2, 8, 8}}};
}

FairAim chooseFairAim(const Self& me, const View& view, const FairAim& way,
                      const std::function<bool(const Sighting&)>& isWorthTrying, std::uintptr_t setOffFor) {
    FairAim best = way;
    float least = best.kind == Kind::Way ? kWayReluctance : kNever;
    for (const Sighting& thing : view.things) {
        const Kind kind = kindOf(me, thing);
        if (kind == Kind::None || !isWorthTrying(thing)) continue;
        const bool isKept = thing.id == setOffFor && (kind == Kind::Food || kind == Kind::Weapon);
        const float score = reluctance(me, thing, kind) - (isKept ? kKeptToThePickUp : 0);
        if (score >= least) continue;
        least = score;
        const bool isHit = kind == Kind::Foe || kind == Kind::Sleeper || kind == Kind::Crate;
        best = {kind, thing, {expectedPosition(thing), isHit ? kFightingRoom : kGrabbingRoom}};
    }
    return best;
}

void DuelWatch::watch(const Self& me, const View& view) {
    int awake = 0;
    const Sighting* boss = nullptr;
    for (const Sighting& thing : view.things) {
        if (!isFoe(me, thing) || thing.pose == Pose::Asleep) continue;
        ++awake;
        if (thing.isBoss) boss = &thing;
    }
    isOn = awake == 1 && boss;
}

bool FairBrawler::evade(const Self& me, const View& view, const Legs& ground, Pad& pad) const {
    const Sighting* threat = me.isAirborne ? nullptr : findThreat(me, view, duel_);
    if (!threat) return false;
    if (me.attackHeld > kHeldSteps || me.isGuarding) pad.hold(Button::A);
    const Vec3 aside = kForward * (me.position.z > expectedPosition(*threat).z ? 1.0f : -1.0f);
    if (!me.isSideView)
        ground.edgeTowards(me.position + (ground.canWalk(aside) ? aside : -aside), pad);
    else if (threat->pose == Pose::Grab || (isVaultable(me, *threat) && me.isFree))
        pad.tap(Button::B);
    else
        pad.push(0, -1);
    return true;
}

bool FairBrawler::keepClear(const Self& me, const View& view, const Legs& ground, Pad& pad) const {
    if (me.isSideView || me.isAirborne || !me.isFree) return false;
    int near = 0, left = 0, right = 0;
    Vec3 middle;
    for (const Sighting& thing : view.things) {
        if (!isFoe(me, thing) || thing.pose == Pose::Asleep) continue;
        const Vec3 at = expectedPosition(thing);
        if (distance(me.position, at) > kCrowdRadius) continue;
        ++near;
        middle += at;
        (at.x < me.position.x ? left : right) += 1;
    }
    if (near < kCrowd || left == 0 || right == 0) return false;
    middle = middle / static_cast<float>(near);
    const Vec3 away = kForward * (me.position.z >= middle.z ? 1.0f : -1.0f) * 2;
    ground.edgeTowards(me.position + (ground.canWalk(away) ? away : -away), pad);
    return true;
}

void FairBrawler::fight(const Self& me, const Sighting& foe, const Legs& ground, Pad& pad) {
    const bool isFighter = foe.kind == Sighting::Kind::Fighter;
    const Vec3 offset = expectedPosition(foe) - me.position;
    const float side = offset.x >= 0 ? 1.0f : -1.0f;
    const float gap = std::fabs(offset.x), reach = me.attackHeld > kChargedSteps ? kChargeReach : reachOf(me);
    const bool isLinedUp = me.isSideView || std::fabs(offset.z) < kLaneWidth;
    const bool facesFoe = me.facing * side > 0 || gap < 0.3f;
    // A fighter in the air after a blow cannot be hit again until it is down.
    // Nor while it lies still after a fall, as it does until it gets up.
    const bool isLying = foe.pose == Pose::Hurt && foe.isGrounded && foe.poseTime >= kLyingPose;
    const bool canBeHit = !(foe.pose == Pose::Hurt && !foe.isGrounded) && !isLying;

    if (isLinedUp && gap < reach && facesFoe && canBeHit) return strike(me, foe, ground, pad);
    const bool hasRoom = ground.canWalk(kRight * side * kDashLength);
    const bool isAwake = isFighter && foe.pose != Pose::Asleep;
    if (isLinedUp && facesFoe && canBeHit && hasRoom && isAwake) {
        if (gap < kSuperReach && me.isSuperReady)
            pad.tap(Button::Y);
        else if (gap < kDashLength && me.isComboReady)
            pad.tap(Button::X);
    }
    const float closeBy = gap > reach - 0.3f || !facesFoe ? side : 0;
    ground.edgeTowards(me.position + Vec3{closeBy, 0, offset.z}, pad);
    if (!facesFoe && isLinedUp && gap < reach) pad.push(static_cast<int>(side), 0);
    if (isFighter && hasRoom && (me.attackHeld > kHeldSteps || wantsCharge(me, foe))) pad.hold(Button::A);
}

void FairBrawler::strike(const Self& me, const Sighting& foe, const Legs& ground, Pad& pad) {
    if (me.attackHeld > kChargedSteps) {
        if (!me.isFree) pad.hold(Button::A);
        return;
    }
    const int now = Common::frameCount;
    const bool isFighter = foe.kind == Sighting::Kind::Fighter;
    const bool hasRoom = isFighter && ground.canWalk(kRight * me.facing * kDashLength);
    const bool isFoeAbove = expectedPosition(foe).y > me.position.y + 1.2f && foe.isGrounded;

    if (me.isAirborne) {
        if (me.airSteps < 12) return;
        if (hasRoom && me.hasAirSuper) return pad.tap(Button::Y);
        return pad.tap(hasRoom && me.hasAirCombo ? Button::X : Button::A);
    }
    if (me.isFree && me.isGrounded && isFighter && foe.pose != Pose::Asleep && (isFoeAbove || now >= nextLeap_)) {
        nextLeap_ = now + kLeapInterval;
        return pad.tap(Button::B);
    }
    const bool canCancel = hasRoom && me.isFree;
    if (canCancel && me.isSuperReady) return pad.tap(Button::Y);
    if (canCancel && me.isComboReady) return pad.tap(Button::X);
    if (canCancel && me.hasGesture && now >= nextGesture_) {
        nextGesture_ = now + kGestureInterval;
        return pad.tap(Button::Y);
    }
    // From a crouch the guard is up again at once.
    if (me.isSideView && me.isUnarmed) pad.push(0, -1);
    hasRoom&& wantsCharge(me, foe) ? pad.hold(Button::A) : pad.tap(Button::A);
}
