/*
 * Finds broken crates by comparing two looks at the map: a crate that stood whole at the last look
 * and no longer does becomes one entry of JSON text, and json() joins the entries into an array.
 * The frame, place and breaker are those of the look that finds the break, so watch() has to run
 * once a frame.
 */
#include "tools/playtest/crate_log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <iterator>

#include "core/common.h"
#include "stages/map_manager.h"
#include "world/player.h"
#include "world/template_slots.h"

namespace {

std::string breakerOf(const GameObj& crate, const Player* fighter) {
    const GameObj* attacker = crate.objAttacker.get();
    if (!attacker) return "nobody";
    return attacker == fighter ? "me" : attacker->name();
}

}  // namespace

void CrateLog::watch(const Player* fighter) {
    std::set<std::string> whole;
    for (const GameObj& obj : MapManager::objectMap) {
        if (obj.name() != "crate") continue;
        if (obj.state == GameObj::ST_CRATE) {
            whole.insert(obj.objectID);
        } else if (whole_.contains(obj.objectID)) {
            // The id is gone from whole_ at the next look, so a break is logged once; a crate
            // first seen already broken is not logged.
            broken_.push_back(fmt::format("[{}, {:.1f}, \"{}\", \"{}\"]", Common::frameCount, obj.pos.x,
                                          itemName(obj.weaponID), breakerOf(obj, fighter)));
        }
    }
    whole_ = std::move(whole);
}

std::string CrateLog::json() const {
    return fmt::format("[{}]", fmt::join(broken_, ", "));
}

const char* itemName(int weaponID) {
    constexpr const char* kNames[] = {"sword", "pole",     "bomb",   "food",   "bike",   "dog",
                                      "gun",   "firebomb", "shield", "turret", "rocket", "tank"};
    // The names stand in the order of the weapon ids: 0 is "sword", 11 is "tank", while -1 and 12
    // give "nothing". The assert catches a missing name but not a swapped pair.
    static_assert(std::size(kNames) == kWeaponCount);
    return weaponID >= 0 && weaponID < kWeaponCount ? kNames[weaponID] : "nothing";
}
