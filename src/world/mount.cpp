/*
 * Holds a bike still while its rider is in hit-stop, otherwise moves it each step and, in
 * AI_BIKEFALL, lets it skid, spin out and disappear.
 */
#include "world/mount.h"

#include <cmath>

#include "stages/stage_objects.h"
#include "world/teams.h"

namespace {

constexpr float kLeanDegrees = 60;
constexpr float kRollOnSpeed = 0.09f;
constexpr int kWreckSteps = 180;

}  // namespace

void Mount::onStart() {
    GameObj::onStart();
    addWeightlessBody(object());
}

void Mount::onStep() {
    if (objParent && objParent->shakeFrame > 0) return;
    ++stateFrame;
    advance();
    if (state == AI_BIKEFALL) doBikeFall();
}

void Mount::doBikeFall() {
    if (stateFrame == 1) {
        euler = object().eulerAngles();
        euler.z = kLeanDegrees;
        vel.x = std::sin(euler.y * kDegToRad) * kRollOnSpeed;
        vel.z = std::cos(euler.y * kDegToRad) * kRollOnSpeed;
        velDamp.x = velDamp.z = 0.98f;
        teamID = kNoTeam;
        spin.y = 7;
    }
    // The turn starts at 7 degrees a step and loses a twentieth each time, so the whole spin tends
    // to 7 / 0.05 = 140 degrees.
    euler.y += spin.y;
    spin.y *= 0.95f;
    object().setEulerAngles(euler);
    if (stateFrame > kWreckSteps) MapManager::removeObject(this);
}
