#include <algorithm>
#include <array>

#include "ai/moves.h"
#include "ai/walker.h"
#include "core/common.h"
#include "platform/log.h"
#include "stages/map_manager.h"
#include "world/pickup_weapon.h"

namespace ai {
namespace {

constexpr float kOutOfPlayHeight = -20;
constexpr int kJumpPeriod = 20, kEdgePeriod = 10;
constexpr int kDetourSteps = 60;
constexpr float kDetourPace = 0.8f;
constexpr float kBombSight = 7;
/// Standing this near a bomb on the ground plane for this long without being able to take it, a fighter gives it up.
constexpr float kBombReach = 1;
constexpr int kBombPatience = 60;

enum Probe {
    Deeper,
    Ahead,
    AheadDeeper,
    BehindDeeper,
    FarAhead,
    FarthestAhead,
    FarBehind,
    FarthestBehind,
    Left,
    Right,
    FarLeft,
    FarRight,
    kProbeCount,
};

/// Where a ray starts: so far along the facing, plus an offset in the world.
struct ProbePoint {
    float forward;
    Vec3 offset;
};

constexpr ProbePoint kProbePoints[kProbeCount] = {
    {0, {0, 7, 2}},  {3, {0, 7, 0}},   {3, {0, 7, 2}},  {-3, {0, 7, 2}}, {8, {0, 2, 0}},   {15, {0, 2, 0}},
    {-8, {0, 2, 0}}, {-15, {0, 2, 0}}, {0, {-1, 7, 0}}, {0, {1, 7, 0}},  {0, {-4, 50, 0}}, {0, {4, 50, 0}},
};

struct Descent {
    Probe probe;
    int chance;
};

constexpr Descent kDescents[] = {{FarAhead, 30}, {FarBehind, 30}, {FarthestAhead, 8}, {FarthestBehind, 8}};

/// One step of finding a way over the terrain. Heights are relative to the fighter's.
class Navigator {
public:
    Navigator(Player& self, GameObj& target) : self_(self), target_(target), rise_(target.pos.y - self.pos.y) {}

    bool jumpUpInSideView() {
        if (!wantsUp()) return false;
        const float speed = self_.defaultWalkSpeed;
        return tryJump(highestAhead(), speed * 1.2f) || tryJump(ground(AheadDeeper), speed * 1.2f) ||
               tryJump(ground(Deeper), 0) || tryJump(ground(BehindDeeper), speed * -0.6f);
    }

    bool jumpUp() { return wantsUp() && tryJump(highestAhead(), 0.08f); }

    void turnFromEdges() {
        if (!every(kEdgePeriod, self_)) return;
        for (const float side : {-1.0f, 1.0f}) {
            if (ground(side < 0 ? FarLeft : FarRight) >= -3 || Common::Rnd(100) >= 40) continue;
            self_.walkSpeed = self_.defaultWalkSpeed;
            self_.targetAngle = side * (1 + Common::Rnd(1.4f));
        }
    }

    /// Onto a step or over a gap.
    bool hop() {
        if (isTargetBelow() || self_.vel.x == 0) return false;
        const float next = ground(self_.vel.x > 0 ? Right : Left);
        // A gap is always hopped, but the roll still moves the stream on.
        const bool hops = (next > 1 && next < 4 && chance(10)) || (next < -2 && ground(FarAhead) > -2 && chance(100));
        if (hops) self_.setState(GameObj::AI_SHORTJUMP);
        return hops;
    }

    /// A later detour overrides an earlier one.
    void chooseDetours() {
        backOffGaps();
        seekHighGround();
        seekWayDown();
    }

private:
    /// Cast when first asked for: most steps need one probe of the twelve.
    float ground(Probe probe) {
        if (!ground_[probe])
            ground_[probe] = Common::getGroundHeight(ahead(kProbePoints[probe].forward) + kProbePoints[probe].offset);
        return *ground_[probe] - self_.pos.y;
    }

    Vec3 ahead(float distance) const { return self_.pos + self_.object().forward() * distance; }
    float highestAhead() { return std::max(ground(Ahead), ground(AheadDeeper)); }
    bool chance(int percent) { return rollBelow(percent, self_); }
    bool wantsUp() const { return every(kJumpPeriod, self_) && rise_ > 3; }
    bool isTargetBelow() const { return rise_ <= -1; }

    bool tryJump(float platform, float speed) {
        if (platform <= 2 || !chance(8)) return false;
        decide(self_, GameObj::AIDOUBLEJUMP);
        self_.vel = {self_.dirX * speed, 0, self_.dirZ * speed};
        return true;
    }

    void backOffGaps() {
        if (isTargetBelow()) return;
        for (const float side : {1.0f, -1.0f}) {
            const bool headsThere = (self_.targetPos.x - self_.pos.x) * side > 0;
            if (!headsThere || ground(side > 0 ? Right : Left) >= -2 || !chance(30)) continue;
            self_.vel = {};
            self_.targetPos = self_.pos - kRight * (3 * side);
        }
    }

    void detour(float distance) {
        self_.walkSpeed = self_.defaultWalkSpeed * kDetourPace;
        self_.targetPos = ahead(distance);
    }

    void seekHighGround() {
        const Player* fighter = target_.as<Player>();
        if (!fighter || fighter->groundHeight <= self_.pos.y + 2) return;
        if (ground(FarAhead) > -2 && chance(8)) detour(8);
        if (ground(BehindDeeper) > 2 && chance(8)) detour(-8);
    }

    void seekWayDown() {
        if (rise_ >= -3) return;
        for (const Descent& descent : kDescents) {
            const float floor = ground(descent.probe);
            if (floor >= -2 || floor <= rise_ - 2 || !chance(descent.chance)) continue;
            const float distance = kProbePoints[descent.probe].forward;
            self_.aiLockWalkFrame = Common::frameCount + kDetourSteps;
            detour(distance);
            self_.vel = self_.object().forward() * (sideOf(0, distance) * self_.walkSpeed);
        }
    }

    Player& self_;
    GameObj& target_;
    const float rise_;
    std::array<std::optional<float>, kProbeCount> ground_;
};

void turnToTarget(Player& self) {
    self.dirX = sideOf(self.pos.x, self.targetObj->pos.x);
    self.dirZ = self.isPlatformer ? 0 : sideOf(self.pos.z, self.targetObj->pos.z);
    if (self.isPlatformer) self.face(self.dirX * kPi / 2);
}

/// Whether the fighter has stood at the bomb for a while and still cannot take it: a thrown prop may come to rest
/// overhead, or, in a side view, off the lane.
bool isOutOfReach(Player& self, GameObj& bomb) {
    if (&bomb != self.aiBomb.get()) {
        self.aiBomb = &bomb;
        self.aiBombWaitSteps = 0;
    }
    // In a side view it cannot leave its lane, so it is at the bomb once it stands level with it.
    const float gapZ = self.isPlatformer ? 0 : bomb.pos.z - self.pos.z;
    const bool isAtIt = Common::getDist(bomb.pos.x - self.pos.x, gapZ) < kBombReach;
    if (isAtIt && &bomb != self.objPickup.get()) ++self.aiBombWaitSteps;
    return self.aiBombWaitSteps > kBombPatience;
}

void fetchBomb(Player& self) {
    if (self.state == GameObj::AI_CARRY || self.defaultState == GameObj::ST_DOG) return;
    GameObj* bomb = PickupWeapon::getClosestBomb(self.pos);
    if (!bomb || isOutOfReach(self, *bomb)) return;
    if (std::fabs(bomb->pos.x - MapManager::targetCamPos.x) < kBombSight) self.targetPos = bomb->pos;
    if (bomb != self.objPickup.get() || !bomb->isGrounded()) return;
    self.grabbedID = bomb->objectID;
    self.objPickup = nullptr;
    self.setState(GameObj::S_PICKUP);
    Common::sendGrab(&self, self.grabbedID);
}

}  // namespace
}  // namespace ai

bool Player::doPlatformAI() {
    if (!targetObj) return false;
    const int startState = state;
    if (pos.y < ai::kOutOfPlayHeight) {
        moveTo(spawnPos);
        engine::log(name() + " out of play!");
    }
    grav.y = ai::kGravity;
    ai::turnToTarget(*this);

    ai::Navigator navigator(*this, *targetObj);
    if (!isPlatformer) navigator.turnFromEdges();
    if (isPlatformer ? navigator.jumpUpInSideView() : navigator.jumpUp()) return true;
    if (navigator.hop()) return true;
    if (aiLockWalkFrame < Common::frameCount) navigator.chooseDetours();
    ai::fetchBomb(*this);
    if (isPlatformer) targetPos.z = pos.z;
    return state != startState;
}
