#include "ai/situation.h"

#include "ai/headway.h"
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

namespace {

bool isAfterAPlayer(const GameObj& fighter) {
    return isPlayerObjectID(fighter.targetID) && MapManager::objectMap.find(fighter.targetID);
}

}  // namespace

/// The peer whose player is the target, since it sees best where that player is; for a fighter after nobody's player,
/// or after a player who has left, the master. Not its owner: each peer hears its own word before the others', so after
/// two crossing words each peer takes the other for the owner, and nobody decides or both do.
std::string deciderOf(const GameObj& fighter) {
    return isAfterAPlayer(fighter) ? fighter.targetID : playerObjectID(engine::network().masterActorNumber());
}

bool isDecidedHere(const Player& self) {
    const std::string me = Common::getMyPlayerID();
    if (!GameUI::isMulti) return isOwnedHere(self) || self.targetID == me;
    return deciderOf(self) == me;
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
    self.targetObj = MapManager::getClosestEnemy(&self, givenUpTarget(self));
    // With nobody else to go for, it keeps at the one that it gave up.
    if (!self.targetObj && givenUpTarget(self)) self.targetObj = MapManager::getClosestEnemy(&self);
    if (self.targetObj) self.targetID = self.targetObj->objectID;
}

}  // namespace ai
