#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/network.h"
#include "stages/props/spinning_chain.h"
#include "world/fx.h"
#include "world/mount.h"
#include "world/player.h"
#include "world/spawning.h"
#include "world/tallies.h"
#include "world/teams.h"
#include "world/template_slots.h"

namespace {

using S = ObjectStates;

constexpr float kBlockedShare = 0.3f;
constexpr float kHeavyHitFactor = 2.5f;
constexpr int kSoundWordPercent = 30;
constexpr int kSoundWords = 7;
constexpr int kKnockDownInvSteps = 160;
constexpr Vec3 kSparkOffset{0, 0.5f, -1};

bool isMine(const GameObj& obj) {
    return &obj == Player::player.get();
}

bool isJudgedHere(const GameObj* attacker, const GameObj& victim) {
    if ((attacker && isMine(*attacker)) || isMine(victim)) return true;
    if ((attacker && attacker->isOtherPlayer) || victim.isOtherPlayer) return false;
    return !GameUI::isMulti || engine::network().isMasterClient();
}

/// One hit on its way from the attacker to the victim. Its steps change the fighters or draw from the random table;
/// only what reads alone is const.
struct Hit {
    GameObj& attacker;
    GameObj& victim;

    /// False when this activation of the hit box has met the victim before.
    bool isNew() {
        if (attacker.areaAttackID <= 0) return true;
        std::string key = attacker.objectID + std::to_string(attacker.areaAttackID);
        auto& seen = victim.attackerList;
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) return false;
        victim.attackListID = (victim.attackListID + 1) % std::ssize(seen);
        seen[victim.attackListID] = std::move(key);
        return true;
    }

    void makeContact() {
        victim.objAttacker = &attacker;
        victim.hurtFrame = Common::frameCount + 1;
        if (!attacker.reboundAnim) attacker.setShake(attacker.shakeDelay);
        victim.shakeDelay = attacker.shakeDelay;

        const Vec3 towardsAttacker = attacker.object().position() - victim.object().position();
        victim.dirX = towardsAttacker.x < 0 ? -1 : 1;
        victim.dirZ = towardsAttacker.z < 0 ? -1 : 1;
        victim.hurtVel.x = victim.dirX * attacker.hurtImpact.x * -0.8f;
        victim.hurtVel.y = attacker.hurtImpact.y;
    }

    bool isGuarded() {
        const bool wonRoll = victim.isBlockReady && victim.aiBlockPercent > Common::Rnd(100);
        return wonRoll || victim.state == S::S_CRAWL || victim.state == S::S_BLOCK;
    }

    /// False when what gets through the guard is fatal.
    bool block() {
        Common::PlaySound("block0");
        victim.setState(S::S_BLOCK);
        victim.vel.x = victim.hurtVel.x * 1.1f * slideRatio();
        // Told with what the guard let through, which the others would never hear of otherwise.
        takeHealth(kBlockedShare);
        if (victim.hp <= 0) return false;
        victim.sendAction();
        if (attacker.areaAttack) showSpark(kFxBlock);
        rebound();
        return true;
    }

    void countStageDamage() {
        if (!victim.isOtherPlayer && attacker.teamID == kPlayersTeam)
            GameUI::stageDamage += victim.maxHP <= 1 ? 10 : attacker.damage;
    }

    int chooseSpark() {
        if (attacker.damage >= attacker.baseDamage * kHeavyHitFactor) return kFxHeavyHit;
        return Common::Rnd(100) < kSoundWordPercent ? kFxFirstWord + Common::Rnd(kSoundWords) : kFxHit;
    }

    void showSpark(int slot) {
        const Object* origin = attacker.areaAttack;
        const auto* chain = attacker.object().getInChildren<SpinningChain>();
        if (chain && chain->areaAttack && chain->areaAttack->activeSelf()) origin = chain->areaAttack;
        const Object* effect =
            cloneIntoStage(fxTemplate(slot), origin->position() + kSparkOffset, Quat::euler({0, victim.dirX * 90, 0}));
        if (auto* spark = effect ? effect->get<HitSpark>() : nullptr) spark->cover(victim);
    }

    void wound() {
        if (attacker.attackSound && !victim.isFireball) Common::PlaySound("hit" + std::to_string(Common::Rnd(4)));
        if (Mount* mount = victim.objMount) {
            mount->setState(S::AI_BIKEFALL);
            mount->sendAction();
        }
        victim.hurtPos = attacker.object().position();
        takeHealth(1);
        victim.fallPoint -= attacker.fallDamage;
        rebound();
    }

    void kill() {
        const Vec3 impact = attacker.hurtImpact;
        victim.hurtVel = {-(victim.dirX * impact.x), impact.y + 0.05f, -(victim.dirZ * impact.x)};
        if (victim.dieState < 1) return;
        if (isMine(attacker) && victim.isChar) countMyKill();
        victim.setState(victim.dieState);
        victim.sendAction();
    }

    /// A blow that leaves the victim's state as it was is told all the same, or the others would never hear of the
    /// health that it took.
    void stagger() {
        victim.invFrame = Common::frameCount + victim.invFrameHurt;
        if (attacker.isInvFall) {
            victim.fallPoint = 0;
            victim.invFrame = Common::frameCount + kKnockDownInvSteps;
        }
        const bool isStunned = !victim.isBoss || GameUI::bossStunPercent >= Common::Rnd(100, &victim);
        if (isStunned && victim.fallState >= 1 && victim.fallPoint <= 0)
            knockDown();
        else if (isStunned && victim.hurtState >= 1)
            flinch();
        else if (!victim.isOtherPlayer)
            return Common::sendWound(&victim);
        if (!victim.isOtherPlayer) victim.sendAction();
    }

    /// Each blow is decided on one device, so that two devices never judge one blow apart.
    bool isDecidedHere() const { return isJudgedHere(&attacker, victim); }

private:
    float slideRatio() const { return victim.item ? victim.item->aiSlideRatio : 1; }

    /// The health of another player's fighter is for that player's device to say.
    void takeHealth(float share) {
        if (!victim.isOtherPlayer) victim.hp -= share * attacker.damage * victim.hurtRatio;
    }

    void rebound() {
        if (attacker.reboundAnim) attacker.setState(S::S_REBOUND);
    }

    void knockDown() {
        victim.hurtVel.x = -(victim.dirX * attacker.hurtImpact.x);
        victim.setState(victim.fallState);
        victim.vel = victim.hurtVel;
    }

    void flinch() {
        victim.setState(victim.hurtState);
        victim.vel = victim.hurtVel;
        victim.vel.x *= slideRatio();
        if (victim.isGrounded()) victim.vel.y = 0;
    }
};

}  // namespace

void GameObj::onHurt(GameObj* objAttack) {
    if (GameUI::state == GameUI::ST_GAMEOVER) return;
    Hit hit{*objAttack, *this};
    if (!hit.isNew() || objAttack->damage <= 0) return;

    hit.makeContact();
    // Another player's fighter takes only the hits of this device's player here.
    if (isOtherPlayer && !isMine(*objAttack)) return;
    const bool isDecidedHere = hit.isDecidedHere();
    if (isDecidedHere && hit.isGuarded() && hit.block()) return;

    --weaponHP;
    hit.countStageDamage();
    if (objAttack->areaAttack) hit.showSpark(hit.chooseSpark());
    if (!isDecidedHere) return;

    hit.wound();
    if (hp <= 0)
        hit.kill();
    else
        hit.stagger();
}

bool judgesHarmHere(const GameObj* attacker, const GameObj& victim) {
    return isJudgedHere(attacker, victim) && !victim.isOtherPlayer;
}
