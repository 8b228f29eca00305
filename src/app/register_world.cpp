/*
 * Registers what lives in a stage: the shared GameObj base, then the fighters, then weapons,
 * effects and other things. registerWorld runs the helpers in that order, so a base is registered
 * before the types here that name it in inherits. GameObj is bound almost wholly as fields, the
 * values an asset can set, while Player is bound almost wholly as methods, which assets call by
 * name.
 */
#include "app/registration.h"
#include "platform/graphics.h"
#include "platform/registry.h"
#include "world/ambience.h"
#include "world/breakable.h"
#include "world/corpse.h"
#include "world/fx.h"
#include "world/mount.h"
#include "world/pickup_weapon.h"
#include "world/weapon.h"

using engine::registerComponent;

namespace {

// Holds the one list of GameObj's fields; types registered with inherits<GameObj>() do not repeat
// it. The member pointers are formed in a free function, so these members have to stay accessible
// from outside the class, or this stops compiling.
void registerGameObj() {
    registerComponent<GameObj>("GameObj")
        .field("objectID", &GameObj::objectID)
        .field("nickName", &GameObj::nickName)
        .field("teamID", &GameObj::teamID)
        .field("weaponID", &GameObj::weaponID)
        .field("isAI", &GameObj::isAI)
        .field("isChar", &GameObj::isChar)
        .field("isEnemy", &GameObj::isEnemy)
        .field("isEnemyImmune", &GameObj::isEnemyImmune)
        .field("isBoss", &GameObj::isBoss)
        .field("isMidBoss", &GameObj::isMidBoss)
        .field("isSpecial", &GameObj::isSpecial)
        .field("isSpawn", &GameObj::isSpawn)
        .field("isFireball", &GameObj::isFireball)
        .field("isPlatformer", &GameObj::isPlatformer)
        .field("isInvFall", &GameObj::isInvFall)
        .field("idleTime", &GameObj::idleTime)
        .field("introState", &GameObj::introState)
        .field("idleState", &GameObj::idleState)
        .field("defaultState", &GameObj::defaultState)
        .field("vel", &GameObj::vel)
        .field("grav", &GameObj::grav)
        .field("dirX", &GameObj::dirX)
        .field("damage", &GameObj::damage)
        .field("baseDamage", &GameObj::baseDamage)
        .field("fallDamage", &GameObj::fallDamage)
        .field("shakeDelay", &GameObj::shakeDelay)
        .field("hurtImpact", &GameObj::hurtImpact)
        .field("maxHP", &GameObj::maxHP)
        .field("hurtRatio", &GameObj::hurtRatio)
        .field("invFrameHurt", &GameObj::invFrameHurt)
        .field("attackSound", &GameObj::attackSound)
        .field("render", &GameObj::render)
        .field("objSpawn", &GameObj::objSpawn)
        .field("objLink", &GameObj::objLink)
        .field("objDie", &GameObj::objDie)
        .method("OnDestroyed", &GameObj::OnDestroyed);
}

void registerFighters() {
    // doAnim goes through handler and not method, because the incoming engine::Value has to be
    // turned into text first. The lambda does that with asText and passes the result on, so a
    // change to doAnim's parameter has to be matched here. The other names are bound straight to
    // their member functions.
    registerComponent<Player>("Player")
        .inherits<GameObj>()
        .field("colorID", &Player::colorID)
        .handler("doAnim", [](Player& self, const engine::Value& anim) { self.doAnim(anim.asText()); })
        .method("playSound", &Player::playSound)
        .method("onAnimComplete", &Player::onAnimComplete)
        .method("onCycleComplete", &Player::onCycleComplete)
        .method("releaseVictim", &Player::releaseVictim)
        .method("doSpawn", &Player::doSpawn)
        .method("doSpawn2", &Player::doSpawn2)
        .method("spawnSwoosh", &Player::spawnSwoosh)
        .method("destroySwoosh", &Player::destroySwoosh)
        .method("addHP", &Player::addHP)
        .method("setDamage", &Player::setDamage)
        .method("setFallDamage", &Player::setFallDamage)
        .method("setShakeDelay", &Player::setShakeDelay)
        .method("setHurtImpactX", &Player::setHurtImpactX)
        .method("setHurtImpactY", &Player::setHurtImpactY)
        .method("setVictimVelX", &Player::setVictimVelX)
        .method("setVictimVelY", &Player::setVictimVelY)
        .method("setHitFireball", &Player::setHitFireball)
        .method("setInvFall", &Player::setInvFall)
        .method("setInv", &Player::setInv)
        .method("setReboundAnim", &Player::setReboundAnim)
        .method("setGrabAnim", &Player::setGrabAnim)
        .method("setSteerX", &Player::setSteerX)
        .method("setVelX", &Player::setVelX)
        .method("setTeleportX", &Player::setTeleportX)
        .method("setVelY", &Player::setVelY)
        .method("setGravY", &Player::setGravY)
        .method("setVelDampX", &Player::setVelDampX)
        .method("setVelDampY", &Player::setVelDampY)
        .method("doLand", &Player::doLand)
        .method("doLaunch", &Player::doLaunch);
    // Follows Player because it names Player as its base. The chain has two links, Breakable to
    // Player to GameObj, so just doCrate is listed here.
    registerComponent<Breakable>("Breakable").inherits<Player>().method("doCrate", &Breakable::doCrate);
}

void registerThings() {
    registerComponent<Weapon>("Weapon").inherits<GameObj>();
    registerComponent<PickupWeapon>("PickupWeapon").inherits<GameObj>();
    // HitSpark names no base, and neither do Corpse, FloatingText, PlayerBall and Civilian below.
    // Their entries hold just what is listed beside them, without GameObj's fields. Weapon,
    // PickupWeapon, FX and Mount do name it.
    registerComponent<HitSpark>("HitSpark").field("slack", &HitSpark::slack);
    registerComponent<FX>("FX").inherits<GameObj>();
    registerComponent<Mount>("Mount").inherits<GameObj>();
    registerComponent<Corpse>("Corpse").field("lifeSpan", &Corpse::lifeSpan);
    registerComponent<FloatingText>("FloatingText").field("colorID", &FloatingText::colorID);
    registerComponent<PlayerBall>("PlayerBall").field("size", &PlayerBall::size);
    registerComponent<Civilian>("Civilian");
}

}  // namespace

// Keep registerGameObj first when adding a helper, so that GameObj stays registered ahead of the
// types here that build on it.
void registerWorld() {
    registerGameObj();
    registerFighters();
    registerThings();
}
