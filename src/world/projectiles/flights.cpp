/*
 * Moves the weapons that fly, driven by a table whose rows give each kind its speed, lift,
 * gravity, lifetime, endings and optional hooks. On each step stepFlight finds the row, launches
 * the ball if its age is 1, sets its facing, runs its steering and tests for the end, where it
 * leaves a burst and may hand values on to it. No position changes here: Weapon::onStep applies
 * velocity, gravity and damping after stepFlight returns. Launching has to come first, because
 * turning and steering may overwrite the rotation from which it reads the heading.
 */
#include <algorithm>
#include <optional>

#include "core/common.h"
#include "platform/graphics.h"
#include "platform/physics.h"
#include "stages/my_camera.h"
#include "world/projectiles/routines.h"
#include "world/spawning.h"

namespace {

using enum Weapon::Kind;

// Bits of one mask: kOnHit | kOnFloor is 5, so a touched wall gives 2 & 5 = 0 and the flight goes
// on.
enum Ending { kOnHit = 1, kOnWall = 2, kOnFloor = 4 };
enum class Facing { AsLaunched, World, Camera, Tumbling, Rolling };

constexpr int kSlowingAge = 15;

// Both ends count: 25 to 39 holds for 15 steps.
bool isAged(const Weapon& ball, int first, int last) {
    return ball.stateFrame >= first && ball.stateFrame <= last;
}

// What some kinds do on each step beyond plain flight.

void skid(Weapon& ball) {
    // launch has already read the heading on this step, so this changes the look and not the path.
    if (ball.stateFrame == 1) ball.object().setEulerAngles({0, 90, 0});
    // The fall keeps its speed, as y is not damped; ten steps at 0.93 leave about 48 percent of
    // the rest.
    if (ball.stateFrame == kSlowingAge) ball.velDamp.x = ball.velDamp.z = 0.93f;
}

void dropShort(Weapon& ball) {
    if (ball.stateFrame == kSlowingAge) ball.velDamp.x = 0.93f;
}

/// The wave itself is unseen: it shows as the puffs that it leaves along the ground.
void hugGround(Weapon& wave) {
    if (auto* sprite = wave.stateFrame == 1 ? wave.object().getInChildren<SpriteRenderer>() : nullptr)
        sprite->setEnabled(false);
    // Set anew on each step, so the wave drops when the ground ends and levels out once it lands.
    wave.vel.y = wave.isGrounded() ? 0 : -0.15f;
    // Ages 1, 6, 11 and so on. Steering runs before the end test, so with a life of 60 age 61
    // still leaves a puff.
    if (wave.stateFrame % 5 == 1) cloneIntoStage(wave.spawnTemplate(0), wave.object().position());
}

void blowBubble(Weapon& ball) {
    // Without a template the clone would be null, and it is dereferenced below.
    if (!ball.spawnTemplate(0)) return;
    const float across = Common::Rnd(1.f) - 0.5f;
    const float upward = Common::Rnd(1.f) - 0.5f;
    Object& puff = *cloneIntoStage(ball.spawnTemplate(0), ball.object().position() + Vec3{across, upward, 0});
    puff.setLocalScale(kOne * (Common::Rnd(0.6f) + 0.3f));
    if (GameObj* effect = gameObjOf(&puff)) {
        effect->vel = ball.vel * 0.8f;
        effect->velDamp = kOne * 0.9f;
    }
    if (auto* sprite = puff.getInChildren<SpriteRenderer>()) sprite->color = engine::kWhite.withAlpha(0.5f);
}

void bounce(Weapon& ball, float speed) {
    if (ball.isGrounded()) ball.vel.y = speed;
    // Comes second, so a ball that touches floor and ceiling at once is sent down.
    if (ball.control && ball.control->touchedAbove()) ball.vel.y = -0.07f;
}

void bounceLow(Weapon& ball) {
    bounce(ball, 0.07f);
}

// Under quillonBall's gravity of -0.005 a rise of 0.14 is spent after 28 steps, about 2 units up.
void bounceHigh(Weapon& ball) {
    bounce(ball, 0.14f);
}

// walkVel holds the heading from launch, so the pull keeps its direction even after the ball has
// turned round.
void pullBack(Weapon& ball) {
    ball.vel -= Vec3{ball.walkVel.x, 0, ball.walkVel.z} * 0.05f;
}

void snapBack(Weapon& ball) {
    // On a level heading, fifteen pulls of 0.05 take jacobBall from 0.2 forwards to 0.55
    // backwards, with a standstill at age 28.
    if (isAged(ball, 25, 39)) pullBack(ball);
}

void swingBack(Weapon& ball) {
    // In side view it comes back higher up.
    if (ball.isPlatformer && ball.stateFrame == 23) ball.grav.y = 0.06f;
    // Gravity has been added after the moves of ages 23 to 27, so the climb is now 5 * 0.06 = 0.3
    // and loses a fifth on each step from here.
    if (ball.isPlatformer && ball.stateFrame == 28) {
        ball.velDamp.y = 0.8f;
        ball.grav.y = 0;
    }
    // Six pulls of 0.05 turn oldBenBall's 0.15 forwards into 0.15 backwards.
    if (isAged(ball, 24, 29)) pullBack(ball);
}

void hitHard(Weapon& ball) {
    if (ball.stateFrame == 1) ball.hurtImpact = {0.15f, 0.04f, 0};
}

// Where some kinds burst, from where they are.

Vec3 atItsTop(const Weapon& ball) {
    return ball.object().up();
}

Vec3 clearOfGround(const Weapon& /*wave*/) {
    return kUp * 0.5f;
}

// What some kinds hand on to their burst.

void passHalfDamage(const Weapon& ball, GameObj& blast) {
    blast.damage = ball.baseDamage * 0.5f;
}

// Runs after leaveBurst, so it replaces the side even where the blast's template names one.
void passDamageAndSide(const Weapon& ball, GameObj& blast) {
    blast.baseDamage = ball.baseDamage;
    blast.damage = ball.damage;
    blast.teamID = ball.teamID;
}

// Rows name their fields, which C++ accepts only in the order of declaration. Null hooks are
// skipped.
struct Flight {
    Weapon::Kind kind;
    float speed;
    /// The upward speed at launch; without it the ball goes where it points.
    std::optional<float> lift = std::nullopt;
    // Added to vel.y after each move. Zero leaves the weapon's own grav.y as it is.
    float gravity = 0;
    // In steps: a life of 60 ends the flight at age 61.
    int life;
    int endings = kOnHit | kOnWall;
    Facing facing = Facing::AsLaunched;
    void (*steer)(Weapon&) = nullptr;
    Vec3 (*burstOffset)(const Weapon&) = nullptr;
    void (*handOn)(const Weapon&, GameObj&) = nullptr;
};

constexpr int kOnAnything = kOnHit | kOnWall | kOnFloor;

// clang-format off
constexpr Flight kFlights[] = {
    {.kind = sallyBall, .speed = 0.2f, .life = 60},
    {.kind = buffyBall, .speed = 0.2f, .life = 60},
    {.kind = bishopBall, .speed = 0.2f, .life = 60},
    {.kind = turretShot, .speed = 0.3f, .life = 60},
    {.kind = crushinatorSuperBall, .speed = 0.4f, .life = 60},
    {.kind = paulineBall, .speed = 0.09f, .life = 80, .burstOffset = atItsTop},
    {.kind = jimothyBall, .speed = 0.13f, .lift = -0.1f, .life = 90, .steer = skid, .burstOffset = atItsTop},
    {.kind = hangerBall, .speed = 0.13f, .life = 60, .steer = hugGround, .burstOffset = clearOfGround},
    {.kind = spongebobBall, .speed = 0.13f, .life = 80, .facing = Facing::World, .steer = blowBubble},
    {.kind = spongebobSuperBall, .speed = 0.3f, .life = 80, .facing = Facing::World, .steer = blowBubble},
    {.kind = messengerBall, .speed = 0.13f, .lift = -0.1f, .life = 80, .facing = Facing::World},
    {.kind = envoyBall, .speed = 0.11f, .lift = -0.07f, .life = 80, .facing = Facing::World, .steer = bounceLow},
    {.kind = quillonBall, .speed = 0.1f, .lift = -0.08f, .gravity = -0.005f, .life = 80, .facing = Facing::World,
     .steer = bounceHigh},
    {.kind = jacobBall, .speed = 0.2f, .lift = -0.1f, .life = 100, .facing = Facing::World, .steer = snapBack},
    {.kind = oldBenBall, .speed = 0.15f, .lift = 0.f, .life = 100, .facing = Facing::World, .steer = swingBack},
    {.kind = rickyBall, .speed = 0.14f, .lift = 0.13f, .gravity = -0.009f, .life = 90, .endings = kOnAnything,
     .facing = Facing::Tumbling, .steer = dropShort},
    {.kind = abigailBall, .speed = 0.14f, .lift = 0.06f, .gravity = -0.006f, .life = 90, .endings = kOnAnything,
     .facing = Facing::Rolling, .steer = dropShort},
    {.kind = rocketBomb, .speed = 0.14f, .lift = 0.05f, .gravity = -0.008f, .life = 90, .endings = kOnAnything,
     .facing = Facing::Tumbling, .steer = dropShort, .handOn = passDamageAndSide},
    {.kind = clementineBall, .speed = 0.1f, .lift = 0.05f, .gravity = -0.005f, .life = 80, .endings = kOnAnything,
     .facing = Facing::World},
    {.kind = lordBall, .speed = 0.03f, .lift = -0.08f, .gravity = -0.004f, .life = 80, .endings = kOnHit | kOnFloor,
     .facing = Facing::Camera, .steer = hitHard},
    {.kind = bishopBomb, .speed = 0.05f, .lift = -0.02f, .gravity = -0.005f, .life = 80, .endings = kOnFloor,
     .facing = Facing::Camera, .handOn = passHalfDamage},
};
// clang-format on

void launch(Weapon& ball, const Flight& flight) {
    // Kept for the kinds that turn back.
    ball.walkVel = ball.object().forward();
    ball.vel = ball.walkVel * flight.speed;
    // Tests for presence, not value: oldBenBall's lift of 0 flattens a tilted aim, while sallyBall
    // has no lift and keeps the tilt.
    if (flight.lift) ball.vel.y = *flight.lift;
    if (flight.gravity != 0) ball.grav.y = flight.gravity;
}

void turn(Weapon& ball, Facing facing) {
    // Worked out from the age, not added up: 20 degrees a step make a full turn in 18 steps.
    const float spin = ball.dirX * ball.stateFrame * 20;
    switch (facing) {
        // Leaves the rotation alone, so the yaw that skid sets at age 1 lasts.
        case Facing::AsLaunched: return;
        case Facing::World: return ball.object().setRotation({});
        case Facing::Camera: return ball.object().lookAt(MyCamera::scenePosition());
        case Facing::Tumbling: return ball.object().setEulerAngles({spin, ball.dirX * 90, 0});
        case Facing::Rolling: return ball.object().setEulerAngles({0, 0, spin});
    }
}

bool isOver(const Weapon& ball, const Flight& flight) {
    const bool touchedWall = ball.control && ball.control->touchedSides();
    const int met = (ball.hasHit() ? kOnHit : 0) | (touchedWall ? kOnWall : 0) | (ball.isGrounded() ? kOnFloor : 0);
    return ball.stateFrame > flight.life || (met & flight.endings) != 0;
}

}  // namespace

bool stepFlight(Weapon& weapon) {
    const auto flight = std::ranges::find(kFlights, weapon.weaponType, &Flight::kind);
    // onStep then runs stepBlast instead.
    if (flight == std::end(kFlights)) return false;

    if (weapon.stateFrame == 1) launch(weapon, *flight);
    turn(weapon, flight->facing);
    if (flight->steer) flight->steer(weapon);
    if (isOver(weapon, *flight)) {
        const Vec3 offset = flight->burstOffset ? flight->burstOffset(weapon) : Vec3{};
        GameObj* blast = burst(weapon, weapon.object().position() + offset);
        if (blast && flight->handOn) flight->handOn(weapon, *blast);
    }
    return true;
}
