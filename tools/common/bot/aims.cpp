/*
 * Decides what a bot goes for next. chooseAim starts from the way on, as nextZone finds it, then
 * walks the object map: kindOf sorts each object, reluctance scores it, and the lowest score wins.
 * Nothing is remembered between calls. The Aim that comes back points at live objects without
 * owning them, so it must not outlast them.
 */
#include "tools/common/bot/aims.h"

#include <algorithm>

#include "core/common.h"
#include "platform/physics.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "stages/wave.h"
#include "tools/common/bot/route.h"
#include "world/player.h"

namespace {

using Kind = Aim::Kind;

constexpr Vec3 kFightingRoom{1.4f, 0.9f, 0.4f};
constexpr Vec3 kGrabbingRoom{0.3f, 1.2f, 0.3f};
// Scores have to be strictly below the best so far, which starts no higher than this, so a thing
// scored kNever is not chosen even when there is no zone to enter.
constexpr float kNever = 1e9f;
constexpr float kHalfScreen = 6.5f;

// Height counts double, so a thing 3 along and 2 up is 5 away.
float distance(const Player& me, const GameObj& obj) {
    const Vec3 offset = obj.object().position() - me.pos;
    return Vec3{offset.x, 2 * offset.y, offset.z}.length();
}

bool isOnScreen(const GameObj& obj) {
    return std::fabs(obj.object().position().x - MyCamera::scenePosition().x) < kHalfScreen;
}

// Without a current zone nothing is inside, which also rules out food.
bool isInZone(const GameObj& obj) {
    const CameraBound* zone = CameraBound::current;
    return zone && std::fabs(obj.object().position().x - zone->b.center.x) < zone->b.extents.x;
}

// Opponents are told apart before the item states are looked at. Arms are offered only to a
// fighter whose attackState is S_ATTACK.
Kind kindOf(const Player& me, GameObj& obj) {
    if (!obj.object().activeInHierarchy()) return Kind::None;
    if (isOpponent(obj, me.teamID)) return obj.isIdle ? Kind::Sleeper : Kind::Enemy;
    if (obj.state == GameObj::ST_CRATE) return Kind::Crate;
    if (obj.state != GameObj::ST_PICKUPWEAPON) return Kind::None;
    if (obj.name().starts_with("itemfood")) return Kind::Food;
    const bool isArms = obj.name() == "itemsword" || obj.name() == "itempole" || obj.name() == "itemshield";
    return isArms && me.attackState == GameObj::S_ATTACK ? Kind::Weapon : Kind::None;
}

/// Lower is more pressing. Distances count in full, so anything near enough wins.
float reluctance(const Player& me, const GameObj& obj, Kind kind) {
    const float way = distance(me, obj);
    const float health = me.hp / me.maxHP;
    const bool isLootable = isOnScreen(obj) && way < 10;
    switch (kind) {
        // An enemy 8 away but off screen scores 14. One 30 away and off screen scores 286, more
        // than kZoneReluctance, so the way on comes first.
        case Kind::Enemy:
            return way + (obj.invFrame > Common::frameCount + 3 ? 3 : 0) + (isOnScreen(obj) ? 0 : 6) +
                   (way > 25 ? 250 : 0);
        // Below half health, food within 12 scores 0 or less and so goes before a fight: 5 away
        // gives -7. Between 0.5 and 0.6 it scores 4 above its distance.
        case Kind::Food: return way > 12 || !isInZone(obj) || health > 0.6f ? kNever : way + (health < 0.5f ? -12 : 4);
        case Kind::Weapon: return isLootable ? way + 4 : kNever;
        case Kind::Crate: return isLootable ? way + (health < 0.5f ? 2 : 40) : kNever;
        case Kind::Sleeper: {
            // The zone of its wave counts before its own. A sleeper 20 away scores 120 in the
            // current zone and 320 in another, on either side of kZoneReluctance.
            const CameraBound* zone = obj.wave ? obj.wave->camBound : obj.camBound;
            return way + (zone == CameraBound::current ? 100 : 300);
        }
        default: return kNever;
    }
}

/// Entering the next zone comes after this zone's sleepers and before those of any other.
constexpr float kZoneReluctance = 200;

}  // namespace

Aim nextZone(const Player& me, const std::function<bool(const Object&)>& isWorthTrying) {
    // Pairs compare by their first member, so the lowest boundID wins and distance only settles
    // ties.
    const auto rank = [&me](const CameraBound& zone) {
        return std::pair(zone.boundID, distanceTo(zone.b, me.pos, false));
    };
    CameraBound* next = nullptr;
    engine::forEachLive<CameraBound>([&](CameraBound& zone) {
        if (zone.isActive || zone.boundID < CameraBound::currentBoundID || !isWorthTrying(zone.object())) return;
        if (!next || rank(zone) < rank(*next)) next = &zone;
    });
    if (!next) return {};
    // The zone's own box stands in where it has no collider.
    const auto* trigger = next->object().get<Collider>();
    Bounds box = trigger ? trigger->bounds() : next->b;
    box.extents.y += 0.3f;
    return {Kind::Zone, &next->object(), nullptr, box};
}

std::string Aim::describe() const {
    // Indexed by Kind, so the order must match the enum and a new kind needs its verb in the same
    // place.
    constexpr const char* kVerbs[] = {"wait", "fight", "eat", "pick up", "break", "wake", "enter zone"};
    return kVerbs[static_cast<int>(kind)] + (subject ? " " + subject->name : "");
}

// A team of zero or below is nobody's opponent.
bool isOpponent(const GameObj& obj, int teamID) {
    return obj.isChar && obj.hp > 0 && obj.teamID > 0 && obj.teamID != teamID;
}

const GameObj* nearestFoeOnScreen(const Player& me) {
    const GameObj* nearest = nullptr;
    for (const GameObj& obj : MapManager::objectMap)
        if (isOpponent(obj, me.teamID) && obj.object().activeInHierarchy() && isOnScreen(obj) &&
            (!nearest || distance(me, obj) < distance(me, *nearest)))
            nearest = &obj;
    return nearest;
}

Aim chooseAim(const Player& me, bool takesLoot, const std::function<bool(const Object&)>& isWorthTrying) {
    Aim best = nextZone(me, isWorthTrying);
    float least = best.subject ? kZoneReluctance : kNever;
    for (GameObj& obj : MapManager::objectMap) {
        const Kind kind = kindOf(me, obj);
        const bool isFighter = kind == Kind::Enemy || kind == Kind::Sleeper;
        // Without loot only fighters and the way on remain.
        if (kind == Kind::None || (!isFighter && !takesLoot) || !isWorthTrying(obj.object())) continue;
        const float score = reluctance(me, obj, kind);
        if (score >= least) continue;
        least = score;
        const bool isHit = isFighter || kind == Kind::Crate;
        best = {kind, &obj.object(), &obj, {obj.object().position(), isHit ? kFightingRoom : kGrabbingRoom}};
    }
    return best;
}
