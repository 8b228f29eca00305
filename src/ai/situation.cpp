#include "ai/situation.h"

#include "core/common.h"
#include "director/game_ui.h"
#include "online/player_names.h"
#include "platform/network.h"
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

/// Online, the peer whose player is the target decides, since it sees best where that player is; one whose target is
/// nobody's player, or a player who has left, is the master's. Not its owner's: each peer hears its own word before the
/// others', so after two crossing words each peer takes the other for the owner, and nobody decides or both do.
bool isDecidedHere(const Player& self) {
    const std::string me = Common::getMyPlayerID();
    if (!GameUI::isMulti) return isOwnedHere(self) || self.targetID == me;
    const bool targetsAPlayer = isPlayerObjectID(self.targetID) && MapManager::objectMap.find(self.targetID);
    if (targetsAPlayer) return self.targetID == me;
    return engine::network().isMasterClient();
}

bool mayRetarget(const Player& self) {
    return !GameUI::isMulti || (isDecidedHere(self) && self.state == self.defaultState);
}

void retarget(Player& self) {
    const std::string before = self.targetID;
    pickTarget(self);
    if (self.targetID != before) self.sendAction();
}

bool hasLiveTarget(const Player& self) {
    return self.targetObj && self.targetObj->hp > 0;
}

void pickTarget(Player& self) {
    self.targetObj = MapManager::getClosestEnemy(&self);
    if (self.targetObj) self.targetID = self.targetObj->objectID;
}

}  // namespace ai
