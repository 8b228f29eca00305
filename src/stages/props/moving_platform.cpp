/*
 * Moving scenery: platforms that carry fighters, and a wheel with upright gondolas. A platform
 * carries a fighter by becoming its parent on entry and gives it back to the root room on exit,
 * with objPlatform recording which platform holds it.
 */
#include "stages/props/moving_platform.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/physics.h"
#include "stages/props/areas.h"
#include "stages/stage_objects.h"
#include "world/player.h"

namespace {

/// A platform also hears the contacts of whatever bodiless thing it carries, however far that has flown.
bool touchesItself(const Object& platform, const Collider& other) {
    return std::ranges::any_of(platform.getAll<Collider>(),
                               [&](const Collider* own) { return own->bounds().intersects(other.bounds()); });
}

}  // namespace

void MovingPlatform::onStart() {
    addWeightlessBody(object());
}

void MovingPlatform::onTriggerEnter(Collider& other) {
    Player* fighter = other.object().get<Player>();
    if (!fighter || fighter->isIdle || !touchesItself(object(), other)) return;
    fighter->objPlatform = this;
    fighter->object().setParent(&object());
}

void MovingPlatform::onTriggerStay(Collider& other) {
    Player* fighter = other.object().get<Player>();
    const float height = object().position().y;
    // A fighter level with the platform's origin or below it is not pulled onto the lane.
    if (!fighter || fighter->pos.y <= height || !touchesItself(object(), other)) return;
    keepOnLane(*fighter, object());
    if (fighter == Player::player && height > 0) engine::log("player stay " + fighter->name() + " " + name());
}

void MovingPlatform::onTriggerExit(Collider& other) {
    Player* fighter = other.object().get<Player>();
    // An exit counts for the platform that holds the fighter. If the next platform took it over
    // first, resetting the parent here would drop it from that one.
    if (!fighter || fighter->objPlatform != this || touchesItself(object(), other)) return;
    fighter->objPlatform = nullptr;
    fighter->object().setParent(MapManager::rootRoom);
}

void VozozarerWheel::onStart() {
    GameObj::onStart();
    for (Object* gondola : objLink)
        if (GameObj* base = gondola ? gondola->get<GameObj>() : nullptr) base->spawnPos = gondola->localPosition();
}

void VozozarerWheel::onStep() {
    euler = object().eulerAngles() + Vec3{0, 0, 0.5f};
    // Half a degree a step makes a full turn in 720 steps; x and y are held at 0.
    object().setEulerAngles({0, 0, euler.z});
    for (Object* gondola : objLink) {
        const GameObj* base = gondola ? gondola->get<GameObj>() : nullptr;
        if (!base) continue;
        // Restores the place recorded in onStart, so the gondola rides round with the wheel, while
        // the reset rotation cancels the wheel's turn.
        gondola->setLocalPosition(base->spawnPos);
        gondola->setRotation({});
    }
}
