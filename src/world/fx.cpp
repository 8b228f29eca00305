/*
 * Plays short-lived effects that spin, grow, drift and fade until they destroy themselves. onStart
 * looks up a preset by the object's name, copies its numbers into the effect and runs its extra
 * setup, if it has one. onStep then applies those numbers each step. HitSpark separately shifts
 * its parts towards the one who was hit.
 */
#include "world/fx.h"

#include <algorithm>

#include "core/common.h"
#include "platform/graphics.h"
#include "platform/physics.h"
#include "stages/my_camera.h"
#include "world/teams.h"

namespace {

constexpr float kFadedOut = 0.01f;

void faceCamera(FX& effect) {
    effect.object().lookAt(MyCamera::scenePosition());
}

void scatterDrops(FX& effect) {
    // Each drop is pushed outwards from the centre and a little up: one lying straight to the
    // right gets (70, 21, 0).
    for (RigidBody* drop : effect.object().getAllInChildren<RigidBody>())
        drop->addForce((drop->object().localPosition().normalized() + kUp * 0.3f) * 70);
}

void floatOff(FX& effect) {
    faceCamera(effect);
    effect.vel.x = -0.1f;
    effect.vel.y = 0.1f;
}

void ringOut(FX& effect) {
    effect.vel = effect.object().forward() * 0.1f;
}

void linger(FX& effect) {
    effect.teamID = kNeutralTeam;
    // Only an upper limit: with the default fade from 0.5 by 0.01 the effect is gone after about
    // 49 steps.
    effect.endFrame = Common::frameCount + 300;
}

void startFlame(FX& flame) {
    // Points upwards, so the flame rises faster as it burns.
    flame.grav.y = 0.004f;
    flame.pos.x += Common::Rnd(0.4f) - 0.2f;
    flame.pos.y += Common::Rnd(0.4f) - 0.2f;
}

void varySize(FX& flame) {
    flame.object().setLocalScale(kOne * (1 + Common::Rnd(0.5f)));
}

void breatheFlame(FX& flame) {
    flame.vel.x = 0.4f * flame.dirX;
    flame.vel.y = -0.06f;
    startFlame(flame);
    varySize(flame);
}

void throwFlame(FX& flame) {
    // The direction must be read before faceCamera turns the object away from it.
    flame.vel = flame.object().forward() * 0.3f;
    faceCamera(flame);
    startFlame(flame);
    const Vec3 facing = flame.object().eulerAngles();
    // Changes only the roll, so the flame still faces the camera but doesn't look the same each
    // time.
    flame.object().setEulerAngles({facing.x, facing.y, static_cast<float>(Common::Rnd(360))});
    varySize(flame);
}

// The defaults also serve effects whose name isn't in the table.
struct Preset {
    std::string_view name = "";
    float alpha = 0.5f, fadeSpeed = -0.01f;
    Vec3 spin{0, 10, 0};
    float grow = 1.01f;
    Vec3 velDamp = kOne;
    void (*setUp)(FX&) = nullptr;
};

constexpr Vec3 kStill;

// clang-format off
constexpr Preset kPresets[] = {
    {.name = "fxblood", .fadeSpeed = -0.006f, .spin = kStill, .grow = 1, .setUp = scatterDrops},
    {.name = "charbuffyheart", .fadeSpeed = -0.02f, .spin = kStill, .setUp = floatOff},
    {.name = "charspongebobballfx", .fadeSpeed = -0.02f, .spin = kStill},
    {.name = "charhangersonicfx", .spin = kStill, .grow = 1.03f, .velDamp = kOne * 0.98f, .setUp = ringOut},
    {.name = "fxringred", .fadeSpeed = -0.02f, .grow = 1.02f},
    {.name = "fxringyellow", .fadeSpeed = -0.05f, .spin = {0, 30, 0}, .grow = 1.04f},
    {.name = "fxringblue", .fadeSpeed = -0.05f, .spin = {0, 30, 0}, .grow = 1.04f},
    {.name = "trail", .spin = kStill, .grow = 1.002f, .setUp = linger},
    {.name = "charbvulcruxflame", .alpha = 1.1f, .fadeSpeed = -0.04f, .spin = {20, 0, 0}, .grow = 1.06f,
     .velDamp = {0.9f, 1, 1}, .setUp = breatheFlame},
    {.name = "charangelicaflame", .alpha = 1.1f, .fadeSpeed = -0.06f, .spin = {0, 0, 20}, .grow = 1.07f,
     .velDamp = {0.7f, 1, 0.7f}, .setUp = throwFlame},
};
// clang-format on

Preset presetFor(std::string_view name) {
    const auto preset = std::ranges::find(kPresets, name, &Preset::name);
    return preset != std::end(kPresets) ? *preset : Preset{};
}

}  // namespace

void FX::onStart() {
    GameObj::onStart();
    const Preset preset = presetFor(name());
    alpha = preset.alpha;
    fadeSpeed = preset.fadeSpeed;
    spin = preset.spin;
    grow = kOne * preset.grow;
    velDamp = preset.velDamp;
    if (preset.setUp) preset.setUp(*this);
}

void FX::onStep() {
    if (++stateFrame == 1) {
        spriteRender = object().getInChildren<SpriteRenderer>();
        for (MeshRenderer* mesh : object().getAllInChildren<MeshRenderer>()) meshRender.push_back(mesh);
        // Read on the first step, after the setup may have turned the object. From then on the
        // angles are added up here and not read back.
        euler = object().eulerAngles();
    }
    euler += spin;
    object().setEulerAngles(euler);
    // Growth multiplies: 1.01 makes the effect about 1.6 times as large after 49 steps.
    object().setLocalScale(object().localScale() * grow);
    moveTo(pos + vel);
    // Damping takes in the gravity just added, and the result first moves the effect in the next
    // step.
    vel = (vel + grav) * velDamp;

    // A start above 1 delays the visible fade: 1.1 with -0.04 is still 1.02 after two steps.
    alpha += fadeSpeed;
    if (spriteRender) spriteRender->color.a = alpha;
    for (MeshRenderer* mesh : meshRender)
        if (mesh) mesh->color.a = alpha;
    // An endFrame of 0 sets no time limit, and fading alone ends the effect.
    if (alpha <= kFadedOut || (endFrame >= 1 && Common::frameCount > endFrame)) engine::destroy(&object());
}

void HitSpark::cover(const GameObj& victim) {
    const float gap = victim.object().position().x - object().position().x;
    // Only the part of the gap beyond the slack is made up: with a slack of 0.5, a gap of 1.5
    // slides the parts by 1, and a gap of 0.3 not at all.
    const Vec3 slide{gap - std::clamp(gap, -slack, slack), 0, 0};
    for (Object* part : object().children()) part->setPosition(part->position() + slide);
}
