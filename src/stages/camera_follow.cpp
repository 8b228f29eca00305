/*
 * Points the camera at the living fighters on each step, trims that aim to the current zone and
 * moves the camera a limited stride towards it. The helpers hand the result on through
 * `MapManager::targetCamPos`, so their order matters: framing writes it, the limits adjust it and
 * `scrollCamera` reads it. A teleport under way ends the step early, before the limits and the
 * scroll.
 */
#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "stages/camera_bound.h"
#include "stages/camera_limits.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "world/player.h"

namespace {

/// Where the whole fight is framed, minions this frail do not pull the camera.
constexpr float kFrailHP = 5;
constexpr float kTeleportReach = 2;

struct FighterBox {
    // Starts inside out, so the first point taken becomes both corners.
    Vec3 min = kOne * 9999, max = kOne * -9999;

    void take(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    Vec3 centre() const { return min * 0.5f + max * 0.5f; }
};

bool isTracked(const GameObj& obj) {
    return obj.state != GameObj::AI_BIKE && obj.isChar && obj.hp > 0 && (!obj.isIdle || GameUI::is1V1);
}

void aimAtFighters() {
    if (GameUI::mapID == GameUI::kHighwayMap) return;
    // The target was set to the camera's own position beforehand, so returning here leaves the
    // camera at rest.
    if (GameUI::state == GameUI::ST_STAGECLEAR && !GameUI::hasIdleWait) return;

    const bool framesEveryone = GameUI::is1V1 || (GameUI::is2dMap(GameUI::mapID) && !GameUI::hasIdleWait);
    FighterBox box;
    bool hasFighter = false;
    for (const GameObj& obj : MapManager::objectMap) {
        if (!isTracked(obj) || (!framesEveryone && obj.teamID != 1)) continue;
        hasFighter = true;
        if (!framesEveryone || obj.maxHP > kFrailHP) box.take(obj.pos);
    }
    if (hasFighter) MapManager::targetCamPos = box.centre() + MapManager::camOffset;
}

/// True while a teleport holds the camera.
bool teleportPlayer() {
    // A zero goal means no teleport. The step that clears the goal still returns true, so the
    // camera follow resumes one step later.
    Player* player = Player::player;
    Vec3& goal = MapManager::teleportPos;
    if (!player || goal == Vec3{}) return false;
    if (Common::getDist3(player->object().position(), goal) < kTeleportReach) {
        goal = {};
    } else {
        player->oldPos = goal;
        player->moveTo(goal);
    }
    return true;
}

// The counts may lag: the active one is taken on frames 1, 31, 61 and so on, the zone's on odd
// frames.
void countEnemies() {
    if (Common::frameCount % 30 == 1 || GameUI::stateFrame == 2)
        MapManager::activeEnemyCount = MapManager::getActiveEnemy();
    if (Common::frameCount % 2 == 1)
        MapManager::enemyCountInBound = MapManager::getEnemyCountInBound(CameraBound::current);
}

/// The camera creeps along, then races on and sinks.
void drift(Vec3& target) {
    // The framing skips this map, so the target is still the camera's position and these additions
    // act as speeds per step: 0.005, then 0.085 beyond the rush line.
    target.x += 0.005f;
    target = limitCamera(target, CameraBound::bounds, {CameraLimit::XMax});
    if (target.x > MapManager::kScrollRushX) {
        target.x += 0.08f;
        if (target.y > 6.5f) target.y -= 0.06f;
    } else {
        target.y = 8;
    }
}

void limitTarget(Vec3& target) {
    if (GameUI::mapID == GameUI::kHighwayMap)
        drift(target);
    else if (CameraBound::current && CameraBound::currentTransition.empty())
        target = limitCamera(target, CameraBound::bounds);
}

}  // namespace

// With offsets 15 and -30, the y margins become 15 and 9.5 and the z margins -23 and -30. The x
// margins stay as they are.
void MapManager::takeZoneValues(const CameraBound& zone) {
    camOffset.y = camMin.y = zone.camOffsetY;
    camOffset.z = camMax.z = zone.camOffsetZ;
    camMax.y = zone.camOffsetY - 5.5f;
    camMin.z = zone.camOffsetZ + 7;
    MyCamera::setFieldOfView(zone.fieldOfView);
}

void MapManager::onStep() {
    objectMap.compact();
    targetCamPos = MyCamera::scenePosition();
    if (!rootRoom || GameUI::state == GameUI::ST_TITLE) return;
    const Vec3 before = MyCamera::pos;

    aimAtFighters();
    if (teleportPlayer()) return;
    countEnemies();
    // Taken after the framing, so a new zone's offset reaches the limits now and the framing on
    // the next step.
    if (CameraBound::current) takeZoneValues(*CameraBound::current);
    limitTarget(targetCamPos);
    scrollCamera();

    scrollVel = MyCamera::pos - before;
    // Taking the offset off the camera's position keeps the viewing angle fixed even while the
    // camera lags behind its target.
    if (MyCamera::myCamera) MyCamera::myCamera->object().lookAt(MyCamera::pos - camOffset + kLookAbove);
    // A different scroll speed holds for one completed step and must be set again to last.
    maxScrollSpeed = kScrollSpeed;
}
