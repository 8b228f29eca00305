/*
 * Trigger volumes that act on the fighters entering or staying in them: a pit that wounds, and two
 * kinds of side-view area that set a fighter's depth. The snapping area repeats its work on each
 * stay event, while the platformer area acts once on entry and records itself on the fighter, so
 * that its exit knows whether the side view is still its own to end.
 */
#include "stages/props/areas.h"

#include <algorithm>

#include "core/common.h"
#include "platform/physics.h"
#include "stages/wave.h"
#include "world/player.h"

namespace {

constexpr float kFallDamage = 20;

void moveToLane(Player& fighter, const Object& lane) {
    fighter.moveTo({fighter.pos.x, fighter.pos.y, lane.position().z});
}

}  // namespace

void keepOnLane(Player& fighter, const Object& lane) {
    if (!fighter.isIdle) moveToLane(fighter, lane);
    fighter.isPlatformer = true;
}

void AreaFall::onTriggerEnter(Collider& other) {
    Player* fighter = other.object().get<Player>();
    if (!fighter) return;
    // One device takes the health and tells the others, which may have seen the fall later or not at all.
    const bool isJudgedHere = judgesHarmHere(nullptr, *fighter);
    // The floor of 0 makes 15 health minus 20 come out as 0, which selects the death state below.
    if (isJudgedHere) fighter->hp = std::max(fighter->hp - kFallDamage, 0.f);
    fighter->setState(fighter->hp > 0 ? GameObj::S_SPLAT : fighter->dieState);
    if (!isJudgedHere) return;
    if (fighter->hp > 0)
        Common::sendWound(fighter);
    else
        fighter->sendAction();
}

void AreaPlatformSnap::onTriggerStay(Collider& other) {
    if (Player* fighter = other.object().get<Player>()) keepOnLane(*fighter, object());
}

void AreaPlatformer::onTriggerEnter(Collider& other) {
    if (Wave* wave = other.object().get<Wave>()) wave->isPlatformer = true;
    Player* fighter = other.object().get<Player>();
    if (!fighter) return;
    fighter->isPlatformer = true;
    fighter->areaPlatformer = this;
    moveToLane(*fighter, object());
}

void AreaPlatformer::onTriggerExit(Collider& other) {
    if (Wave* wave = other.object().get<Wave>()) wave->isPlatformer = false;
    Player* fighter = other.object().get<Player>();
    // Areas may overlap. A fighter who enters a second area before leaving the first now belongs
    // to the second, so the first one's exit must not end the side view.
    if (fighter && fighter->areaPlatformer == this) fighter->isPlatformer = false;
}
