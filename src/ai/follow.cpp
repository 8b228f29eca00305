#include "ai/walker.h"
#include "core/common.h"
#include "platform/log.h"
#include "stages/map_manager.h"

namespace ai {
namespace {

constexpr int kWanderPeriod = 60, kSearchPeriod = 10;
constexpr float kFollowPace = 1.3f;

void wanderAround(Player& self, const Player& leader) {
    if (every(kWanderPeriod, self)) {
        self.angle += Common::Rnd(2.0f, &self) - 1;
        self.walkSpeed = self.defaultWalkSpeed * kFollowPace;
        self.targetDist = Common::Rnd(3) + 4;
    }
    self.targetPos.x = leader.pos.x + std::sin(self.angle) * self.targetDist;
    self.targetPos.z = leader.pos.z + std::cos(self.angle) * self.targetDist;
    walkToTargetPos(self);
}

void lookForEnemy(Player& self) {
    if (!mayRetarget(self)) return;
    retarget(self);
    if (self.targetObj) engine::log("target=" + self.targetObj->name());
}

/// The way the fighter is about to walk. Its facing turns only once it walks, so one that faced a drop, looked ahead
/// along its facing and stopped would never turn away from it again.
Vec3 wayAhead(const Player& self) {
    return self.vel.x != 0 ? kRight * sideOf(0, self.vel.x) : self.object().forward();
}

/// Stops at a drop, and hops it when that is the way the stage is going.
void mindLedge(Player& self) {
    if (Common::getGroundHeight(self.pos + wayAhead(self) * 1.5f + kUp * 2) >= self.pos.y - 4) return;
    self.vel.x = 0;
    if (self.pos.x < MapManager::targetCamPos.x + 3 && self.dirX >= 0) self.setState(GameObj::AI_SHORTJUMP);
}

void faceTheWay(Player& self) {
    if (self.vel.x != 0) self.dirX = sideOf(0, self.vel.x);
    self.setYaw(self.dirX * kPi / 2);
    Vec3 scale = self.object().localScale();
    scale.x = std::fabs(scale.x);
    self.object().setLocalScale(scale);
}

void catchUp(Player& self, const Player& leader) {
    if (leader.state != leader.defaultState || self.pos.y >= leader.pos.y - 3) return;
    self.moveTo(leader.pos - kRight);
    self.isPlatformer = leader.isPlatformer;
}

}  // namespace
}  // namespace ai

void Player::doAIFollow() {
    vel.x = vel.z = 0;
    if (const Player* leader = GetMainPlayer()) ai::wanderAround(*this, *leader);
    if (ai::every(ai::kSearchPeriod, *this)) ai::lookForEnemy(*this);
    ai::mindLedge(*this);
    ai::faceTheWay(*this);
    if (player) ai::catchUp(*this, *player);
}
