/*
 * A wave passes through fixed stages: it collects its sleeping members on its second step, becomes
 * active when a player is in reach, sets a timer, and at the end of that wakes the members and
 * destroys itself. The static blockWaveFrame is shared, so one wave's activation also delays the
 * others.
 */
#include "stages/wave.h"

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/clock.h"
#include "stages/camera_bound.h"
#include "stages/my_camera.h"
#include "stages/stage_objects.h"

namespace {

constexpr int kHoldStep = 2;
/// A wake-up this far ahead keeps a sleeper from noticing the players.
constexpr int kNever = 9999999;
constexpr int kLongPause = 120, kShortPause = 2;
constexpr int kCrowd = 3;

bool isBlocked() {
    return Wave::blockWaveFrame >= Common::frameCount;
}

/// On the other maps a wave comes as soon as its zone is entered.
bool wavesWaitForPlayers() {
    return GameUI::mapID == GameUI::kCampaignMap || GameUI::mapID == GameUI::kStoreMap ||
           GameUI::mapID == GameUI::kHighwayMap;
}

}  // namespace

void Wave::onStep() {
    if (++startFrame == kHoldStep) holdMembers();
    if (startFrame <= kHoldStep) return;
    if (!isActive) activateWhenNear();
    if (!isActive) return;

    // Counted even while waves are blocked, so waitTime runs from the activation.
    ++stateFrame;
    if (isBlocked()) return;
    if (endFrame == 0) startTimerWhenDue();
    // The comparison is strict: a pause of 2 set at step 1000 releases at step 1003.
    if (endFrame >= 1 && endFrame < Common::frameCount) release();
}

void Wave::holdMembers() {
    addZoneProbe(object());
    for (GameObj* member : object().getAllInChildren<GameObj>()) {
        list.push_back(member);
        member->wave = this;
        member->endFrame = Common::frameCount + kNever;
    }
}

bool Wave::isInReachOf(const GameObj* fighter) const {
    Vec3 window{8, 7, 8};
    if (isPlatformer) window = {8, GameUI::mapID == GameUI::kCampaignMap ? 3.f : 7.f, 1};
    // On the other maps the window is so wide that distance hardly matters.
    if (!wavesWaitForPlayers()) window = kOne * 9999;

    const Vec3 camera = MyCamera::scenePosition();
    // The camera gives x and height, the fighter only the depth. A wave at x 100 is in reach while
    // the camera is between 92 and 108. An empty fighter slot falls back on the camera's depth.
    const Vec3 watched{camera.x, camera.y - MapManager::camOffset.y, fighter ? fighter->pos.z : camera.z};
    const Vec3 gap = abs(watched - object().position());
    return gap.x < window.x && gap.y < window.y && gap.z < window.z;
}

void Wave::activateWhenNear() {
    if (isBlocked() || camBound.get() != CameraBound::current.get()) return;
    for (const GameObj* fighter : GameUI::playerList) isActive = isActive || isInReachOf(fighter);
    if (!isActive) return;
    const bool isMob = GameUI::currentMission && GameUI::currentMission->isMob;
    // This holds up the new wave as well, since onStep tests the block right after the activation.
    blockWaveFrame = Common::frameCount + (isMob ? kLongPause : kShortPause);
}

void Wave::startTimerWhenDue() {
    const int awake = MapManager::activeEnemyCount;
    // With nobody awake the wave comes almost at once, and with one or two after the long pause.
    // Three or more hold it until waitTime is over, and then the long pause follows. The timer is
    // set once and later changes do not move it.
    if (awake < kCrowd || waitTime * engine::kStepsPerSecond < static_cast<float>(stateFrame))
        endFrame = Common::frameCount + (awake == 0 ? kShortPause : kLongPause);
}

void Wave::release() {
    for (GameObj* member : list) {
        if (!member) continue;
        // Online, another peer's copy of the wave may have let it out long enough ago for it to be dying.
        if (!isDying(*member)) {
            member->setState(member->introState > 0 ? member->introState : member->defaultState);
            member->sendAction();
        }
        // Moved out from under the wave before its object is destroyed, so that the members stay
        // on the stage.
        member->object().setParent(object().parent());
        member->isIdle = false;
    }
    engine::destroy(&object());
}
