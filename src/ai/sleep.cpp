#include <algorithm>

#include "ai/situation.h"
#include "ai/states.h"
#include "core/common.h"
#include "director/game_ui.h"
#include "platform/graphics.h"
#include "stages/camera_bound.h"
#include "stages/my_camera.h"

namespace ai {
namespace {

/// A wave holds its members with a deadline at least this far ahead.
constexpr int kHeldSteps = 99999;
constexpr int kStepsPerIdleTime = 30;
// Steps of the director's state, and of the sleep, before anything wakes.
constexpr int kFirstWakeStep = 11, kPartnerWakeStep = 61, kDrowseSteps = 6;
constexpr int kPlayersTeam = 1;
constexpr float kCameraHeight = 15;

void fallAsleep(Player& self) {
    self.isIdle = true;
    self.doAnim(self.item->idleAnim);
    if (GameUI::state == GameUI::ST_RESULT) return;
    // Unless its template names them: all that shows now, outfit included. The next state change brings them back.
    // A challenger stays in sight to say its line.
    if (self.render.empty() && !GameUI::is1V1)
        for (MeshRenderer* renderer : self.object().getAllInChildren<MeshRenderer>())
            if (renderer->enabled()) self.render.emplace_back(renderer);
    for (MeshRenderer* renderer : self.render)
        if (renderer) renderer->setEnabled(false);
}

void lookTowardsPlayer(Player& self) {
    const Player* player = Player::GetMainPlayer();
    self.object().setEulerAngles({0, player && player->pos.x > self.pos.x ? 135.0f : 225.0f, 0});
}

bool isInWakeWindow(const Player& self, Vec3 point) {
    const Vec3 window = !GameUI::hasIdleWait ? kOne * 100 : self.isPlatformer ? Vec3{7, 7, 2} : Vec3{5, 7, 8};
    const Vec3 gap = abs(point - self.pos);
    return gap.x < window.x && gap.y < window.y && gap.z < window.z;
}

bool isHeld(const Player& self) {
    return self.endFrame - Common::frameCount >= kHeldSteps;
}

bool sharesZone(const Player& self, const GameObj& player) {
    return self.camBound.get() == player.camBound.get();
}

/// Whether a player who is free to move passes the test.
template <class Test>
bool anyPlayer(Test test) {
    if (GameUI::stateFrame < kFirstWakeStep || GameUI::freezePlayerFrame >= Common::frameCount) return false;
    return std::ranges::any_of(GameUI::playerList, [&](const GameObj* player) { return player && test(*player); });
}

bool isInView(const Player& self) {
    return anyPlayer([&](const GameObj& player) {
        const Vec3 camera = MyCamera::scenePosition();
        return sharesZone(self, player) && isInWakeWindow(self, {camera.x, camera.y - kCameraHeight, player.pos.z});
    });
}

bool isDisturbed(const Player& self) {
    return self.targetObj && !isHeld(self) && isInWakeWindow(self, self.targetObj->pos) &&
           anyPlayer([&](const GameObj& player) { return !GameUI::hasIdleWait || sharesZone(self, player); });
}

void wake(Player& self, int state) {
    self.isIdle = false;
    self.setState(state);
}

}  // namespace

void doSleep(Player& self) {
    if (self.stateFrame == 1) fallAsleep(self);
    lookTowardsPlayer(self);
    if (self.endFrame == 0 && self.stateFrame >= kDrowseSteps && isInView(self))
        self.endFrame = Common::frameCount + self.idleTime * kStepsPerIdleTime;
    self.invFrame = Common::frameCount + 2;

    if (self.endFrame > 0 && !isHeld(self)) {
        self.isIdle = false;
        if (Common::frameCount > self.endFrame) self.setState(self.defaultState);
    }
    if (self.teamID == kPlayersTeam && GameUI::stateFrame >= kPartnerWakeStep) wake(self, self.defaultState);
    if (isDisturbed(self)) wake(self, self.introState > 0 ? self.introState : self.defaultState);
}

}  // namespace ai
