#include "tools/common/bot/stage_bot.h"

#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "stages/camera_bound.h"
#include "stages/my_camera.h"
#include "world/player.h"

namespace {

using Kind = Aim::Kind;

/// How long a dialog or the continue screen is left up, so that it can be seen in a picture.
constexpr int kReadingSteps = 50;
constexpr int kPatience = 1200, kLootPatience = 480;
constexpr int kShelfSteps = 420, kLootShelfSteps = 1200;
constexpr float kFightingDistance = 8;
/// Within this a masher presses attack rather than walking on.
constexpr float kMashingReach = 1.8f, kMashingLane = 0.8f;

bool isLoot(Kind kind) {
    return kind == Kind::Food || kind == Kind::Weapon || kind == Kind::Crate;
}

}  // namespace

const Player* StageBot::fighter() const {
    for (GameObj* placed : GameUI::playerList)
        if (placed && placed->isHuman && !placed->isOtherPlayer && placed->controllerID == pad_.slot() &&
            placed->hp > 0)
            return placed->item ? placed->as<Player>() : nullptr;
    return nullptr;
}

void StageBot::act() {
    const Player* me = GameUI::state == GameUI::ST_GAME && !GameUI::objOverlay ? fighter() : nullptr;
    if (me && GameUI::freezePlayerFrame <= Common::frameCount)
        play(*me);
    else if (GameUI::isInStage())
        answerScreens();
    pad_.send();
}

void StageBot::answerScreens() {
    intent_ = "wait";
    if (!GameUI::objOverlay || pad_.slot() != 0 || (isPassive_ && GameUI::state == GameUI::ST_GAMEOVER)) return;
    if (GameUI::stateFrame % kReadingSteps == kReadingSteps - 1) pad_.tap(Pad::Button::A);
}

void StageBot::play(const Player& me) {
    navigator_.look(me);
    if (navigator_.isCommitted()) return navigator_.continueLeg(me, pad_);
    if (style_ == Style::Masher && !isPassive_) return mash(me);
    if (!isPassive_ && brawler_.evade(me, navigator_, pad_)) return;
    const Aim aim = chooseAim(me, !isPassive_, [this](const Object& subject) { return isWorthTrying(subject); });
    intent_ = aim.describe();
    shelveWhenFruitless(aim);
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

void StageBot::mash(const Player& me) {
    const GameObj* foe = nearestFoeOnScreen(me);
    if (!foe) {
        const Aim aim = chooseAim(me, false, [](const Object&) { return true; });
        intent_ = aim.describe();
        if (aim.kind == Kind::None) return pursue(me, aim);
        return navigator_.travel(me, aim.place, pad_);
    }
    intent_ = "mash " + foe->name();
    const Vec3 offset = foe->object().position() - me.pos;
    if (std::fabs(offset.x) < kMashingReach && std::fabs(offset.z) < kMashingLane) {
        if (me.dirX * offset.x < 0) pad_.push(offset.x > 0 ? 1 : -1, 0);
        return pad_.tap(Pad::Button::A);
    }
    navigator_.travel(me, {foe->object().position(), {kMashingReach / 2, 0.9f, kMashingLane / 2}}, pad_);
}

void StageBot::shelveWhenFruitless(const Aim& aim) {
    const int now = Common::frameCount;
    const float health = aim.obj ? aim.obj->hp : 0;
    if (aim.subject != subject_ || health != subjectHealth_) subjectSince_ = now;
    subject_ = aim.subject;
    subjectHealth_ = health;
    if (!aim.subject || now - subjectSince_ < (isLoot(aim.kind) ? kLootPatience : kPatience)) return;
    // Passing a zone over would skip its fights, or its boss.
    if (aim.kind == Kind::Zone) return;
    std::erase_if(shelved_, [now](const Shelved& entry) { return entry.until <= now; });
    shelved_.push_back({aim.subject, now + (isLoot(aim.kind) ? kLootShelfSteps : kShelfSteps)});
}

bool StageBot::isWorthTrying(const Object& subject) const {
    return std::ranges::none_of(shelved_, [&subject](const Shelved& entry) {
        return entry.subject == &subject && entry.until > Common::frameCount;
    });
}
