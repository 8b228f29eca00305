/*
 * Small helpers through which a fighter's states set its clip, sound, health, invulnerability and
 * movement. The clip's name and speed are noted on the fighter even when there is no Animation to
 * play them.
 */
#include <algorithm>
#include <cmath>

#include "core/common.h"
#include "platform/animation.h"
#include "world/player.h"

void Player::doAnim(const std::string& anim, float speed) {
    if (anim.empty()) return;
    animSpeed = speed;
    animName = anim;
    if (Animation* clips = animation(); clips && clips->play(anim)) clips->setSpeed(anim, speed);
}

void Player::setAnimSpeed(const std::string& anim, float speed) {
    animSpeed = speed;
    if (Animation* clips = animation()) clips->setSpeed(anim, speed);
}

void Player::setAnimTime(const std::string& anim, float time) {
    if (Animation* clips = animation()) clips->setNormalizedTime(anim, time);
}

void Player::holdPose(const std::string& anim, float time) {
    doAnim(anim, 0);
    setAnimTime(anim, time);
}

void Player::playSound(const std::string& soundName) {
    if (!soundName.empty()) Common::PlayForcedSound(soundName);
}

void Player::addHP(float ratio) {
    // With maxHP 100 and hp 90, a ratio of 0.2 gives 100, not 110.
    hp = std::min(maxHP, hp + maxHP * ratio);
}

void Player::setInv(int frames) {
    // Must be cleared, or doGrab would replace this span with its own 10 steps on its next step.
    isAutoInv = false;
    invFrame = Common::frameCount + frames;
}

void Player::setSteerX(float x) {
    steer.x = steer.z = x;
    if (x == 0) setVelDampX(0.8f);
}

void Player::setVelX(float x) {
    // The yaw splits the speed between x and z; on a platformer z is left as it was.
    angle = object().eulerAngles().y * kDegToRad;
    vel.x = std::sin(angle) * x;
    if (!isPlatformer) vel.z = std::cos(angle) * x;
}

void Player::setTeleportX(float x) {
    moveBy({dirX * x, 0, 0});
}
