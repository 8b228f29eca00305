#include "tools/common/bot/navigator.h"

#include <utility>

#include "core/common.h"
#include "director/game_ui.h"
#include "stages/camera_bound.h"
#include "stages/my_camera.h"
#include "stages/props/markers.h"
#include "tools/common/bot/fair_play.h"
#include "tools/common/bot/pad.h"
#include "world/player.h"

namespace {

constexpr int kSurveyInterval = 10;
constexpr int kPlanInterval = 45;
constexpr int kLongestLeg = 600;
constexpr int kBlockedLimit = 40;
/// The stick answers two steps late, so aiming any finer only makes the fighter tremble.
constexpr float kAim = 0.16f;
constexpr float kHalfScreen = 6.5f;
/// One that comes down through a deck is drawn onto its lane, this near its depth, within so many steps, or the deck
/// is none.
constexpr float kOnLane = 0.3f;
constexpr int kDrawnOntoSteps = 8;
/// Finding no way for so long, a player tries again where walls were felt.
constexpr int kBoxedInSteps = 240;
/// A fighter this near the screen's edge is held by it: the screen, seen late, may have scrolled on since. One that
/// was seen still for so many steps stands where it was drawn, and holds a fighter at its very edge: one held short of
/// that edge meets a wall.
constexpr float kHeldByEdge = 1.5f, kHeldByStillEdge = 0.3f;
constexpr float kStillScreen = 0.05f;
constexpr int kStillSteps = Perception::kDelay + Perception::kJitter;
/// A fighter or a crate drawn this far ahead, this near to either side and this near in height is what holds one who
/// walks into it.
constexpr float kBodyAhead = 1.5f, kBodyAside = 1.2f, kBodyAbove = 1.5f;

int sign(float value, float deadZone) {
    return (value > deadZone) - (value < -deadZone);
}

void steer(const Player& me, Vec3 from, Vec3 point, Pad& pad, float aim = kAim) {
    pad.push(sign(point.x - from.x, aim), me.isPlatformer ? 0 : sign(point.z - from.z, aim));
}

bool isAt(const Player& me, Vec3 from, Vec3 point, float within) {
    const Vec3 offset = abs(point - from);
    return offset.x < within && (me.isPlatformer || offset.z < within);
}

Traveller travellerOf(const Player& me, Vec3 from, bool readsTheMap, float screenX) {
    Bounds zone = CameraBound::bounds;
    zone.extents.x += 0.3f;
    if (GameUI::mapID == GameUI::kHighwayMap || !readsTheMap) zone = {{screenX, 0, 0}, {kHalfScreen, 0, 0}};
    return {from, me.walkSpeed, me.item->jumpVelY, me.item->jumpGravY, me.isPlatformer, zone.min().x, zone.max().x};
}

/// A bike or a tank turns and speeds up in its own time; a super's flash stops the world, and a blow's landing
/// shakes the fighter where it stands.
bool isStopped(const Player& me) {
    const bool isRiding = me.state == GameObj::ST_BIKE || me.state == GameObj::ST_TANK;
    return isRiding || GameUI::freezeTime > 0 || me.shakeFrame > 0 || me.delayFrame > 0;
}

}  // namespace

bool isOnFoot(const Player& me) {
    return me.state == me.defaultState && (me.isGrounded() || std::fabs(me.vel.y) < 0.04f);
}

Stance Stance::of(const Player& me) {
    return {.position = me.pos,
            .isOnFoot = ::isOnFoot(me),
            .isGrounded = me.isGrounded(),
            .isAirborne = me.state == GameObj::S_JUMP || me.state == GameObj::S_DOUBLEJUMP,
            .isClimbing = me.state == GameObj::S_CLIMB,
            .isKnocked = me.state == GameObj::S_HURT || me.state == GameObj::S_FALL || me.state == GameObj::S_SPLAT,
            .airSteps = me.state == GameObj::S_JUMP ? me.stateFrame : 0};
}

Stance Stance::of(const Self& me) {
    // A player holds the stick the way they mean to go while their fighter ends a move, so that it walks on as soon
    // as it is free, rather than a look later; only a blow seen to land, a jump, a ladder or a load stop the legs.
    return {.position = me.position,
            .isOnFoot = me.isGrounded && !me.isAirborne && !me.isClimbing && !me.isCarrying && !me.isHurt,
            .isGrounded = me.isGrounded,
            .isAirborne = me.isAirborne,
            .isClimbing = me.isClimbing,
            .isKnocked = me.isHurt,
            .isBusy = !me.isFree,
            .airSteps = me.airSteps};
}

std::optional<Vec3> Navigator::ladderAt(Vec3 at) const {
    for (const Terrain::LadderShape& ladder : terrain_.ladders()) {
        const Vec3 gap = abs(at - ladder.box.center) - ladder.box.extents;
        if (gap.x < 0.6f && gap.y < 0.6f && gap.z < 0.6f) return Vec3{ladder.box.center.x, ladder.originY, at.z};
    }
    return std::nullopt;
}

std::optional<Vec3> Navigator::legEnd() const {
    if (!isCommitted() || route_.legs.empty()) return std::nullopt;
    return targetOf(route_.legs.front());
}

void Navigator::look(const Player& me, engine::Vec2 stick, const View* seen) {
    const Stance now = believed_.value_or(Stance::of(me));
    moved_ = Common::frameCount == stanceStep_ + 1 ? now.position - stance_.position : Vec3{};
    stance_ = now;
    stanceStep_ = Common::frameCount;
    seen_.reset();
    if (seen)
        seen_ = View{.step = seen->step,
                     .middleX = seen->middleX,
                     .leftX = seen->leftX,
                     .rightX = seen->rightX,
                     .isSideView = seen->isSideView,
                     .decks = seen->decks};
    if (seen && std::fabs(seen->middleX - stillX_) > kStillScreen) {
        stillX_ = seen->middleX;
        stillSince_ = seen->step;
    }
    if (!readsTheMap_) {
        // As it stands, a step after the stick was pushed; or as the late look showed it, once for each step shown.
        const OwnFooting atOnce{.step = Common::frameCount,
                                .feet = me.pos,
                                .stick = stick,
                                .isWalking = isOnFoot(me) && me.isGrounded() && !isStopped(me)};
        if (!feelsLate_)
            feel(me, atOnce, seen);
        else if (footing_ && footing_->step != lastFelt_)
            feel(me, *footing_, seen);
    }
    if (Common::frameCount >= nextSurvey_) survey(me);
}

void Navigator::survey(const Player& me) {
    const Vec3 at = stance_.position;
    terrain_ = readsTheMap_
                   ? Terrain(at)
                   : Terrain::inSight({screenX(me), at.y, at.z}, feltWalls_.of(GameUI::mapID),
                                      me.isPlatformer ? &notDecks_[GameUI::mapID] : nullptr, seen_ ? &*seen_ : nullptr);
    nextSurvey_ = Common::frameCount + kSurveyInterval;
}

void Navigator::feel(const Player& me, const OwnFooting& footing, const View* seen) {
    const Vec3 feet = footing.feet;
    if (footing.step != lastFelt_ + 1) {
        feltWalls_.loseTrack();
        passing_.reset();
        lastHeight_ = feet.y;
        lastArrival_ = Common::frameCount;
    }
    lastFelt_ = footing.step;
    watchDecks(me, feet);
    const FeltWalls::Step step{.feet = feet,
                               .right = sign(footing.stick.x, 0.5f),
                               .deeper = me.isPlatformer ? 0 : sign(footing.stick.y, 0.5f),
                               .isWalking = footing.isWalking};
    const bool isScreenStill = seen && seen->step - stillSince_ >= kStillSteps;
    const float heldByEdge = isScreenStill ? kHeldByStillEdge : kHeldByEdge;
    const auto isExplained = [&](Vec3 way) {
        if (way.x != 0 && (feet.x - screenX(me)) * way.x > kHalfScreen - heldByEdge) return true;
        if (!seen || !canWalkFrom(me, feet, way * 0.4f)) return true;
        return std::ranges::any_of(seen->things, [&](const Sighting& thing) {
            if (thing.kind != Sighting::Kind::Fighter && thing.kind != Sighting::Kind::Crate) return false;
            Vec3 offset = expectedPosition(thing) - feet;
            const bool isLevel = std::fabs(offset.y) < kBodyAbove;
            offset.y = 0;
            const float ahead = dot(offset, way), aside = (offset - way * ahead).length();
            return isLevel && ahead > -0.3f && ahead < kBodyAhead && aside < kBodyAside;
        });
    };
    if (feltWalls_.feel(GameUI::mapID, step, isExplained)) nextSurvey_ = nextPlan_ = 0;
}

void Navigator::watchDecks(const Player& me, Vec3 feet) {
    const float was = std::exchange(lastHeight_, feet.y);
    if (passing_ && std::fabs(feet.z - passing_->z) < kOnLane) passing_.reset();
    if (passing_ && Common::frameCount - passingSince_ > kDrawnOntoSteps) {
        notDecks_[GameUI::mapID].push_back(*passing_);
        passing_.reset();
        nextSurvey_ = nextPlan_ = 0;
    }
    if (!me.isPlatformer || passing_) return;
    for (const Vec3 deck : terrain_.decksAt(feet.x, feet.z))
        if (was >= deck.y && feet.y < deck.y) {
            passing_ = deck;
            passingSince_ = Common::frameCount;
            return;
        }
}

bool Navigator::canWalk(const Player& me, Vec3 offset) const {
    return canWalkFrom(me, stance_.position, offset);
}

bool Navigator::canWalkFrom(const Player& me, Vec3 at, Vec3 offset) const {
    if (me.isPlatformer) offset.z = 0;
    const std::optional<Vec3> end = terrain_.walk(at, at + offset);
    return end && std::fabs(end->y - at.y - offset.y) < 1.5f;
}

void Navigator::edgeTowards(const Player& me, Vec3 point, Pad& pad) const {
    const Vec3 at = stance_.position;
    Vec3 way{static_cast<float>(sign(point.x - at.x, kAim)), 0, static_cast<float>(sign(point.z - at.z, kAim))};
    if (!canWalk(me, kRight * way.x * 0.5f)) way.x = 0;
    if (!canWalk(me, way * 0.5f)) way.z = 0;
    steer(me, at, at + way, pad);
}

Vec3 Navigator::deckPlace(const Object& deck, Vec3 unseen) const {
    if (readsTheMap_) return deck.position();
    if (!seen_) return unseen;
    const auto seen = std::ranges::find(seen_->decks, reinterpret_cast<std::uintptr_t>(&deck), &Sighting::id);
    if (seen == seen_->decks.end()) return unseen;
    // Where it was drawn, moved on as it was seen to move for as long ago as that was.
    return seen->position + seen->velocity * static_cast<float>(Common::frameCount - seen_->step);
}

float Navigator::screenX(const Player& me) const {
    if (readsTheMap_) return MyCamera::scenePosition().x;
    // Before the first look of a life, the screen is about where the fighter comes in.
    return seen_ ? seen_->middleX : me.pos.x;
}

Vec3 Navigator::targetOf(const Leg& leg) const {
    return leg.carrier ? leg.to + deckPlace(*leg.carrier, leg.carrierWas) - leg.carrierWas : leg.to;
}

void Navigator::plan(const Player& me, const Bounds& goal) {
    route_ = planRoute(terrain_, travellerOf(me, stance_.position, readsTheMap_, screenX(me)), goal);
    for (Leg& leg : route_.legs)
        if (leg.carrier) leg.carrierWas = deckPlace(*leg.carrier, leg.carrierWas);
}

void Navigator::replan(const Player& me, const Bounds& goal) {
    plan(me, goal);
    if (route_.arrives || readsTheMap_) {
        lastArrival_ = Common::frameCount;
    } else if (Common::frameCount - lastArrival_ > kBoxedInSteps) {
        // Walls felt wrongly may shut the way in: walked into again, the true ones are soon felt anew.
        feltWalls_.forgetNear(GameUI::mapID, stance_.position, kHalfScreen);
        lastArrival_ = Common::frameCount;
        survey(me);
        plan(me, goal);
    }
    goal_ = goal;
    nextPlan_ = Common::frameCount + kPlanInterval;
}

void Navigator::forgetWallsNear() {
    feltWalls_.forgetNear(GameUI::mapID, stance_.position, kHalfScreen);
    nextSurvey_ = nextPlan_ = 0;
}

void Navigator::travel(const Player& me, const Bounds& goal, Pad& pad) {
    const Vec3 at = stance_.position;
    if (stance_.isClimbing) {
        // Caught by a ladder on the way past.
        const bool goesDown = !route_.legs.empty() && route_.legs.front().to.y < at.y - 1;
        if (goesDown) return pad.push(0, -1);
        pad.tap(Pad::Button::B);
    }
    if (!stance_.isOnFoot) {
        if (!route_.legs.empty()) steer(me, at, targetOf(route_.legs.front()), pad);
        return;
    }
    const bool goalMoved = (goal.center - goal_.center).length() > 3;
    if (goalMoved || Common::frameCount >= nextPlan_) replan(me, goal);
    walk(me, pad);
}

void Navigator::walk(const Player& me, Pad& pad) {
    std::deque<Leg>& legs = route_.legs;
    const Vec3 at = stance_.position;
    while (!legs.empty() && legs.front().kind == Leg::Kind::Walk) {
        const bool isTakeOff = legs.size() > 1 && legs[1].kind != Leg::Kind::Walk;
        if (!isAt(me, at, targetOf(legs.front()), isTakeOff ? kAim : 0.3f)) break;
        legs.pop_front();
    }
    if (legs.empty()) return;
    if (legs.front().kind != Leg::Kind::Walk) return continueLeg(me, pad);
    steer(me, at, targetOf(legs.front()), pad, 0.1f);
    // A fighter not yet free is not held by a wall.
    if (!stance_.isBusy) blockedSteps_ = moved_.length() < 0.01f ? blockedSteps_ + 1 : 0;
    const bool heldByScreen = std::fabs(targetOf(legs.front()).x - screenX(me)) > kHalfScreen - 0.2f;
    if (blockedSteps_ > kBlockedLimit && !heldByScreen) pad.tap(Pad::Button::B);
}

void Navigator::continueLeg(const Player& me, Pad& pad) {
    if (++legSteps_ > kLongestLeg || stance_.isKnocked) return endLeg();
    if (route_.legs.front().kind == Leg::Kind::Climb)
        climb(me, pad);
    else
        fly(me, pad);
}

void Navigator::fly(const Player& me, Pad& pad) {
    const Leg& leg = route_.legs.front();
    if (stance_.isClimbing && leg.kind == Leg::Kind::Drop) return pad.push(0, -1);
    const bool isStanding = stance_.isOnFoot && (stance_.isGrounded || !leftGround_);
    if (isStanding && (leftGround_ || legSteps_ > kBlockedLimit)) return endLeg();
    leftGround_ = leftGround_ || stance_.isAirborne || std::fabs(moved_.y) > 0.06f;
    // The edge has to be cleared before a drop begins.
    const Vec3 at = stance_.position;
    steer(me, at, targetOf(leg), pad, isStanding ? 0 : kAim);
    if (leg.kind != Leg::Kind::Jump) return;
    const bool fallsShort = moved_.y < -0.1f && at.y < targetOf(leg).y + 0.3f && !isAt(me, at, targetOf(leg), 0.6f);
    const bool isSecondDue = leg.secondJump > 0 ? stance_.airSteps >= leg.secondJump - 2 : fallsShort;
    const bool jumpsAgain = stance_.isAirborne && !jumpedAgain_ && isSecondDue;
    jumpedAgain_ = jumpedAgain_ || jumpsAgain;
    if (isStanding || stance_.isClimbing || jumpsAgain) pad.tap(Pad::Button::B);
}

void Navigator::climb(const Player& me, Pad& pad) {
    const Vec3 top = targetOf(route_.legs.front()), at = stance_.position;
    const std::optional<Vec3> ladder = ladderAt(at);
    if (stance_.isClimbing) {
        leftGround_ = true;
        const float offCentre = ladder ? ladder->x - at.x : 0;
        if (at.y > top.y + 0.1f && !isAt(me, at, top, 0.3f)) return steer(me, at, top, pad);
        return pad.push(sign(offCentre, 0.4f), 1);
    }
    if (leftGround_) return stance_.isGrounded ? endLeg() : steer(me, at, top, pad);
    if (legSteps_ > 2 * kBlockedLimit) return endLeg();
    // From below its foot a ladder is taken by pushing up, and from higher by pushing any other way.
    const bool isAboveFoot = ladder && at.y >= ladder->y;
    pad.push(isAboveFoot ? (legSteps_ % 8 < 4 ? 1 : -1) : 0, isAboveFoot ? 0 : 1);
    if (legSteps_ == kBlockedLimit) pad.tap(Pad::Button::B);
}

void Navigator::endLeg() {
    route_.legs.clear();
    legSteps_ = blockedSteps_ = nextPlan_ = nextSurvey_ = 0;
    leftGround_ = jumpedAgain_ = false;
}
