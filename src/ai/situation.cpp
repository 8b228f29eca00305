#include "ai/situation.h"

#include "core/common.h"
#include "stages/map_manager.h"

namespace ai {

Situation::Situation(Player& self, GameObj& target, float depthGap)
    : self(self), target(target), item(*self.item), offset(target.pos - self.pos), depthGap(depthGap) {}

const GameObj* Situation::shot() const {
    if (!shot_) shot_ = MapManager::getClosestFireball(&self);
    return *shot_;
}

bool rollBelow(float percent, Player& self) {
    return float(Common::Rnd(100, &self)) < percent;
}

bool isOwnedHere(const Player& self) {
    return self.ownerID == Common::getMyPlayerID();
}

bool hasLiveTarget(const Player& self) {
    return self.targetObj && self.targetObj->hp > 0;
}

void pickTarget(Player& self) {
    self.targetObj = MapManager::getClosestEnemy(&self);
    if (self.targetObj) self.targetID = self.targetObj->objectID;
}

}  // namespace ai
