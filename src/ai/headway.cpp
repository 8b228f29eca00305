#include "ai/headway.h"

#include "core/common.h"
#include "core/content/item.h"

namespace ai {
namespace {

/// Held back this long, a fighter gives its target up for the second span. A foe held up in a crowd for a moment keeps
/// its target; a person would call one held this long stuck.
constexpr int kPatience = 150, kGiveUpSteps = 600;
/// Coming nearer by the first counts as getting somewhere. A step that took the fighter towards its target by less
/// than the second share of what it was set going towards it was held back. Sliding along a wall that stands between
/// counts; walking after a target who keeps ahead, or into a wall behind it while keeping its distance, does not.
constexpr float kProgress = 0.5f, kHeldShare = 0.5f;

/// Whether the last step, which the walk set going by `asked`, brought the fighter well short of where it was set
/// going towards its target.
bool wasHeldBack(const Player& self, const GameObj& target, Vec3 asked) {
    const float towardsX = target.pos.x - self.pos.x, towardsZ = target.pos.z - self.pos.z;
    const float wanted = asked.x * towardsX + asked.z * towardsZ;
    const float made = (self.pos.x - self.oldPos.x) * towardsX + (self.pos.z - self.oldPos.z) * towardsZ;
    return wanted > 0 && made < kHeldShare * wanted;
}

bool isNearerOrInReach(const Player& self, const GameObj& target, float gap) {
    const Player::Headway& way = self.aiHeadway;
    return way.target.get() != &target || gap < way.gap - kProgress || gap <= self.item->aiAttackRange.x;
}

}  // namespace

void watchHeadway(Player& self, bool isPushing) {
    GameObj& target = *self.targetObj;
    Player::Headway& way = self.aiHeadway;
    const float gap = Common::getDist3(self.pos, target.pos);
    // A step out of the walk, such as an attack, starts the watch afresh.
    const bool isHeld = way.askedFrame == Common::frameCount - 1 && isPushing && wasHeldBack(self, target, way.asked);
    way.asked = {self.vel.x, 0, self.vel.z};
    way.askedFrame = Common::frameCount;
    if (!isHeld || isNearerOrInReach(self, target, gap)) {
        way.target = &target;
        way.frame = Common::frameCount;
        way.gap = gap;
        return;
    }
    if (Common::frameCount - way.frame < kPatience) return;
    self.aiPassOver = &target;
    self.aiPassOverFrame = Common::frameCount + kGiveUpSteps;
    way.target = nullptr;
}

const GameObj* givenUpTarget(const Player& self) {
    return Common::frameCount < self.aiPassOverFrame ? self.aiPassOver.get() : nullptr;
}

}  // namespace ai
