#include "platform/animation.h"
#include "platform/graphics.h"
#include "platform/physics.h"
#include "world/fx.h"
#include "world/player.h"
#include "world/spawning.h"
#include "world/teams.h"
#include "world/template_slots.h"

namespace {

constexpr int kTrailStateSteps = 120;

/// Leaves of a fighter's copy only what is drawn, so that neither it nor what it holds acts or hits.
void keepOnlyLooks(Object& copy) {
    std::vector<Component*> others = copy.getAllInChildren<Component>(true);
    std::erase_if(others, [](Component* part) { return part->as<MeshRenderer>() != nullptr; });
    discard(others);
    engine::destroy(copy.find("areaattack"));
}

Vec3 swooshOffset(const Player& f, const std::string& part) {
    if (f.attackState == GameObj::ST_POLE) return {0, -2.2f, 0};
    if (f.attackState == GameObj::ST_SWORD) return {0, -1.8f, 0};
    return part.ends_with("weapon") ? Vec3{0, -1.5f, 0} : Vec3{0, 0, -1};
}

}  // namespace

void Player::spawnTrail() {
    // The copy has the pose of this moment, and keeps it for want of a clip player.
    Object& copy = *engine::clone(&object(), pos + kForward, object().rotation());
    keepOnlyLooks(copy);
    copy.name = "trail";
    copy.add<FX>().teamID = kNeutralTeam;
}

void Player::doTrail() {
    if (stateFrame > kTrailStateSteps) engine::destroy(&object());
}

void Player::spawnSwoosh(const std::string& part) {
    if (name() == "trail") return;
    destroySwoosh(part);
    Object* limb = object().find(part);
    Object* swoosh = limb ? engine::clone(fxTemplate(kFxSwoosh)) : nullptr;
    if (!swoosh) return;
    swoosh->setParent(limb);
    swoosh->setLocalPosition(swooshOffset(*this, part));
    swoosh->setRotation({});
    if (auto* ribbon = swoosh->get<engine::Trail>()) {
        ribbon->pointStart = object().find("body");
        ribbon->pointEnd = swoosh;
    }
    objSwoosh1 = swoosh;
}

void Player::destroySwoosh(const std::string& /*part*/) {
    engine::destroy(objSwoosh1.get());
}
