#include "stages/props/moving_platform.h"

#include "platform/physics.h"
#include "stages/props/areas.h"
#include "stages/stage_objects.h"
#include "world/player.h"

void MovingPlatform::onStart() {
    addWeightlessBody(object());
}

void MovingPlatform::onTriggerEnter(Collider& other) {
    Player* fighter = other.object().get<Player>();
    if (!fighter || fighter->isIdle) return;
    fighter->objPlatform = this;
    fighter->object().setParent(&object());
}

void MovingPlatform::onTriggerStay(Collider& other) {
    Player* fighter = other.object().get<Player>();
    if (fighter && fighter->pos.y > object().position().y) keepOnLane(*fighter, object());
}

void MovingPlatform::onTriggerExit(Collider& other) {
    Player* fighter = other.object().get<Player>();
    if (!fighter || fighter->objPlatform != this) return;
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
    object().setEulerAngles({0, 0, euler.z});
    for (Object* gondola : objLink) {
        const GameObj* base = gondola ? gondola->get<GameObj>() : nullptr;
        if (!base) continue;
        gondola->setLocalPosition(base->spawnPos);
        gondola->setRotation({});
    }
}
