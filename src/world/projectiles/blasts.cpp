/*
 * Steps the weapons that stay around a place or an owner: fires, blasts, flashes, the turret and
 * the shield. stepBlast picks a routine by `weaponType`, and the routines take their timing from
 * `stateFrame`, so they rely on it advancing by one per step. Fires and the flash share pulse()
 * for repeated hits, and most routines end through removeAfter() or a burst.
 */
#include <cmath>

#include "core/common.h"
#include "platform/physics.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "world/projectiles/routines.h"
#include "world/spawning.h"
#include "world/teams.h"
#include "world/template_slots.h"

namespace {

/// A hit box that goes on and off, and may hurt the same victim once each time.
struct Pulse {
    int period, onFor;
};

constexpr Pulse kSlowPulse{60, 50};
constexpr Pulse kQuickPulse{20, 17};
constexpr float kBlastHits = 3;

constexpr int kTurretCycle = 120;

// A new `areaAttackID` is what lets the same victim be hit again. With a period of 60 and 50 steps
// on, the box goes off at step 50, on at 60, off at 110 and on at 120.
void pulse(Weapon& blast, Pulse rhythm) {
    const int phase = blast.stateFrame % rhythm.period;
    if (phase == 0) ++blast.areaAttackID;
    if (blast.areaAttack && (phase == 0 || phase == rhythm.onFor)) blast.areaAttack->setActive(phase == 0);
}

void removeAfter(Weapon& weapon, int life) {
    // Strictly greater, so a life of 80 lasts through step 80 and ends on step 81.
    if (weapon.stateFrame > life) MapManager::removeObject(&weapon);
}

void burn(Weapon& fire, Pulse rhythm, int life) {
    if (fire.stateFrame == 1) {
        fire.hp = kBlastHits;
        // Set once, at the start: a slow slide forward while sinking, which brings the fire down
        // to the ground.
        fire.vel = fire.object().forward() * 0.01f;
        fire.vel.y = -0.1f;
    }
    pulse(fire, rhythm);
    if (fire.stateFrame > life) burst(fire, fire.object().position());
}

/// A small flash that swells into a lasting blast once it has caught someone.
void doTobyBlast(Weapon& blast) {
    blast.object().lookAt(MyCamera::scenePosition());
    blast.damage = blast.baseDamage * 0.4f;
    if (blast.stateFrame == 1) blast.hp = kBlastHits;
    pulse(blast, kQuickPulse);
    if (blast.hasHit()) blast.object().setLocalScale(kOne * 3);
    // Both limits count from the start of the blast, not from the hit: a hit at step 20 extends
    // the life from 30 steps to 80 in all.
    removeAfter(blast, blast.hasHit() ? 80 : 30);
}

void doJuliusFX(Weapon& effect) {
    effect.object().setRotation({});
    removeAfter(effect, 50);
}

void doJuliusSuperFX(Weapon& whirl) {
    const float age = whirl.stateFrame;
    // The width swings between 0.5 and 0.9. The circle has a radius of 0.9 around the spawn point,
    // and 70 steps at 0.04 radians cover 2.8, a little under half of it.
    const float width = 0.7f + 0.2f * std::sin(0.2f * age);
    whirl.object().setRotation({});
    whirl.moveTo(whirl.spawnPos + Vec3{std::sin(0.04f * age), 0, std::cos(0.04f * age)} * 0.9f);
    whirl.object().setLocalScale({width, 1, width});
    removeAfter(whirl, 70);
}

void doFXBallHit(Weapon& spark) {
    // The box goes off at step 6, while the spark itself stays to be seen.
    if (auto* box = spark.stateFrame == 6 ? spark.object().get<BoxCollider>() : nullptr) box->setEnabled(false);
}

void doBuffySuper(Weapon& blast) {
    blast.fallDamage = GameObj::kFullPoise;
    blast.hurtImpact = {0.06f, 0.09f, 0};
    blast.shakeDelay = 15;
    blast.damage = blast.baseDamage * 0.6f;
    removeAfter(blast, 120);
}

/// In one of eight directions.
void aim(Weapon& turret, Object& barrel) {
    turret.targetObj = MapManager::getClosestEnemy(&turret);
    const Vec3 gap = turret.targetObj ? turret.targetObj->pos - turret.pos : Vec3{};
    // A gap of x 1 and z 2 is about 27 degrees, or 0.59 of an eighth turn, which rounds to 1 and
    // gives 45. Without a target the gap is zero and the barrel turns to yaw 0.
    barrel.setEulerAngles({0, std::nearbyint(std::atan2(gap.x, gap.z) * kRadToDeg / 45) * 45, 0});
}

void fire(const Weapon& turret, const Object& barrel) {
    const Vec3 muzzle = turret.pos + kUp * 1.3f + barrel.forward() * 1.5f;
    fireShell(turret, turret.spawnTemplate(0), muzzle, barrel.rotation());
}

void doTurret(Weapon& turret) {
    turret.teamID = kPlayersTeam;
    turret.baseDamage = 8 + 2 * weaponLevel(kTurret);
    turret.vel.y = -1;
    Object* barrel = turret.object().find("turret");
    if (!barrel) return;
    const int phase = turret.stateFrame % kTurretCycle;
    // It aims once per cycle of 120 steps, so the shots at 15 and 25 go the same way even if the
    // target has moved.
    if (phase == 1) aim(turret, *barrel);
    if (phase == 15 || phase == 25) fire(turret, *barrel);
}

void doShieldFX(Weapon& shield) {
    GameObj* owner = shield.objParent;
    if (!owner) return MapManager::removeObject(&shield);
    shield.moveTo(owner->pos + Vec3{0, 1, -1});
    shield.object().setLocalScale(owner->object().localScale());
    // Renewed on each step, so the owner stays invulnerable for up to 20 steps after the shield is
    // gone.
    owner->invFrame = Common::frameCount + 20;
    // At level 2 this is 720 + 180 = 900 steps.
    removeAfter(shield, 720 + 90 * weaponLevel(kShield));
}

}  // namespace

void stepBlast(Weapon& weapon) {
    // A type that is not listed is left as it is.
    switch (weapon.weaponType) {
        case Weapon::damienBall: return burn(weapon, kSlowPulse, 150);
        case Weapon::fireBomb: return burn(weapon, kSlowPulse, 240);
        case Weapon::bishopExplosion: return burn(weapon, kQuickPulse, 60);
        case Weapon::tobyBlast: return doTobyBlast(weapon);
        case Weapon::bombDie: return removeAfter(weapon, 80);
        case Weapon::juliusFX: return doJuliusFX(weapon);
        case Weapon::juliusSuperFX: return doJuliusSuperFX(weapon);
        case Weapon::fxBallHit: return doFXBallHit(weapon);
        case Weapon::bearwolfRock: return removeAfter(weapon, 300);
        case Weapon::buffySuper: return doBuffySuper(weapon);
        case Weapon::turret: return doTurret(weapon);
        case Weapon::shieldFX: return doShieldFX(weapon);
    }
}
