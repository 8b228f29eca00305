#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "world/fighter/shared.h"
#include "world/teams.h"

namespace {

/// Within this of an edge, a fighter stands at it.
constexpr float kEdgeSlack = 0.25f;
/// Far below every floor of every map, where a fighter has not fallen into a pit, whose fall is caught a few units
/// down, but through a floor, and would fall for ever.
constexpr float kBelowEveryFloor = -100;
/// Steps that a player may be held at an edge of the screen by a partner before the partner is brought along.
constexpr int kHeldSteps = 120;

/// The part of the stage that the camera shows.
struct Window {
    float left, right, top, bottom;

    static Window ofCamera() {
        const Vec3 camera = MyCamera::scenePosition();
        const float floor = camera.y - MapManager::camOffset.y;
        return {camera.x - 6.5f, camera.x + 6.5f, floor + 4.5f, floor - 2};
    }
};

/// A local human walking on into the right of the window, the way that the zones lead: since when, and where it
/// stands.
struct Push {
    int since = 0, last = -2;
    Vec3 place;
    bool isPlatformer = false;
};
Push push;

/// The spawn point of the current zone, or `otherwise`.
Vec3 zoneSpawnPoint(Vec3 otherwise) {
    const CameraBound* zone = CameraBound::current;
    return zone && zone->spawnBound ? zone->spawnBound->position() : otherwise;
}

/// The AI may stand outside the window, but not walk further out.
Vec3 holdAi(const Player& f, Vec3 place, const Window& window) {
    if (f.vel.x < 0) place.x = std::max(place.x, window.left);
    if (f.vel.x > 0) place.x = std::min(place.x, window.right);
    if (f.vel.y > 0) place.y = std::min(place.y, window.top);
    return place;
}

void notePush(const Player& f, Vec3 place) {
    const bool goesOn = push.last >= Common::frameCount - 1;
    push = {goesOn ? push.since : Common::frameCount, Common::frameCount, place, f.isPlatformer};
}

Vec3 holdHuman(const Player& f, Vec3 place, const Window& window) {
    place.y = std::min(place.y, window.top);
    const bool fellOff = place.y < window.bottom - 1 && f.state == f.defaultState;
    if (fellOff && GameUI::mapID == GameUI::kCampaignMap) place = zoneSpawnPoint(place);
    const bool pushesOn = place.x > window.right;
    place.x = std::clamp(place.x, window.left, window.right);
    if (pushesOn) notePush(f, place);
    return place;
}

bool isLeftBehind(const Player& f, Vec3 place, const Window& window) {
    return (place.x < window.left || place.y < window.bottom) && f.camBound.get() != CameraBound::current.get();
}

/// Whether the end of the current zone, rather than anyone in it, keeps the camera from going on.
bool zoneStopsCamera() {
    if (!CameraBound::current || !CameraBound::currentTransition.empty()) return false;
    return CameraBound::bounds.max().x + MapManager::camMax.x - MyCamera::scenePosition().x < kEdgeSlack;
}

/// The camera keeps the whole side in view, so a partner at the left edge of the window holds a player who walks on
/// at the right. Partners are there to help, and one that has held the player for a while is brought along as soon
/// as it stands in its routine.
bool holdsPlayerBack(const Player& f, Vec3 place, const Window& window) {
    // Not while it is knocked about, nor once it has fallen for good.
    if (f.hp <= 0 || f.isIdle || f.state != f.defaultState) return false;
    const bool isHeld = push.last >= Common::frameCount - 1 && Common::frameCount - push.since >= kHeldSteps;
    return isHeld && !zoneStopsCamera() && place.x < window.left + kEdgeSlack;
}

}  // namespace

void keepInWindow(Player& f) {
    if (!MyCamera::myCamera) return;
    const Window window = Window::ofCamera();
    Vec3 place = f.pos;
    if (f.hp > 0 && place.y < kBelowEveryFloor) {
        // Set back on the zone's ground, or else dropped in from the top of the window where it fell.
        f.vel = {};
        return f.moveTo(zoneSpawnPoint({place.x, window.top, place.z}));
    }
    if (Common::frameCount > f.spawnFrame + 1) {
        if (f.isAI && !GameUI::is1V1) place = holdAi(f, place, window);
        if (f.isHuman) place = holdHuman(f, place, window);
    }
    if (f.isAI && f.teamID == kPlayersTeam) {
        if (isLeftBehind(f, place, window)) place = zoneSpawnPoint(place);
        if (holdsPlayerBack(f, place, window)) {
            place = push.place - kRight;
            f.isPlatformer = push.isPlatformer;
        }
    }
    if (place != f.pos) f.moveTo(place);
}
