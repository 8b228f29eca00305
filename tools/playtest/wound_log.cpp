#include "tools/playtest/wound_log.h"

#include <fmt/ranges.h>

#include "stages/map_manager.h"
#include "world/player.h"

namespace {

std::string causeOf(const Player& victim, int state) {
    const bool wasHeld = state == GameObj::S_GRABBED && victim.grabberID;
    const GameObj* attacker = wasHeld ? MapManager::objectMap.find(*victim.grabberID) : victim.objAttacker.get();
    if (!attacker) return wasHeld ? "a throw" : "the map";
    return attacker->isChar ? attacker->animName : attacker->name();
}

}  // namespace

void WoundLog::watch(const Player* fighter) {
    if (fighter && fighter->hp < health_) {
        Wounds& wounds = byMove_[causeOf(*fighter, state_)];
        wounds.damage += health_ - fighter->hp;
        ++wounds.hits;
        ++wounds.caughtIn[state_];
    }
    health_ = fighter ? fighter->hp : 0;
    state_ = fighter ? fighter->state : 0;
}

void WoundLog::print() const {
    std::multimap<float, std::string, std::greater<>> lines;
    for (const auto& [move, wounds] : byMove_)
        lines.emplace(wounds.damage, fmt::format("{:3} hits of {}, in states {}", wounds.hits, move, wounds.caughtIn));
    for (const auto& [damage, line] : lines) fmt::print("{:5.0f} in {}\n", damage, line);
}
