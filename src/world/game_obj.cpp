/*
 * Start-up, state messages, two kinds of freeze and one step of motion, shared by the stage
 * objects. The engine object holds the real position, and `pos` is a copy refreshed after a move.
 * Both freezes stop the current clip and count down by one per call, so their update has to be
 * called until the count runs out, or the clip stays stopped.
 */
#include "world/game_obj.h"

#include "core/common.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "stages/map_manager.h"
#include "world/spawning.h"

namespace {

constexpr Vec3 kShakeOffset{0.05f, 0, 0};

void setClipSpeed(const GameObj& obj, float speed) {
    if (obj.animName.empty()) return;
    if (Animation* clips = obj.animation()) clips->setSpeed(obj.animName, speed);
}

}  // namespace

void GameObj::onStart() {
    control = object().get<CharacterController>();
    cutName(object(), "( ");
    hp = maxHP;
    spawnPos = pos = object().position();
    spawnFrame = Common::frameCount + 1;
}

void GameObj::sendAction() {
    sendAction(state);
}

void GameObj::sendAction(int s) {
    Common::sendAction(this, s);
}

void GameObj::setShake(int frames) {
    if (frames < 1) return;
    shakeFrame = frames;
    shakePos = pos;
    setClipSpeed(*this, 0);
}

// The count drops first, so setShake(3) shows the object at its place, then 0.05 to the side, then
// at its place again, where the clip also gets its speed back.
void GameObj::updateShake() {
    --shakeFrame;
    object().setPosition(shakeFrame % 2 == 1 ? shakePos + kShakeOffset : shakePos);
    if (shakeFrame <= 0) setClipSpeed(*this, animSpeed);
}

void GameObj::setDelay(int frames) {
    if (frames < 1) return;
    delayFrame = frames;
    setClipSpeed(*this, 0);
}

void GameObj::updateDelay() {
    if (--delayFrame <= 0) setClipSpeed(*this, animSpeed);
}

void GameObj::OnDestroyed() {
    MapManager::removeObject(this);
}

void GameObj::moveTo(Vec3 position) {
    pos = position;
    object().setPosition(position);
}

void GameObj::moveBy(Vec3 displacement) {
    if (control && control->enabled())
        control->move(displacement);
    else
        object().setPosition(object().position() + displacement);
}

void GameObj::advance(Vec3 drift) {
    oldPos = pos;
    if (vel != Vec3{} || walkVel != Vec3{}) {
        moveBy(vel + walkVel + drift);
        vel *= velDamp;
    }
    // Read back rather than summed, because a controller can be stopped by what it runs into.
    // Gravity is added afterwards, so it first moves the object on the next step.
    pos = object().position();
    vel += grav;
}

void GameObj::setYaw(float radians) {
    object().setEulerAngles({0, radians * 180 / kPi, 0});
}

void GameObj::face(float radians) {
    angle = radians;
    setYaw(radians);
}

bool GameObj::isGrounded() const {
    return control && control->isGrounded();
}

GameObj* GameObj::holder() const {
    return grabberID ? MapManager::objectMap.find(*grabberID) : nullptr;
}

Animation* GameObj::animation() const {
    return object().get<Animation>();
}

Object* GameObj::spawnTemplate(int index) const {
    return index >= 0 && index < std::ssize(objSpawn) ? objSpawn[index].get() : nullptr;
}
