// The four cut-scenes that lead from one stage of the campaign map to the next.

#include <algorithm>

#include "stages/camera_bound.h"
#include "stages/camera_limits.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "stages/scripts/scenery.h"
#include "stages/scripts/walk_along.h"
#include "world/player.h"

namespace {

using Waypoint = WalkAlong::Waypoint;
using Gait = WalkAlong::Gait;
using enum CameraLimit;

constexpr float kDoorTravel = 1.6f, kDoorSpeed = 0.03f;

// Both ends count: 201 to 299 is 99 steps.
bool during(const CameraBound& zone, int first, int last) {
    return zone.stateFrame >= first && zone.stateFrame <= last;
}

// The index is a template argument so that linkPosition<0> fits the plain function pointer
// WalkAlong::anchor. When the prop is missing, the centre of the zone stands in, and the walk
// still has an origin.
template <std::size_t Index>
Vec3 linkPosition(const CameraBound& zone) {
    const Object* prop = zone.link(Index);
    return prop ? prop->position() : zone.b.center;
}

/// Four leaves from `first` on, which slide to the left and to the right in turn.
void openDoors(const CameraBound& zone, std::size_t first) {
    for (std::size_t leaf = 0; leaf < 4; ++leaf) {
        GameObj* door = linkedProp(zone, first + leaf);
        if (!door) continue;
        // Measured from spawnPos, so repeated calls aim at the same goal instead of pushing it
        // further away.
        const float goal = door->targetPos.x = door->spawnPos.x + (leaf % 2 == 0 ? -kDoorTravel : kDoorTravel);
        // A leaf within one step of its goal stays put, which keeps it from jittering. Covering
        // 1.6 at 0.03 takes 53 steps and ends about 0.01 short.
        if (door->pos.x + kDoorSpeed < goal)
            door->pos.x += kDoorSpeed;
        else if (door->pos.x - kDoorSpeed > goal)
            door->pos.x -= kDoorSpeed;
        door->moveTo(door->pos);
    }
}

// Down the stairs into the subway.

constexpr Waypoint kStationWalk[] = {
    {300, {-7, 0, 0}, 120, true},
    {420, {1.2f, 0, 2}, 80, true},
    {500, {6.2f, -4.5f, 0}, 80},
    {580, {12, -4.5f, -3}, 80},
};
constexpr Gait kStationGait[] = {{301, 660, 0.6f}};
constexpr WalkAlong kStation{
    .stopStep = 200,
    .endStep = 660,
    .line = {300, "", "OK you subway rats, I m coming to clean house."},
    .anchor =
        [](const CameraBound& zone) {
            // The right edge of the zone, at its floor and halfway through its depth. The later
            // waypoints, at -4.5, therefore lie below that floor.
            return Vec3{zone.b.max().x, zone.b.min().y, zone.b.center.z};
        },
    .waypoints = kStationWalk,
    .gaits = kStationGait,
    .startsNextScript = false,
};

// Through the doors onto the train.

constexpr int kTrainEnd = 420;
constexpr Waypoint kTrainWalk[] = {{260, {2, -2, -4}, 80}, {320, {2, -2, 1.5f}, 50}, {360, {4, -2, 2.5f}, 60}};
constexpr Gait kTrainGait[] = {{261, 389, 0.8f}};
// The anchor, link 0, is also the first door leaf. The doors start at step 201 and need 53 steps,
// so the leaf has come to rest before the first waypoint reads it at 260.
constexpr WalkAlong kTrain{
    .stopStep = 200,
    .endStep = kTrainEnd,
    .line = {260, "", "Hope you girls don t mind me sharing your ride."},
    .anchor = linkPosition<0>,
    .waypoints = kTrainWalk,
    .gaits = kTrainGait,
    .direct =
        [](const CameraBound& zone, Player& fighter) {
            if (zone.stateFrame == kTrainEnd) fighter.doAnim(fighter.walkAnim, 1);
        },
};

// Off the train at the foot of the cliff.

constexpr int kForestEnd = 460;

// At the end step walk has just zeroed vel and grav and letGo has set the default state. This runs
// after both, so its fall and walk clip are what remain.
void directForest(const CameraBound& zone, Player& fighter) {
    if (zone.stateFrame != kForestEnd) return;
    fighter.vel.y = -0.1f;
    fighter.grav.y = -0.05f;
    fighter.doAnim(fighter.walkAnim, 1);
}

/// The train stands still: the tunnel slides to a stop, and the halt follows it in.
void brakeTrain(const CameraBound& zone) {
    constexpr float kRestX = -4.4f, kHaltAhead = 80;
    GameObj* tunnel = linkedProp(zone, 0);
    if (!tunnel) return;
    // Covers 4% of the remaining distance a step, at no more than 1 to the left. The cap holds
    // while the tunnel is over 25 units short; at 10 units the speed is 0.4.
    tunnel->vel.x = std::max((kRestX - tunnel->object().position().x) * 0.04f, -1.f);
    tunnel->pos += tunnel->vel;
    // After step 99 the tunnel is no longer brought back, or it could jump away from its resting
    // place.
    if (zone.stateFrame <= 99) keepBesideCamera(*tunnel);
    tunnel->moveTo(tunnel->pos);

    GameObj* halt = linkedProp(zone, 6);
    if (!halt) return;
    // From the object, since the halt may have been hidden too early to have started.
    const Vec3 place = halt->object().position();
    halt->moveTo({tunnel->pos.x + kHaltAhead, place.y, place.z});
}

constexpr Waypoint kForestWalk[] = {{220, {1, -2, -2}, 100, true}, {320, {3, -2, 7}, 60}, {380, {5, -2, 8}, 80}};
constexpr Gait kForestGait[] = {{221, 439, 0.8f}};
// The anchor, link 9, is one of the door leaves 7 to 10. The waypoint at 220 reads it before the
// doors start at 221; the later two read it after its slide of about 1.6 to the left.
constexpr WalkAlong kForest{
    .stopStep = 100,
    .endStep = kForestEnd,
    .line = {220, "", "So here we are, time to pay Mr Dick a visit."},
    .anchor = linkPosition<9>,
    .waypoints = kForestWalk,
    .gaits = kForestGait,
    .direct = directForest,
};

// Up on the lift into the office.

constexpr int kBaseEnd = 600;
constexpr int kRideStart = 321;

void directBase(const CameraBound& zone, Player& fighter) {
    // Replaces the pace left over from the waypoint at 220, so the fighters stand still along x
    // and z and take their height from the lift. The waypoint at 520 sets them walking again.
    if (during(zone, kRideStart, 519)) {
        fighter.transVel = {};
        fighter.pos.y = linkPosition<0>(zone).y;
    }
    if (zone.stateFrame != kBaseEnd) return;
    fighter.isPlatformer = false;
    fighter.grav = fighter.vel = {};
    fighter.doAnim(fighter.walkAnim, 1);
}

constexpr Waypoint kBaseWalk[] = {{220, {0, 0.2f, 0}, 100, true}, {520, {9, 0.2f, -3}, 80, true}};
// The clip speed of 0 in the middle holds the walk still during the ride.
constexpr Gait kBaseGait[] = {{221, 320, 0.8f}, {kRideStart, 519, 0}, {521, 599, 0.8f}};
constexpr WalkAlong kBase{
    .stopStep = 100,
    .endStep = kBaseEnd,
    .line = {320, "smith", "We have a visitor."},
    .anchor = linkPosition<0>,
    .waypoints = kBaseWalk,
    .gaits = kBaseGait,
    .formationShift = -1,
    .direct = directBase,
};

}  // namespace

void CameraBound::doStation() {
    if (stateFrame == 1) showSection(kSubwaySection, true);
    Vec3 camera = limitCamera(MyCamera::pos, b, {XMin, YMax});
    // The full limits end at step 500, when the waypoint sends the fighters down to -4.5. From
    // then on XMin and YMax alone remain, and the camera can follow them down.
    if (stateFrame < 500) camera = limitCamera(camera, b, {XMin, XMax, ZMin, ZMax, YMin});
    if (stateFrame < 460) camera.z = std::max(camera.z, b.min().z - 30);
    holdCameraAt(camera);

    kStation.play(*this);
    if (stateFrame == kStation.endStep) showSection(kStreetSection, false);
}

void CameraBound::doTrain() {
    if (during(*this, 201, 299)) openDoors(*this, 0);
    if (stateFrame == 325) showLinks(*this, 4, 7, false);
    // From step 330 the ZMin limit is lifted, shortly after the waypoint at 320 has turned the
    // fighters further in.
    Vec3 camera = limitCamera(MyCamera::pos, b, {XMin, YMax});
    if (stateFrame < 330) camera = limitCamera(camera, b, {ZMin});
    holdCameraAt(camera);

    kTrain.play(*this);
}

void CameraBound::doForest() {
    // Comes before kForest.play so that the tunnel and the halt have moved for this step when a
    // waypoint reads its anchor.
    brakeTrain(*this);
    if (stateFrame == 1) showSection(kCliffSection, true);
    if (during(*this, 221, 379)) openDoors(*this, 7);
    // Link 10 is the last of the four door leaves opened above; it is hidden in the same step as
    // link 11 appears.
    if (stateFrame == 370) {
        showLinks(*this, 11, 11, true);
        showLinks(*this, 10, 10, false);
    }
    MapManager::targetCamPos = MyCamera::pos;
    holdCameraAt(MyCamera::pos);

    kForest.play(*this);
}

void CameraBound::doBase() {
    if (stateFrame == 1) showSection(kOfficeSection, true);
    GameObj* lift = linkedProp(*this, 0);
    // Moves 184 steps at 0.05, a rise of 9.2. It must precede kBase.play, where directBase copies
    // the lift's height to the fighters; the other way round they would trail it by a step.
    if (lift && during(*this, kRideStart, 504)) lift->moveTo(lift->object().position() + kUp * 0.05f);
    holdCameraAt(MyCamera::pos);

    kBase.play(*this);
}
