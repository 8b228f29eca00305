#include "tools/common/bot/stage_bot.h"

#include <algorithm>
#include <utility>

#include "core/common.h"
#include "core/content/item.h"
#include "director/game_ui.h"
#include "stages/my_camera.h"
#include "world/player.h"

namespace {

using Kind = Aim::Kind;

/// How long a dialog or the continue screen is left up, so that it can be seen in a picture.
constexpr int kReadingSteps = 50;
constexpr int kPatience = 1200, kLootPatience = 480;
constexpr int kShelfSteps = 420, kLootShelfSteps = 1200;
/// After other things for so long, it tries a thing afresh.
constexpr int kForgetTrySteps = 600;
/// Pick-ups this near one another lie in one heap.
constexpr float kHeapedWithin = 1.5f;
constexpr float kFightingDistance = 8;
/// Within this a masher presses attack rather than walking on.
constexpr float kMashingReach = 1.8f, kMashingLane = 0.8f;
/// Held this long this near the way on, a player goes back to look for whoever holds the camera, for so long.
constexpr float kHeldWithin = 2;
constexpr float kHalfScreen = 6.5f;
constexpr int kHeldSteps = 300, kLookBackSteps = 2400;
/// Walking on for so long without getting further, it takes the walls that it felt near for felt wrongly.
constexpr int kNoFurtherSteps = 600;
/// Standing this near a pick-up, the attack button takes it.
constexpr float kPickUpReach = 0.5f, kPickUpExact = 0.25f;
/// A boss this far above is on a ledge, and waited for below so many steps at most.
constexpr float kLedgeHeight = 1.5f;
constexpr int kWaitBelowSteps = 600;

std::uintptr_t idOf(const Object& subject) {
    return reinterpret_cast<std::uintptr_t>(&subject);
}

bool isLoot(Kind kind) {
    return kind == Kind::Food || kind == Kind::Weapon || kind == Kind::Crate;
}

}  // namespace

const char* StageBot::nameOf(Style style) {
    constexpr const char* kNames[] = {"fair", "fair, its fighter at once", "oracle", "masher", "newcomer"};
    return kNames[static_cast<int>(style)];
}

const Player* StageBot::fighter() const {
    const Player* body = lastFighter();
    return body && body->hp > 0 ? body : nullptr;
}

const Player* StageBot::lastFighter() const {
    const Player* found = nullptr;
    for (GameObj* placed : GameUI::playerList)
        if (placed && placed->isHuman && !placed->isOtherPlayer && placed->controllerID == pad_.slot() &&
            placed->item && (!found || placed->hp > 0))
            found = placed->as<Player>();
    return found;
}

void StageBot::act() {
    const Player* me = GameUI::state == GameUI::ST_GAME && !GameUI::objOverlay ? fighter() : nullptr;
    me ? sight_.look(*me) : sight_.forget();
    me ? ownFighter_.look(OwnLook::of(*me)) : ownFighter_.forget();
    const bool isPlaying = me && GameUI::freezePlayerFrame <= Common::frameCount;
    if (isPlaying)
        play(*me);
    else if (GameUI::isInStage())
        answerScreens();
    // Only the fair bot's fighting hand is held to a person's pace: whoever else borrows the pad presses as it likes.
    pad_.send(isPlaying && isFair() ? kPressPace : 1);
    if (!me) return;
    using Button = Pad::Button;
    OwnPress press{.step = Common::frameCount, .stick = pad_.sentStick()};
    for (const auto& [button, at] : {std::pair{Button::A, OwnPress::A},
                                     {Button::B, OwnPress::B},
                                     {Button::X, OwnPress::X},
                                     {Button::Y, OwnPress::Y}}) {
        press.down[at] = pad_.sentPress(button);
        press.held[at] = pad_.sentHold(button);
    }
    press.picksUp = std::exchange(isPickingUp_, false);
    ownFighter_.pressed(press);
}

void StageBot::answerScreens() {
    intent_ = "wait";
    if (!GameUI::objOverlay || pad_.slot() != 0 || (isPassive_ && GameUI::state == GameUI::ST_GAMEOVER)) return;
    if (GameUI::stateFrame % kReadingSteps == kReadingSteps - 1) pad_.tap(Pad::Button::A);
}

void StageBot::play(const Player& me) {
    // Its own fighter as the late look showed it, run on through what its hand has pressed since, as far as the ground
    // that it sees lets it go; or, to compare, as it stands. Its legs plan, walk, take off and steer from there too.
    std::optional<Self> self;
    if (style_ == Style::Fair && !isPassive_) ownFighter_.expectJump(me.item->jumpVelY, me.item->jumpGravY);
    if (style_ == Style::Fair && !isPassive_ && sight_.seen())
        self = ownFighter_.now(sight_.delay(), me.teamID, me.item->hasGesture, &navigator_.terrain());
    else if (style_ == Style::FairSelfAtOnce)
        self = Self::of(me);
    navigator_.believe(style_ == Style::Fair && self ? std::optional(Stance::of(*self)) : std::nullopt);
    // It feels for walls and sees whether it was drawn onto a deck by the late look too.
    if (style_ == Style::Fair && !isPassive_) navigator_.feelFrom(ownFighter_.footing(sight_.delay()));
    navigator_.look(me, pad_.sentStick(), sight_.seen());
    if (navigator_.isCommitted()) return navigator_.continueLeg(me, pad_);
    if (style_ != Style::Oracle && !isPassive_) {
        const View* view = sight_.seen();
        if (!view) {
            intent_ = "look";
            return;
        }
        return isFair() ? playFair(me, *self, *view) : mash(me, *view);
    }
    if (!isPassive_ && brawler_.evade(me, navigator_, pad_)) return;
    const Aim aim = chooseAim(me, !isPassive_, [this](const Object& subject) { return isWorthTrying(idOf(subject)); });
    intent_ = aim.describe();
    shelveWhenFruitless(aim.subject ? idOf(*aim.subject) : 0, aim.obj ? aim.obj->hp : 0, isLoot(aim.kind),
                        aim.kind == Kind::Zone);
    pursue(me, aim);
    if (me.state == GameObj::S_CARRY && aim.kind != Kind::Enemy) pad_.tap(Pad::Button::A);
}

void StageBot::pursue(const Player& me, const Aim& aim) {
    if (aim.kind == Kind::None) {
        const Vec3 middle{MyCamera::scenePosition().x, me.pos.y, me.pos.z};
        return navigator_.travel(me, {middle, {2, 3, 3}}, pad_);
    }
    const bool isPickUp = aim.kind == Kind::Food || aim.kind == Kind::Weapon;
    if (isPickUp && me.objPickup == aim.obj) return pad_.tap(Pad::Button::A);

    Vec3 offset = aim.place.center - me.pos;
    // Someone in the air is met where they will come down.
    const bool isJumping = aim.kind == Kind::Enemy && !aim.obj->isGrounded() && offset.y > 0 && offset.y < 4.5f;
    if (isJumping || !me.isGrounded()) offset.y = 0;
    const bool isHit =
        aim.kind == Kind::Enemy || aim.kind == Kind::Crate || (aim.kind == Kind::Sleeper && !aim.obj->wave);
    const bool isNear = aim.obj && me.state != GameObj::S_CLIMB && offset.length() < kFightingDistance;
    const bool isAtHand = isHit && distanceTo(aim.place, me.pos, me.isPlatformer) < 0.3f;
    const bool isLeaping = !me.isGrounded() && me.state != me.defaultState;
    if (isNear && (isAtHand || (isHit && isLeaping) || navigator_.canWalk(me, offset))) {
        if (isHit && !isPassive_) return brawler_.fight(me, *aim.obj, navigator_, pad_);
        if (!isAtHand) navigator_.edgeTowards(me, aim.place.center, pad_);
        return;
    }
    if (aim.kind == Kind::Zone && distanceTo(aim.place, me.pos, me.isPlatformer) == 0)
        return navigator_.edgeTowards(me, aim.place.center, pad_);
    navigator_.travel(me, aim.place, pad_);
    if (!navigator_.hasWay()) intent_ += " (no way there)";
}

void StageBot::mash(const Player& me, const View& view) {
    // Attack is all that a masher presses, so whatever it has picked up it throws at once.
    if (me.state == GameObj::S_CARRY) {
        intent_ = "throw what it carries";
        return pad_.tap(Pad::Button::A);
    }
    const Sighting* foe = nullptr;
    for (const Sighting& thing : view.things) {
        const bool isFoe = thing.kind == Sighting::Kind::Fighter && thing.team > 0 && thing.team != me.teamID;
        const auto distance = [&me](const Sighting& seen) { return (expectedPosition(seen) - me.pos).length(); };
        if (isFoe && (!foe || distance(thing) < distance(*foe))) foe = &thing;
    }
    if (!foe) {
        const FairAim way = wayOn(Self::of(me), view);
        intent_ = way.describe();
        return pursueFair(me, Self::of(me), way);
    }
    intent_ = "mash " + foe->look;
    const Vec3 at = expectedPosition(*foe), offset = at - me.pos;
    const bool isNewcomer = style_ == Style::Newcomer;
    if (std::fabs(offset.x) < kMashingReach && (isNewcomer || std::fabs(offset.z) < kMashingLane)) {
        if (me.dirX * offset.x < 0) pad_.push(offset.x > 0 ? 1 : -1, 0);
        return pad_.mash(Pad::Button::A);
    }
    if (isNewcomer) {
        intent_ = "walk on";
        return pursueFair(me, Self::of(me), wayOn(Self::of(me), view));
    }
    // Straight at it, never jumping: up a ledge or over a gap it does not follow.
    navigator_.edgeTowards(me, at, pad_);
}

void StageBot::playFair(const Player& me, const Self& self, const View& view) {
    const Legs legs(navigator_, me);
    fairBrawler_.watch(self, view);
    if (fairBrawler_.evade(self, view, legs, pad_)) {
        intent_ = "get out of the way";
        return;
    }
    if (fairBrawler_.keepClear(self, view, legs, pad_)) {
        intent_ = "step out of a crowd";
        return;
    }
    const auto worthTrying = [this](const Sighting& thing) { return isWorthTrying(thing); };
    FairAim aim = chooseFairAim(self, view, wayOn(self, view), worthTrying, subject_);
    lookBackWhenHeld(self, view, aim);
    forgetWallsWhenNoFurther(self, aim);
    intent_ = aim.describe();
    const bool isLooting =
        aim.kind == FairAim::Kind::Food || aim.kind == FairAim::Kind::Weapon || aim.kind == FairAim::Kind::Crate;
    const bool isPickUp = aim.kind == FairAim::Kind::Food || aim.kind == FairAim::Kind::Weapon;
    shelveWhenFruitless(aim.thing.id, aim.thing.health, isLooting, aim.kind == FairAim::Kind::Way,
                        isPickUp ? std::optional(aim.thing.position) : std::nullopt);
    pursueFair(me, self, aim);
    if (self.isCarrying && aim.kind != FairAim::Kind::Foe) pad_.tap(Pad::Button::A);
}

void StageBot::lookBackWhenHeld(const Self& me, const View& view, FairAim& aim) {
    const int now = Common::frameCount;
    // Held at the way on, or walking on without getting anywhere: at the edge of a screen that does not scroll.
    const bool isThere = distanceTo(aim.place, me.position, me.isSideView) < kHeldWithin;
    const bool hasMoved = (me.position - heldAt_).length() > kHeldWithin / 4;
    if (aim.kind != FairAim::Kind::Way || (!isThere && hasMoved)) {
        heldSince_ = now;
        heldAt_ = me.position;
    }
    const auto farSide = [&view](float side) { return view.middleX + side * (kHalfScreen - 1); };
    if (now - heldSince_ > kHeldSteps) {
        lookBackUntil_ = now + kLookBackSteps;
        lookBackSide_ = me.position.x > view.middleX ? -1 : 1;
        lookBackX_ = farSide(lookBackSide_);
        lookBackFrom_ = view.middleX;
    }
    if (std::fabs(me.position.x - lookBackX_) < kHeldWithin) {
        // The screen that scrolled along shows more of the street that way: on to its edge. One that stayed put has
        // shown all there is.
        const bool hasScrolled = std::fabs(view.middleX - lookBackFrom_) > kHeldWithin / 2;
        lookBackUntil_ = hasScrolled ? lookBackUntil_ : now;
        lookBackX_ = farSide(lookBackSide_);
        lookBackFrom_ = view.middleX;
    }
    if (now >= lookBackUntil_ || aim.kind != FairAim::Kind::Way) return;
    // Someone who is still to be beaten here keeps the camera where it is: go and look for them.
    aim.place = {{lookBackX_, me.position.y, me.position.z}, {0.5f, 3, 0.5f}};
    aim.thing.look = "back across the screen";
    heldSince_ = now;
    heldAt_ = me.position;
}

void StageBot::forgetWallsWhenNoFurther(const Self& self, const FairAim& aim) {
    // Walking on to and fro without getting any further along the street, as a wall felt wrongly in the way makes it.
    const int now = Common::frameCount;
    if (aim.kind != FairAim::Kind::Way || self.position.x > furthest_ + kHeldWithin / 4) {
        furthest_ = self.position.x;
        furthestSince_ = now;
    }
    if (now - furthestSince_ < kNoFurtherSteps) return;
    navigator_.forgetWallsNear();
    furthestSince_ = now;
}

void StageBot::pursueFair(const Player& me, const Self& self, const FairAim& aim) {
    using enum FairAim::Kind;
    if (aim.kind == None) {
        const Vec3 middle{MyCamera::scenePosition().x, self.position.y, self.position.z};
        return navigator_.travel(me, {middle, {2, 3, 3}}, pad_);
    }
    Vec3 offset = aim.place.center - self.position;
    const bool isPickUp = aim.kind == Food || aim.kind == Weapon;
    if (isPickUp && std::fabs(offset.x) < kPickUpReach && std::fabs(offset.z) < kPickUpReach &&
        std::fabs(offset.y) < 1) {
        // Pressed in the middle of a blow, attack only strings the next blow on and the fighter never stoops: let
        // the blow end, step right over the thing, and press once standing.
        if (!self.isStanding) return;
        const bool isOver =
            std::fabs(offset.x) < kPickUpExact && (self.isSideView || std::fabs(offset.z) < kPickUpExact);
        if (!isOver) return navigator_.edgeTowards(me, aim.place.center, pad_);
        isPickingUp_ = true;
        return pad_.tap(Pad::Button::A);
    }
    const bool isJumping = aim.kind == Foe && !aim.thing.isGrounded && offset.y > 0 && offset.y < 4.5f;
    if (isJumping || !self.isGrounded) offset.y = 0;
    // A boss up on a ledge comes down again: wait below on guard rather than climb into its kicks, for a while.
    const bool isAbove =
        aim.kind == Foe && aim.thing.isBoss && aim.thing.isGrounded && self.isSideView && offset.y > kLedgeHeight;
    if (!isAbove) belowSince_ = Common::frameCount;
    if (isAbove && self.isGrounded && Common::frameCount - belowSince_ < kWaitBelowSteps) {
        intent_ += " (waits below)";
        return pad_.push(0, -1);
    }
    const bool isHit = aim.kind == Foe || aim.kind == Crate || aim.kind == Sleeper;
    const bool isNear = aim.kind != Way && !self.isClimbing && offset.length() < kFightingDistance;
    const bool isAtHand = isHit && distanceTo(aim.place, self.position, self.isSideView) < 0.3f;
    const bool isLeaping = !self.isGrounded && !self.isStanding;
    if (isNear && (isAtHand || (isHit && isLeaping) || navigator_.canWalk(me, offset))) {
        if (isHit) return fairBrawler_.fight(self, aim.thing, Legs(navigator_, me), pad_);
        if (!isAtHand) navigator_.edgeTowards(me, aim.place.center, pad_);
        return;
    }
    if (aim.kind == Way && distanceTo(aim.place, self.position, self.isSideView) == 0)
        return navigator_.edgeTowards(me, aim.place.center, pad_);
    navigator_.travel(me, aim.place, pad_);
    if (!navigator_.hasWay()) intent_ += " (no way there)";
}

void StageBot::shelveWhenFruitless(std::uintptr_t subject, float health, bool isLoot, bool isWay,
                                   std::optional<Vec3> pickUpAt) {
    const int now = Common::frameCount;
    const int patience = isLoot ? kLootPatience : kPatience;
    // The steps since the last look go to what it was after then. Its aim flipping to another thing and back, as its
    // own leaps or steps bring a sword in and out of reach, does not start the try afresh: only something gained does,
    // or a long while after other things.
    const auto triedAt = std::ranges::find(tried_, subject_, &Tried::subject);
    if (triedAt != tried_.end()) triedAt->steps += now - subjectSince_;
    subject_ = subject;
    subjectSince_ = now;
    std::erase_if(tried_, [now](const Tried& entry) { return now - entry.lastStep > kForgetTrySteps; });
    if (!subject) return;
    auto tried = std::ranges::find(tried_, subject, &Tried::subject);
    if (tried == tried_.end()) tried = tried_.insert(tried_.end(), {subject, health, 0, now});
    if (health != tried->health) tried->steps = 0;
    tried->health = health;
    tried->lastStep = now;
    // Passing a zone over would skip its fights, or its boss.
    if (tried->steps < patience || isWay) return;
    tried_.erase(tried);
    std::erase_if(shelved_, [now](const Shelved& entry) { return entry.until <= now; });
    shelved_.push_back({subject, now + (isLoot ? kLootShelfSteps : kShelfSteps), pickUpAt});
}

bool StageBot::isWorthTrying(const Sighting& thing) const {
    if (!isWorthTrying(thing.id)) return false;
    const bool isPickUp = thing.kind == Sighting::Kind::Food || thing.kind == Sighting::Kind::Weapon;
    // Burgers laid side by side on a case are reached as the one was: trying each in turn, each for a while, comes
    // back to the first before the last has been tried, and the fighter would stand there for good.
    return !isPickUp || std::ranges::none_of(shelved_, [&thing](const Shelved& entry) {
        return entry.pickUpAt && entry.until > Common::frameCount &&
               (*entry.pickUpAt - thing.position).length() < kHeapedWithin;
    });
}

bool StageBot::isWorthTrying(std::uintptr_t subject) const {
    return std::ranges::none_of(shelved_, [subject](const Shelved& entry) {
        return entry.subject == subject && entry.until > Common::frameCount;
    });
}
