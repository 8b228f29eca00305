#include "tools/common/bot/brawler.h"

#include "core/common.h"
#include "core/content/item.h"
#include "stages/map_manager.h"
#include "tools/common/bot/navigator.h"
#include "tools/common/bot/pad.h"
#include "world/player.h"

namespace {

using Button = Pad::Button;

constexpr float kReach = 1.8f;
constexpr float kLaneWidth = 0.8f;
/// Holding the attack button any longer than this makes its release a charged attack.
constexpr int kChargedSteps = 22;
constexpr int kGestureInterval = 420;
constexpr int kLeapInterval = 500;
/// Special moves reach this far, and may carry a fighter as far.
constexpr float kDashLength = 4;

float reachOf(const Player& me) {
    const bool shoots = me.attackState == GameObj::ST_GUN || me.attackState == GameObj::ST_ROCKET ||
                        me.state == GameObj::ST_TANK || me.state == GameObj::S_CARRY;
    return shoots ? 5 : me.attackState == GameObj::S_ATTACK ? kReach : kReach + 0.7f;
}

bool isAirborne(const Player& me) {
    return me.state == GameObj::S_JUMP || me.state == GameObj::S_DOUBLEJUMP;
}

bool isComingAt(const Player& me, const GameObj& shot) {
    const Vec3 offset = me.pos - shot.object().position();
    const bool closes = offset.x * shot.vel.x > 0 && std::fabs(offset.x) < std::fabs(shot.vel.x) * 24 + 1;
    return closes && std::fabs(offset.z) < 1.2f && std::fabs(offset.y + 1) < 1.5f;
}

}  // namespace

bool Brawler::evade(const Player& me, const Navigator& ground, Pad& pad) const {
    if (me.state != GameObj::S_STAND && me.state != GameObj::S_CRAWL) return false;
    for (const GameObj& shot : MapManager::objectMap) {
        if (!shot.isFireball || shot.teamID == me.teamID || !isComingAt(me, shot)) continue;
        const Vec3 aside = kForward * (me.pos.z > shot.object().position().z ? 1.0f : -1.0f);
        if (me.isPlatformer)
            pad.push(0, -1);
        else
            ground.edgeTowards(me, me.pos + (ground.canWalk(me, aside) ? aside : -aside), pad);
        return true;
    }
    return false;
}

void Brawler::fight(const Player& me, const GameObj& foe, const Navigator& ground, Pad& pad) {
    const Vec3 offset = foe.object().position() - me.pos;
    const float side = offset.x >= 0 ? 1.0f : -1.0f;
    const float gap = std::fabs(offset.x), reach = reachOf(me);
    const bool isLinedUp = me.isPlatformer || std::fabs(offset.z) < kLaneWidth;
    const bool facesFoe = me.dirX * side > 0 || gap < 0.3f;
    const bool canBeHit = foe.invFrame <= Common::frameCount + 4;

    if (isLinedUp && gap < reach && facesFoe && canBeHit) return strike(me, foe, ground, pad);
    const bool isComboReady = me.item->hasCombo && me.chargeRatioX >= 1 && foe.isChar && !foe.isIdle;
    const bool hasRoom = ground.canWalk(me, kRight * side * kDashLength);
    if (isLinedUp && gap < kDashLength && facesFoe && canBeHit && isComboReady && hasRoom) pad.tap(Button::X);
    const float closeBy = gap > reach - 0.3f || !facesFoe ? side : 0;
    ground.edgeTowards(me, me.pos + Vec3{closeBy, 0, offset.z}, pad);
    if (!facesFoe && isLinedUp && gap < reach) pad.push(static_cast<int>(side), 0);
    // The time that a foe spends out of reach is time to charge.
    const bool hasTime = (gap > reach + 2.5f && !foe.isIdle) || (foe.state == GameObj::S_FALL && !canBeHit);
    if (foe.isChar && me.attackState == GameObj::S_ATTACK && (me.kPressA > 3 || hasTime) && hasRoom)
        pad.hold(Button::A);
}

void Brawler::strike(const Player& me, const GameObj& foe, const Navigator& ground, Pad& pad) {
    if (me.kPressA > kChargedSteps) return;
    const int now = Common::frameCount;
    const bool hasRoom = foe.isChar && ground.canWalk(me, kRight * me.dirX * kDashLength);
    const bool isFoeAbove = foe.object().position().y > me.pos.y + 1.2f && foe.state != GameObj::S_FALL;
    const Item& moves = *me.item;

    if (isAirborne(me)) {
        if (me.stateFrame < 12) return;
        if (hasRoom && moves.hasAirSuper && me.chargeRatioY >= 1) return pad.tap(Button::Y);
        return pad.tap(hasRoom && moves.hasAirCombo && me.chargeRatioX >= 1 ? Button::X : Button::A);
    }
    if (me.state == GameObj::S_STAND && foe.isChar && (isFoeAbove || now >= nextLeap_)) {
        nextLeap_ = now + kLeapInterval;
        return pad.tap(Button::B);
    }
    const bool canCancel = hasRoom && (me.state == GameObj::S_STAND || me.state == me.attackState);
    if (canCancel && moves.hasSuper && me.chargeRatioY >= 1) return pad.tap(Button::Y);
    if (canCancel && moves.hasCombo && me.chargeRatioX >= 1) return pad.tap(Button::X);
    if (canCancel && moves.hasGesture && now >= nextGesture_) {
        nextGesture_ = now + kGestureInterval;
        return pad.tap(Button::Y);
    }
    pad.tap(Button::A);
}
