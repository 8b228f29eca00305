/*
 * Finds blows, heals and pick-ups by comparing a fighter with what it was on the previous call,
 * and tallies them for the printed list and the JSON reports. A loss of health is filed under its
 * cause and under the clip the fighter was in before the blow. This needs a call every frame,
 * since losses between two calls merge into one hit.
 */
#include "tools/playtest/wound_log.h"

#include <fmt/ranges.h>

#include <nlohmann/json.hpp>

#include "core/common.h"
#include "stages/map_manager.h"
#include "tools/playtest/crate_log.h"
#include "world/player.h"
#include "world/template_slots.h"

namespace {

constexpr std::size_t kBlowsRemembered = 5;

// Takes the state from before the blow. A held fighter's damage goes to its grabber, looked up by
// ID, or to "a throw" if the lookup finds none; otherwise the last attacker is blamed, or the map.
std::string causeOf(const Player& victim, int state) {
    const bool wasHeld = state == GameObj::S_GRABBED && victim.grabberID;
    const GameObj* attacker = wasHeld ? MapManager::objectMap.find(*victim.grabberID) : victim.objAttacker.get();
    if (!attacker) return wasHeld ? "a throw" : "the map";
    return attacker->isChar ? attacker->animName : attacker->name();
}

}  // namespace

void WoundLog::watch(const Player* fighter) {
    if (fighter && fighter->hp < health_) {
        const std::string cause = causeOf(*fighter, state_);
        Wounds& wounds = byMove_[cause];
        wounds.damage += health_ - fighter->hp;
        ++wounds.hits;
        ++wounds.caughtIn[state_];
        byOwnClip_[clip_] += health_ - fighter->hp;
        lastBlows_.push_back(fmt::format("{} {:.0f}", cause, health_ - fighter->hp));
        if (lastBlows_.size() > kBlowsRemembered) lastBlows_.pop_front();
        if (fighter->hp <= 0)
            deaths_.push_back(
                fmt::format("fell at step {} to {}", Common::frameCount, fmt::join(lastBlows_, ", then ")));
    }
    // Health above 0 before is required, so a fighter who appears at full health does not count as
    // healed.
    if (fighter && health_ > 0 && fighter->hp > health_)
        heals_.push_back(
            fmt::format("[{}, {:.1f}, {:.0f}]", Common::frameCount, fighter->pos.x, fighter->hp - health_));
    const int equipped = fighter ? fighter->state - GameObj::ST_SETWEAPON : -1;
    // Counts only on entering the state, so a pick-up that lasts 20 frames counts once.
    if (fighter && fighter->state != state_ && equipped >= 0 && equipped < kWeaponCount) ++taken_[itemName(equipped)];
    // Cleared only after the fall is recorded, so the next fall lists blows of its own life.
    if (fighter && fighter->hp <= 0) lastBlows_.clear();
    // Stored last, as the checks above need the previous values. Null resets health to 0, so the
    // next fighter's first frame is neither wound nor heal.
    health_ = fighter ? fighter->hp : 0;
    state_ = fighter ? fighter->state : 0;
    clip_ = fighter ? fighter->animName : "";
}

void WoundLog::print() const {
    // A multimap, so that moves with equal damage each keep their line.
    std::multimap<float, std::string, std::greater<>> lines;
    for (const auto& [move, wounds] : byMove_)
        lines.emplace(wounds.damage, fmt::format("{:3} hits of {}, in states {}", wounds.hits, move, wounds.caughtIn));
    for (const auto& [damage, line] : lines) fmt::print("{:5.0f} in {}\n", damage, line);
}

std::string WoundLog::damageJson() const {
    nlohmann::ordered_json damage = nlohmann::ordered_json::object();
    for (const auto& [move, wounds] : byMove_) damage[move] = std::round(wounds.damage);
    return damage.dump();
}

std::string WoundLog::caughtInJson() const {
    nlohmann::ordered_json damage = nlohmann::ordered_json::object();
    for (const auto& [clip, taken] : byOwnClip_) damage[clip.empty() ? "none" : clip] = std::round(taken);
    return damage.dump();
}

std::string WoundLog::takenJson() const {
    return nlohmann::ordered_json(taken_).dump();
}

std::string WoundLog::healsJson() const {
    return fmt::format("[{}]", fmt::join(heals_, ", "));
}
