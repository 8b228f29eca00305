/*
 * Moves a fighter on a bike or in a tank. Both go through the same stages each step: ride sets the
 * physics and hit values, drive adds the stick's push for a human, and ram pulses the hit box. A
 * human whose weaponHP has run out is put back on foot before any driving or ramming.
 */
#include <algorithm>
#include <cmath>

#include "core/common.h"
#include "platform/animation.h"
#include "world/fighter/shared.h"
#include "world/spawning.h"
#include "world/template_slots.h"

namespace {

// Damping and acceleration together limit the speed: the bike levels off near 0.007 / 0.04 =
// 0.175, the tank near 0.02 / 0.2 = 0.1.
struct Vehicle {
    float damping, gravity, acceleration, jumpSpeed;
    Vec3 ramPlace, ramSize;
};

constexpr Vehicle kBikeHandling{0.96f, -0.014f, 0.007f, 0.28f, {0, 1, 0.6f}, kOne};
constexpr Vehicle kTankHandling{0.8f, -0.01f, 0.02f, 0.25f, {0, 1, 0.5f}, {1.7f, 1, 1.7f}};

constexpr int kRamPeriod = 60;
constexpr int kRamSteps = 55;
constexpr int kReloadSteps = 40;
constexpr float kGroundPress = -0.1f;

void ride(Player& f, const Vehicle& vehicle) {
    f.doAnim(f.rideAnim);
    // Equal to the fallPoint that a fighter starts with.
    f.fallDamage = GameObj::kFullPoise;
    f.isInvFall = true;
    f.shakeDelay = 6;
    f.damage = f.baseDamage;
    f.setVelDampX(vehicle.damping);
    f.grav.y = vehicle.gravity;
    // Or the fall would gather speed for as long as the ride lasts.
    if (f.isGrounded()) f.vel.y = std::max(f.vel.y, kGroundPress);
}

void faceTravel(Player& f) {
    // At rest there is no direction to work out, so the old facing stays.
    if (f.vel.x != 0 || f.vel.z != 0) f.face(std::atan2(f.vel.x, f.vel.z));
}

void dismount(Player& f) {
    // The default has to change too, or a later return to it would put the fighter back in the
    // saddle.
    f.defaultState = GameObj::S_STAND;
    f.setWeapon2(-1);
    f.setState(GameObj::S_STAND);
}

/// True when the rider jumps.
bool drive(Player& f, const Vehicle& vehicle) {
    if (const Stick stick = Stick::of(f); stick.isPushed) {
        f.vel.x += stick.right() * vehicle.acceleration;
        if (!f.isPlatformer) f.vel.z += stick.up() * vehicle.acceleration;
    }
    if (!f.isGrounded() || f.kPressB != 1) return false;
    f.vel.y = vehicle.jumpSpeed;
    return true;
}

void turnWheels(const Player& f) {
    auto* wheels = f.object().find<Animation>(kHeldModel);
    if (!wheels) return;
    if (Stick::of(f).isPushed)
        wheels->play("itembikeanim");
    else
        wheels->stop();
}

void fireCannon(Player& f) {
    Object& tank = f.object();
    // Tilting comes first, because the muzzle and the shell's rotation are both taken from the
    // tank.
    if (!f.isGrounded()) tank.setEulerAngles({20, tank.eulerAngles().y, 0});
    // A shot at frame 100 blocks until 140, so the next can follow at 141.
    f.blockShootFrame = Common::frameCount + kReloadSteps;
    const Vec3 muzzle = f.pos + kUp * 2 + tank.forward() * 1.5f;
    fireShell(f, spawnListTemplate(kSpawnTankShell), muzzle, tank.rotation());
    Common::PlaySound("tankshoot");
}

/// Each pulse of the hit box may hit the same victim again.
void ram(Player& f, const Vehicle& vehicle) {
    Object* box = f.areaAttack;
    if (!box) return;
    // The box comes on at steps 60, 120 and so on, and goes off 55 steps later, which leaves a gap
    // of 5 before the next pulse.
    const int phase = f.stateFrame % kRamPeriod;
    if (phase == 0) {
        ++f.areaAttackID;
        box->setLocalPosition(vehicle.ramPlace);
        box->setLocalScale(vehicle.ramSize);
        box->setLocalRotation({});
        box->setActive(true);
    }
    if (phase == kRamSteps) box->setActive(false);
}

}  // namespace

void Player::doBike() {
    ride(*this, kBikeHandling);
    faceTravel(*this);
    if (isHuman) {
        if (weaponHP <= 0) return dismount(*this);
        turnWheels(*this);
        drive(*this, kBikeHandling);
    }
    ram(*this, kBikeHandling);
}

void Player::doTank() {
    ride(*this, kTankHandling);
    // In the air the tank keeps its heading, whichever way it drifts.
    if (isGrounded()) faceTravel(*this);
    if (isHuman) {
        if (weaponHP <= 0) return dismount(*this);
        if (drive(*this, kTankHandling)) sendAction();
        if (kPressA == 1 && blockShootFrame < Common::frameCount) fireCannon(*this);
    }
    ram(*this, kTankHandling);
}
