#include "tools/common/bot/own_fighter.h"

#include <algorithm>
#include <cmath>

#include "core/common.h"
#include "core/content/item.h"
#include "platform/animation.h"
#include "tools/common/bot/fair_play.h"
#include "tools/common/bot/terrain.h"
#include "world/player.h"

namespace {

using Pose = OwnLook::Pose;
using Move = OwnFighter::Move;

/// So many strides and lengths of a move are remembered.
constexpr std::size_t kRemembered = 24;
/// Strides seen before the walk is reckoned at all.
constexpr std::size_t kFewestStrides = 6;
/// Until a move has been seen through, it is taken to last this long: a little longer than most.
constexpr int kGuessedLengths[] = {16, 50, 80, 50, 40, 30, 0, 0, 0, 0};
/// From this far through its clip of being hurt, a fighter is drawn lying down.
constexpr float kLyingPose = 0.7f;
/// A stretch longer than this was not one move.
constexpr int kLongestMove = 240;
/// Holding attack any longer than this makes its release a charged attack.
constexpr int kChargedHold = 22;
/// A jump carries the fighter along and across at these shares of its walking pace.
constexpr float kAirPaceAlong = 0.9f, kAirPaceAcross = 0.8f;
/// A jump seen to end sooner than this was cut short.
constexpr int kShortestJump = 12;
/// The fighter answers the stick a step after it is pushed.
constexpr int kStickLag = 1;

bool isFreePose(Pose pose) {
    return pose == Pose::Stand || pose == Pose::Crouch || pose == Pose::Jab;
}

/// Stooping over something to take it plays the crouch's clip: a crouch in a side view, a guard otherwise.
bool isStoop(const OwnLook& seen) {
    return seen.pose == (seen.isSideView ? Pose::Crouch : Pose::Guard);
}

bool isWeaponSwing(const std::string& clip) {
    return clip.starts_with("item") && clip.ends_with("attack");
}

Pose poseOf(const Player& me) {
    const std::string& clip = me.animName;
    if (clip.empty() || clip == me.walkAnim || clip == me.rideAnim || (me.item && clip == me.item->idleAnim))
        return Pose::Stand;
    if (clip == me.crawlAnim) return me.isPlatformer ? Pose::Crouch : Pose::Guard;
    if (clip == me.attackAnim || clip == me.lowAttackAnim || isWeaponSwing(clip))
        return me.isGrounded() ? Pose::Jab : Pose::Kick;
    if (clip == me.flipAnim) return Pose::Air;
    // The jump's clip holds still in a jump, and plays through in a kick.
    if (clip == me.jumpAnim && !me.isGrounded()) return me.animSpeed == 0 ? Pose::Air : Pose::Kick;
    if (clip == me.climbAnim) return Pose::Climb;
    if (clip == me.carryAnim) return Pose::Carry;
    if (clip == me.hurtAnim) return Pose::Hurt;
    return Pose::Busy;
}

float median(std::vector<float> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::ranges::nth_element(values, middle);
    return *middle;
}

template <typename T>
void remember(std::vector<T>& kept, T value) {
    if (kept.size() == kRemembered) kept.erase(kept.begin());
    kept.push_back(value);
}

}  // namespace

OwnLook OwnLook::of(const Player& me) {
    const bool shoots = me.attackState == GameObj::ST_GUN || me.attackState == GameObj::ST_ROCKET ||
                        me.state == GameObj::ST_TANK || me.state == GameObj::S_CARRY;
    const Item& moves = *me.item;
    const Animation* clips = me.animation();
    // Seen walking across the street, the fighter shows neither side.
    const float side = me.object().forward().x;
    return {
        .step = Common::frameCount,
        .look = me.name(),
        .position = me.object().position(),
        .facing = std::fabs(side) < 0.2f ? 0.0f
                  : side > 0             ? 1.0f
                                         : -1.0f,
        .isGrounded = me.isGrounded(),
        .isSideView = me.isPlatformer,
        .pose = poseOf(me),
        .poseTime = clips && !me.animName.empty() ? clips->normalizedTime(me.animName) : 0,
        .health = me.maxHP > 0 ? me.hp / me.maxHP : 0,
        .isComboReady = moves.hasCombo && me.chargeRatioX >= 1,
        .isSuperReady = moves.hasSuper && me.chargeRatioY >= 1,
        .isAirComboReady = moves.hasAirCombo && me.chargeRatioX >= 1,
        .isAirSuperReady = moves.hasAirSuper && me.chargeRatioY >= 1,
        .shoots = shoots,
        .isRiding = me.state == GameObj::ST_BIKE || me.state == GameObj::ST_TANK,
        .isUnarmed = me.attackState == GameObj::S_ATTACK,
    };
}

void OwnFighter::look(const OwnLook& seen) {
    // A super's flash holds the game still while the screen goes on showing it: the same step, seen again.
    if (!looks_.empty() && looks_.back().step == seen.step) {
        looks_.back().isHeld = true;
        return;
    }
    looks_.push_back(seen);
    if (looks_.back().facing == 0) looks_.back().facing = looks_.size() > 1 ? looks_[looks_.size() - 2].facing : 1;
    // Enough for the longest lateness, a move seen through and a jump.
    while (looks_.size() > 400) looks_.pop_front();
    while (!presses_.empty() && presses_.front().step < looks_.front().step - 2) presses_.pop_front();
}

void OwnFighter::pressed(const OwnPress& press) {
    // Pressed while the game stands still, it moves nothing.
    if (!presses_.empty() && presses_.back().step == press.step) return;
    presses_.push_back(press);
}

void OwnFighter::forget() {
    looks_.clear();
    presses_.clear();
    learnedTo_ = -(1 << 30);
}

int OwnFighter::lengthOf(Move move) const {
    const std::vector<int>& seen = lengths_[static_cast<std::size_t>(move)];
    if (seen.empty()) return kGuessedLengths[static_cast<std::size_t>(move)];
    const std::vector<int> recent(seen.end() - std::min<std::ptrdiff_t>(std::ssize(seen), 7), seen.end());
    // A move that the hand began is waited out for as long as the longest of the last few took, as a blow that it
    // lands holds the fighter a while longer; what the hand did not begin, for as long as usual.
    if (move < Move::Flinch) return *std::ranges::max_element(recent);
    return static_cast<int>(median({recent.begin(), recent.end()}));
}

Vec3 OwnFighter::pace() const {
    const auto of = [](const std::vector<float>& strides) {
        return strides.size() < kFewestStrides ? 0.0f : median(strides);
    };
    return {of(strides_[0]), 0, of(strides_[1])};
}

void OwnFighter::expectJump(float speed, float gravity) {
    expectedPull_ = gravity;
    if (!arc_.empty() || jumpLength_ > 0 || speed <= 0 || gravity >= 0) return;
    arc_.push_back(0);
    for (float height = speed, rise = speed + gravity; height > 0; height += rise, rise += gravity)
        arc_.push_back(height);
    arc_.push_back(0);
    jumpLength_ = static_cast<int>(arc_.size());
}

float OwnFighter::heightAt(int steps) const {
    if (arc_.empty() || steps < 0) return 0;
    return arc_[std::min<std::size_t>(static_cast<std::size_t>(steps), arc_.size() - 1)];
}

namespace {

/// One step of a walk by `by`, along the street and across it in turn, as the ground drawn on screen lets it go: a
/// step into a wall goes no further that way, and one off an edge leaves the fighter with nothing under it, which
/// `dropped` tells. Ground that it has not surveyed is walked on as flat.
Vec3 walkOn(const Terrain* ground, Vec3 at, Vec3 by, bool& dropped) {
    if (!ground) return at + by;
    for (float Vec3::*axis : {&Vec3::x, &Vec3::z}) {
        if (by.*axis == 0) continue;
        Vec3 to = at;
        to.*axis += by.*axis;
        const Column column = ground->columnAt(to.x, to.z);
        if (column.floors.empty() && column.solids.empty()) {
            at = to;
        } else if (const std::optional<Floor> floor = column.footing(at.y)) {
            at = {to.x, floor->y, to.z};
        } else if (!column.blocks(at.y, Terrain::kStepUp)) {
            at = to;
            dropped = true;
        }
    }
    return at;
}

/// The floor that a fighter coming down from `from` to `to` meets on the way, if any.
std::optional<float> landingOn(const Terrain* ground, Vec3 from, Vec3 to) {
    if (!ground || to.y >= from.y) return std::nullopt;
    const std::optional<Floor> floor = ground->columnAt(to.x, to.z).landing(from.y + 0.01f);
    return floor && floor->y >= to.y ? std::optional(floor->y) : std::nullopt;
}

/// The press on that step, if the hand sent one.
const OwnPress* pressOn(const std::deque<OwnPress>& presses, int step) {
    const auto found = std::ranges::lower_bound(presses, step, {}, &OwnPress::step);
    return found != presses.end() && found->step == step ? &*found : nullptr;
}

/// A combo or a super that it begins empties the gauge that the HUD showed full, in the air too.
void spendGauge(Self& me, Move move) {
    if (move == Move::Combo) me.isComboReady = me.hasAirCombo = false;
    if (move == Move::Super) me.isSuperReady = me.hasAirSuper = false;
}

/// What a move seen but not pressed for is taken to be: a guard, or any other.
Move unpressedMoveOf(const OwnLook& first) {
    return first.pose == Pose::Guard ? Move::Guard : Move::Other;
}

/// The move that a press begins from a fighter standing free with the gauges that `before` shows, if any.
std::optional<Move> moveOf(const OwnPress& press, bool isComboReady, bool isSuperReady, int heldA) {
    using B = OwnPress::Button;
    if (press.down[B::X] && isComboReady) return Move::Combo;
    if (press.down[B::Y]) return isSuperReady ? Move::Super : Move::Gesture;
    if (!press.held[B::A] && heldA > kChargedHold) return Move::Charge;
    if (press.down[B::A]) return press.picksUp ? Move::PickUp : Move::Jab;
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, OwnFighter::Move>> OwnFighter::blowIn(std::size_t first, std::size_t last) const {
    std::optional<std::size_t> landed;
    for (std::size_t i = std::max<std::size_t>(first, 1); i <= last; ++i)
        if (looks_[i].health < looks_[i - 1].health) landed = i;
    if (!landed) return std::nullopt;
    bool isDown = false;
    for (std::size_t i = *landed; i <= last; ++i)
        isDown = isDown || !looks_[i].isGrounded || (looks_[i].pose == Pose::Hurt && looks_[i].poseTime >= kLyingPose);
    return std::pair{looks_[*landed].step, isDown ? Move::Fall : Move::Flinch};
}

void OwnFighter::learnFrom(std::size_t at) {
    if (at == 0) return;
    const OwnLook& now = looks_[at];
    const OwnLook& before = looks_[at - 1];
    if (now.look != before.look || now.step != before.step + 1) return;
    // Walking, the fighter went as far as a stride takes it.
    const OwnPress* push = pressOn(presses_, before.step);
    if (push && now.pose == Pose::Stand && before.pose == Pose::Stand && now.isGrounded && before.isGrounded &&
        !now.isRiding) {
        const Vec3 moved = now.position - before.position;
        if (push->stick.x != 0 && std::fabs(moved.x) > 0.005f) remember(strides_[0], std::fabs(moved.x));
        if (push->stick.y != 0 && std::fabs(moved.z) > 0.005f) remember(strides_[1], std::fabs(moved.z));
    }
    if (!isFreePose(now.pose) || now.pose == Pose::Jab || !now.isGrounded) return;
    // In a side view the stoop over a pick-up shows as a crouch, which leaves the fighter free to walk off.
    if (before.pose == Pose::Crouch && before.isSideView && now.pose == Pose::Stand) {
        std::size_t first = at - 1;
        while (first > 0 && looks_[first - 1].step == looks_[first].step - 1 &&
               looks_[first - 1].pose == Pose::Crouch && at - first < kLongestMove)
            --first;
        if (first == 0 || looks_[first - 1].step != looks_[first].step - 1) return;
        for (int step = looks_[first - 1].step - 1; step <= looks_[first - 1].step; ++step)
            if (const OwnPress* press = pressOn(presses_, step); press && press->picksUp && press->down[OwnPress::A])
                return remember(lengths_[static_cast<std::size_t>(Move::PickUp)], now.step - step);
        return;
    }
    if (isFreePose(before.pose) && before.pose != Pose::Jab) return;
    // Free again: back to the look before the stretch of a move or a jump began, and the press that began it.
    std::size_t first = at - 1;
    bool isHurt = false, isJump = true;
    while (first > 0 && looks_[first - 1].step == looks_[first].step - 1 && looks_[first - 1].pose != Pose::Stand &&
           looks_[first - 1].pose != Pose::Crouch && at - first < kLongestMove) {
        --first;
    }
    if (first == 0 || looks_[first - 1].step != looks_[first].step - 1) return;
    for (std::size_t i = first; i < at; ++i) {
        isHurt = isHurt || looks_[i].health < looks_[i - 1].health;
        isJump = isJump && (looks_[i].pose == Pose::Air);
    }
    if (isHurt) {
        const std::optional<std::pair<int, Move>> blow = blowIn(first, at);
        if (blow) remember(lengths_[static_cast<std::size_t>(blow->second)], now.step - blow->first);
        return;
    }
    const OwnLook& start = looks_[first - 1];
    int heldA = 0;
    for (int step = start.step - 30; step < start.step; ++step)
        if (const OwnPress* press = pressOn(presses_, step)) heldA = press->held[OwnPress::A] ? heldA + 1 : 0;
    for (int step = start.step - 1; step <= start.step; ++step) {
        const OwnPress* press = pressOn(presses_, step);
        if (!press) continue;
        if (isJump && press->down[OwnPress::B]) {
            // A hop cut short, as by a ledge or a deck met on the way up, shows no arc.
            if (now.step - step < kShortestJump) return;
            arc_.clear();
            for (std::size_t i = first - 1; i <= at; ++i) arc_.push_back(looks_[i].position.y - start.position.y);
            jumpLength_ = now.step - step;
            return;
        }
        std::optional<Move> move = moveOf(*press, start.isComboReady, start.isSuperReady, heldA);
        // A press meant to pick something up that threw a blow instead was a jab.
        if (move == Move::PickUp && !isStoop(looks_[first])) move = Move::Jab;
        if (move && !isJump) return remember(lengths_[static_cast<std::size_t>(*move)], now.step - step);
        if (press->held[OwnPress::A]) ++heldA;
    }
    if (isJump) return;
    const Move other = unpressedMoveOf(looks_[first]);
    remember(lengths_[static_cast<std::size_t>(other)], now.step - looks_[first].step);
}

float OwnFighter::gravity() const {
    std::vector<float> pulls;
    for (std::size_t i = 1; i + 1 < arc_.size(); ++i) pulls.push_back(arc_[i + 1] - 2 * arc_[i] + arc_[i - 1]);
    return pulls.empty() ? expectedPull_ : std::min(median(pulls), 0.0f);
}

std::optional<OwnFooting> OwnFighter::footing(int lateness) const {
    if (looks_.empty()) return std::nullopt;
    const int seenStep = looks_.back().step - lateness;
    const auto seen = std::ranges::lower_bound(looks_, seenStep, {}, &OwnLook::step);
    if (seen == looks_.end() || seen->step != seenStep) return std::nullopt;
    const OwnPress* push = pressOn(presses_, seenStep);
    // Standing or walking on the ground, neither riding, nor shaken by a blow (which its pose shows), nor held still
    // by a flash.
    return OwnFooting{.step = seenStep,
                      .feet = seen->position,
                      .stick = push ? push->stick : engine::Vec2{},
                      .isWalking = seen->pose == Pose::Stand && seen->isGrounded && !seen->isRiding && !seen->isHeld};
}

Self OwnFighter::now(int lateness, int team, bool hasGesture, const Terrain* terrain) {
    int attackHeld = 0;
    for (auto press = presses_.rbegin(); press != presses_.rend() && press->held[OwnPress::A]; ++press) ++attackHeld;
    if (looks_.empty()) return {.team = team, .hasGesture = hasGesture, .attackHeld = attackHeld};
    // The look that the player sees now.
    const int seenStep = looks_.back().step - lateness;
    auto seen = std::ranges::lower_bound(looks_, seenStep, {}, &OwnLook::step);
    if (seen == looks_.end()) seen = looks_.begin();
    const std::size_t at = static_cast<std::size_t>(seen - looks_.begin());
    for (std::size_t i = 0; i <= at; ++i)
        if (looks_[i].step > learnedTo_) learnFrom(i);
    learnedTo_ = seen->step;
    const OwnLook& look = *seen;
    Self me{
        .position = look.position,
        .facing = look.facing,
        .team = team,
        .isGrounded = look.isGrounded,
        .isSideView = look.isSideView,
        .isGuarding = look.pose == Pose::Guard,
        .health = look.health,
        .isComboReady = look.isComboReady,
        .isSuperReady = look.isSuperReady,
        .hasGesture = hasGesture,
        .hasAirCombo = look.isAirComboReady,
        .hasAirSuper = look.isAirSuperReady,
        .shoots = look.shoots,
        .isRiding = look.isRiding,
        .isClimbing = look.pose == Pose::Climb,
        .isCarrying = look.pose == Pose::Carry,
        .isUnarmed = look.isUnarmed,
        .attackHeld = attackHeld,
    };

    enum class Mode {
        Free,
        Air,
        Busy
    } mode = isFreePose(look.pose)    ? Mode::Free
             : look.pose == Pose::Air ? Mode::Air
                                      : Mode::Busy;
    // Until a look shows it free, a move that the hand did not begin lasts.
    constexpr int kUntilSeen = 1 << 20;
    int busyUntil = kUntilSeen, airFrom = kUntilSeen, standingFrom = look.pose == Pose::Jab ? kUntilSeen : 0;
    float takeOffY = look.position.y;
    bool kicked = look.pose == Pose::Kick;
    // In the air along the arc of a jump pressed for, or else falling; how fast it was rising.
    bool isOnArc = false;
    float rise = 0;
    // What began what the look shows: the last press before it that began a move or a jump.
    if (mode != Mode::Free || look.pose == Pose::Jab || kicked) {
        std::size_t first = at;
        while (first > 0 && looks_[first - 1].step == looks_[first].step - 1 &&
               !(isFreePose(looks_[first - 1].pose) && looks_[first - 1].pose != Pose::Jab))
            --first;
        if (first > 0) {
            const OwnLook& start = looks_[first - 1];
            for (int step = start.step - 1; step <= start.step; ++step) {
                const OwnPress* press = pressOn(presses_, step);
                if (!press) continue;
                if (press->down[OwnPress::B] && (mode == Mode::Air || kicked)) {
                    airFrom = step;
                    takeOffY = start.position.y;
                    isOnArc = true;
                } else if (const std::optional<Move> move = moveOf(*press, start.isComboReady, start.isSuperReady, 0);
                           move && mode == Mode::Busy) {
                    busyUntil = std::max(step + lengthOf(*move), look.step + 1);
                } else if (press->down[OwnPress::A] && look.pose == Pose::Jab) {
                    standingFrom = step + lengthOf(Move::Jab);
                }
            }
        }
        // A blow that it was seen to take holds it as long as such blows have held it before.
        const std::optional<std::pair<int, Move>> blow = mode == Mode::Busy ? blowIn(first, at) : std::nullopt;
        const int held = blow ? lengthOf(blow->second) : 0;
        if (held > 0 && blow->first + held > look.step) busyUntil = blow->first + held;
        // So does a guard, or any other move that it was seen in, as long as those have lasted before.
        const Move other = unpressedMoveOf(looks_[first]);
        const int lasts = lengthOf(other);
        if (mode == Mode::Busy && !blow && !kicked && busyUntil == kUntilSeen && lasts > 0 &&
            looks_[first].step + lasts > look.step)
            busyUntil = looks_[first].step + lasts;
    }
    // A move or a blow carries the fighter on as it was seen to move.
    const std::size_t from = at >= 4 && looks_[at - 4].step == look.step - 4 ? at - 4 : at;
    const Vec3 drift = mode == Mode::Busy && from < at ? (look.position - looks_[from].position) / 4.0f : Vec3{};
    const auto landsAt = [this](int from) {
        return jumpLength_ > 0 && from < kUntilSeen ? from + jumpLength_ : kUntilSeen;
    };
    if (mode == Mode::Air || kicked) busyUntil = landsAt(airFrom);
    if (kicked) mode = Mode::Busy;
    if (mode == Mode::Air && at > 0 && looks_[at - 1].step == look.step - 1)
        rise = look.position.y - looks_[at - 1].position.y;
    const float pull = gravity() < 0 ? gravity() : expectedPull_;
    const bool falls = terrain && pull < 0;

    const Vec3 stride = pace();
    int heldA = 0;
    for (const OwnPress& press : presses_) {
        if (press.step >= look.step) break;
        heldA = press.held[OwnPress::A] ? heldA + 1 : 0;
    }
    // A jump pressed on the step before the look shows on the one after it.
    auto firstPress = std::ranges::lower_bound(presses_, look.step, {}, &OwnPress::step);
    if (firstPress != presses_.begin() && mode == Mode::Free && look.isGrounded) {
        const OwnPress& before = *std::prev(firstPress);
        if (before.step == look.step - 1 && before.down[OwnPress::B]) {
            mode = Mode::Air;
            airFrom = before.step;
            busyUntil = landsAt(before.step);
            isOnArc = true;
        }
    }
    for (auto press = firstPress; press != presses_.end(); ++press) {
        const int step = press->step;
        if (mode != Mode::Free && step >= busyUntil) {
            // Past the end of the jump with the ground still below, it falls on.
            const std::optional<Floor> below =
                falls ? terrain->columnAt(me.position.x, me.position.z).landing(me.position.y + 0.01f) : std::nullopt;
            // With no floor found under it, as against the side of a ledge, it is still in the air too.
            if (mode == Mode::Air && falls && (!below || below->y < me.position.y - 0.05f)) {
                isOnArc = false;
                busyUntil = kUntilSeen;
            } else {
                if (mode == Mode::Air || kicked) me.position.y = below ? below->y : takeOffY;
                mode = Mode::Free;
                kicked = false;
            }
        }
        const OwnPress* pushed = pressOn(presses_, step - kStickLag);
        const float right = pushed ? pushed->stick.x : 0, deeper = pushed && !look.isSideView ? pushed->stick.y : 0;
        if (mode != Mode::Busy && right != 0) me.facing = right > 0 ? 1.0f : -1.0f;
        if (mode == Mode::Free) {
            const std::optional<Move> move = moveOf(*press, me.isComboReady, me.isSuperReady, heldA);
            if (press->down[OwnPress::B] && me.isGrounded) {
                mode = Mode::Air;
                airFrom = step;
                takeOffY = me.position.y;
                busyUntil = landsAt(step);
                isOnArc = true;
            } else if (move == Move::Jab) {
                standingFrom = step + lengthOf(Move::Jab);
            } else if (move) {
                mode = Mode::Busy;
                busyUntil = step + lengthOf(*move);
                spendGauge(me, *move);
            } else if (step >= standingFrom) {
                bool dropped = false;
                me.position = walkOn(terrain, me.position, {right * stride.x, 0, deeper * stride.z}, dropped);
                if (dropped && falls) {
                    // Walked off an edge: it falls from there.
                    mode = Mode::Air;
                    isOnArc = false;
                    rise = 0;
                    busyUntil = kUntilSeen;
                } else if (dropped) {
                    me.position.y = terrain->columnAt(me.position.x, me.position.z)
                                        .landing(me.position.y)
                                        .value_or(Floor{me.position.y, nullptr, {}})
                                        .y;
                }
            }
        } else if (mode == Mode::Busy && !kicked) {
            // A move pressed while the fighter was taken to be busy may have begun if it was free already: it is
            // taken to have, as the safer guess.
            const std::optional<Move> move = moveOf(*press, me.isComboReady, me.isSuperReady, heldA);
            if (move && move != Move::Jab && busyUntil < kUntilSeen) {
                busyUntil = std::max(busyUntil, step + lengthOf(*move));
                spendGauge(me, *move);
            }
            bool dropped = false;
            if (step < look.step + 12) me.position = walkOn(terrain, me.position, {drift.x, 0, drift.z}, dropped);
        } else if (mode == Mode::Air) {
            const Vec3 was = me.position;
            const Vec3 by{right * stride.x * kAirPaceAlong, 0, deeper * stride.z * kAirPaceAcross};
            for (float Vec3::*axis : {&Vec3::x, &Vec3::z}) {
                Vec3 to = me.position;
                to.*axis += by.*axis;
                const bool isWall = terrain && by.*axis != 0 && terrain->columnAt(to.x, to.z).blocks(to.y, 0.3f);
                if (!isWall) me.position = to;
            }
            const int into = step + 1 - airFrom;
            if (isOnArc && !arc_.empty() && (!falls || into < std::ssize(arc_)))
                me.position.y = takeOffY + heightAt(into);
            else if (falls)
                me.position.y += rise += pull;
            rise = me.position.y - was.y;
            if (const std::optional<float> floor = landingOn(terrain, was, me.position);
                floor && (!isOnArc || into > 2)) {
                me.position.y = *floor;
                mode = Mode::Free;
                busyUntil = step;
            }
            if (mode == Mode::Air && press->down[OwnPress::A]) {
                mode = Mode::Busy;
                kicked = true;
            }
        }
        heldA = press->held[OwnPress::A] ? heldA + 1 : 0;
    }
    const int upTo = looks_.back().step;
    if (mode != Mode::Free && upTo >= busyUntil) mode = Mode::Free;
    me.isFree = mode == Mode::Free;
    me.isAirborne = mode == Mode::Air;
    me.isGrounded = mode == Mode::Free || (mode == Mode::Busy && !kicked && look.isGrounded);
    me.isStanding = mode == Mode::Free && upTo >= standingFrom && look.pose != Pose::Crouch;
    me.airSteps = mode == Mode::Air && airFrom < kUntilSeen ? upTo - airFrom : 0;
    me.isHurt = mode == Mode::Busy && look.pose == Pose::Hurt;
    if (me.isFree) me.isGuarding = false;
    return me;
}
