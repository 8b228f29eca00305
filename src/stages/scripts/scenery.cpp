/*
 * Runs the zone scripts that serve as scenery, and holds the helpers they share with the
 * cut-scenes. A section's script hides the other sections on its first step. The train and highway
 * scripts then move linked props on every step, and bring them back when they run out of range, so
 * a short piece seems endless. A missing section or prop is skipped.
 */
#include "stages/scripts/scenery.h"

#include "director/game_ui.h"
#include "stages/camera_bound.h"
#include "stages/camera_limits.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"

namespace {

constexpr float kOfficeDamage = 1.7f;
constexpr int kOfficeHoldSteps = 60;
constexpr int kTrainSpeedUpSteps = 300;
constexpr float kTrainAcceleration = 0.003f;

/// Hides the other sections. The script that calls this goes on as mere scenery, and holds nothing back.
void leaveOnly(std::string_view kept) {
    for (std::string_view section : {kStreetSection, kSubwaySection, kCliffSection, kOfficeSection})
        if (section != kept) showSection(section, false);
    CameraBound::currentTransition.clear();
}

void rollRoad(GameObj* road, float speed) {
    if (!road) return;
    road->pos.x += speed;
    // A road more than 300 behind the camera starts over at 0.
    if (road->pos.x < MyCamera::scenePosition().x - 300) road->pos.x = 0;
    road->moveTo(road->pos);
}

void driveTraffic(GameObj* car, float push, float speed) {
    constexpr float kBehind = -20, kAhead = 40;
    if (!car) return;
    car->pos.x += push;
    car->pos.x += speed;
    // The side that wraps depends on the sign of speed, not on push. A car with a positive speed
    // that passes 40 reappears at -20; one with a negative speed goes from -20 to 40.
    if (speed > 0 && car->pos.x > kAhead) car->pos.x = kBehind;
    if (speed < 0 && car->pos.x < kBehind) car->pos.x = kAhead;
    car->moveTo(car->pos);
}

}  // namespace

void showSection(std::string_view section, bool isShown) {
    const Object* campaign = MapManager::rootRoom ? MapManager::rootRoom->find("rookwynecampaign") : nullptr;
    if (Object* found = campaign ? campaign->find(section) : nullptr) found->setActive(isShown);
}

GameObj* linkedProp(const CameraBound& zone, std::size_t index) {
    const Object* prop = zone.link(index);
    return prop ? prop->get<GameObj>() : nullptr;
}

void showLinks(const CameraBound& zone, std::size_t first, std::size_t last, bool isShown) {
    for (std::size_t index = first; index <= last; ++index)
        if (Object* prop = zone.link(index)) prop->setActive(isShown);
}

void keepBesideCamera(GameObj& scenery) {
    const float camera = MyCamera::scenePosition().x;
    // With the camera at 100, scenery just below 55 moves to 85, one repeat of 30 to the right, so
    // the picture stays the same.
    if (scenery.pos.x < camera - 45) scenery.pos.x = camera - 15;
}

void CameraBound::doStreet() {
    if (stateFrame == 1) leaveOnly(kStreetSection);
}

void CameraBound::doSubway() {
    if (stateFrame == 1) leaveOnly(kSubwaySection);
}

void CameraBound::doCliffStart() {
    if (stateFrame == 1) leaveOnly(kCliffSection);
}

void CameraBound::doBaseStart() {
    if (stateFrame == 1) {
        // Computed from the base ratio, so running the script again does not multiply the damage
        // twice.
        GameUI::aiDamageRatio = GameUI::aiBaseDamageRatio * kOfficeDamage;
        leaveOnly(kOfficeSection);
    }
    holdCameraAt(limitCamera(MyCamera::pos, b));
    MapManager::targetCamPos = MyCamera::pos;
    if (stateFrame == kOfficeHoldSteps) setTransition("");
}

void CameraBound::doBaseEnd() {
    holdCameraAt(limitCamera(MyCamera::pos, b));
}

void CameraBound::doTrainMove() {
    if (current != this) return;
    if (stateFrame == 1) {
        leaveOnly(kSubwaySection);
        if (Object* passing = link(0)) {
            // The prop may come without an object base. Its pos has to start from the object's
            // real position, because the code below adds to pos and then moves the prop there.
            GameObj& base = passing->getOrAdd<GameObj>();
            base.spawnPos = base.pos = passing->position();
        }
        showLinks(*this, 1, 5, false);
    }
    if (GameObj* passing = linkedProp(*this, 0)) {
        // Steps 1 to 299 add 0.003 each, for a final speed of about 0.9 to the left, which then
        // holds.
        if (stateFrame < kTrainSpeedUpSteps) passing->vel.x -= kTrainAcceleration;
        passing->pos += passing->vel;
        keepBesideCamera(*passing);
        passing->moveTo(passing->pos);
    }
    MapManager::targetCamPos = limitCamera(MyCamera::scenePosition(), b);
    scrollCamera();
}

void CameraBound::doHighway() {
    if (stateFrame == 1 && myTransition.ends_with("way")) scrollRatio = 1;
    const bool isBraking =
        GameUI::mapID == GameUI::kHighwayMap && MapManager::targetCamPos.x > MapManager::kScrollRushX;
    // Shrinks by 4% a step: after 60 steps about 0.086 is left, and the road's speed falls from
    // 0.4 to about 0.035. Nothing here raises it again when the braking ends.
    if (isBraking) scrollRatio *= 0.96f;

    // While braking, the traffic gains 0.3 a step. The oncoming car's -0.03 becomes +0.27, so both
    // cars pull ahead as the road slows.
    const float push = isBraking ? 0.3f : 0;
    rollRoad(linkedProp(*this, 0), -0.4f * scrollRatio);
    driveTraffic(linkedProp(*this, 1), push, 0.04f);
    driveTraffic(linkedProp(*this, 2), push, -0.03f);
}
