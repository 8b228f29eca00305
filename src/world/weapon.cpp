/*
 * Runs a weapon from its start to its burst. onStart turns the object's name into a kind through a
 * table, whose rows may also mark it as a projectile and run a set-up. onStep then ages it, lets
 * stepFlight or else stepBlast decide its velocity, and moves it. Live weapons are listed in
 * weaponList from onStart until onDestroy.
 */
#include "world/weapon.h"

#include <algorithm>

#include "core/common.h"
#include "stages/map_manager.h"
#include "world/projectiles/routines.h"
#include "world/spawning.h"

namespace {

using enum Weapon::Kind;

void knockDown(Weapon& weapon) {
    weapon.fallDamage = GameObj::kFullPoise;
}

void explode(Weapon& weapon) {
    Common::PlaySound("bomb");
    knockDown(weapon);
}

void ignite(Weapon& /*weapon*/) {
    Common::PlayForcedSound("firebomb");
}

void hoistSomewhereAbove(Weapon& rock) {
    // Four units up and up to five to either side, if the draw lies between 0 and 10.
    rock.moveTo(rock.pos + kUp * 4 + kRight * (Common::Rnd(10.f, &rock) - 5));
}

void turnBy(Weapon& weapon, Vec3 degrees) {
    weapon.object().setEulerAngles(weapon.object().eulerAngles() + degrees);
}

// Pairs with fanRight: the two balls part by 20 degrees, or in side view one flies straight and
// the other is pitched by 12. The turn works because launch reads the heading only on the first
// step.
void fanLeft(Weapon& weapon) {
    if (!weapon.isPlatformer) turnBy(weapon, {0, -10, 0});
}

void fanRight(Weapon& weapon) {
    turnBy(weapon, weapon.isPlatformer ? Vec3{-12, 0, 0} : Vec3{0, 10, 0});
}

struct NamedKind {
    std::string_view name;
    Weapon::Kind kind;
    /// Projectiles of different teams cancel each other, and the AI sees them coming.
    bool isProjectile = true;
    void (*setUp)(Weapon&) = nullptr;
};

constexpr NamedKind kKinds[] = {
    {"itemrocketbomb", rocketBomb, false},
    {"itemshieldfx", shieldFX, false},
    {"itembombdie", bombDie, false, explode},
    {"itemturret", turret, false, knockDown},
    {"itemturretshot", turretShot, false, knockDown},
    {"itemtankshot", turretShot, false, knockDown},
    {"itemfirebombfx", fireBomb, true, ignite},
    {"fxballhit", fxBallHit},
    {"charbuffysuper", buffySuper},
    {"charbearwolfrock", bearwolfRock, true, hoistSomewhereAbove},
    {"charjimothyball", jimothyBall},
    {"charrickyball", rickyBall},
    {"charspongebobsuperball", spongebobSuperBall},
    {"charcrushinatorsuperball", crushinatorSuperBall},
    {"charsallyball", sallyBall},
    {"charstellaball", sallyBall},
    {"charpaulineball", paulineBall},
    {"chareagleball", paulineBall},
    {"charhangerball", hangerBall},
    {"charspongebobball", spongebobBall},
    {"charmessengerball", messengerBall},
    {"charenvoyball", envoyBall},
    {"charabigailball", abigailBall},
    {"charquillonball", quillonBall},
    {"charjacobball", jacobBall},
    {"chardamienball", damienBall},
    {"charbuffyball", buffyBall, true, fanLeft},
    {"charbuffyball2", buffyBall, true, fanRight},
    {"charlordball", lordBall},
    {"charoldbenball", oldBenBall},
    {"charclementineball", clementineBall},
    {"chartobyblast", tobyBlast},
    {"charbishopball", bishopBall},
    {"charbishopbomb", bishopBomb},
    {"charbishopexplosion", bishopExplosion},
    {"charjuliusfx", juliusFX, false},
    {"charjuliussuperfx", juliusSuperFX, false},
};

void chooseKind(Weapon& weapon) {
    // The kind for a name that is not in the table. Such a weapon gets no set-up, and its
    // isFireball stays as it was.
    weapon.weaponType = paulineBall;
    const auto row = std::ranges::find(kKinds, weapon.name(), &NamedKind::name);
    if (row == std::end(kKinds)) return;
    weapon.weaponType = row->kind;
    if (row->isProjectile) weapon.isFireball = true;
    if (row->setUp) row->setUp(weapon);
}

}  // namespace

GameObj* burst(Weapon& weapon, Vec3 place) {
    // The remains come first, since they take their template and side from the weapon.
    GameObj* remains = leaveBurst(weapon, place);
    MapManager::removeObject(&weapon);
    return remains;
}

void Weapon::onStart() {
    GameObj::onStart();
    weaponList.push_back(this);
    reboundAnim.reset();
    hurtImpact.y = 0.04f;
    // onStep multiplies the velocity by this on each step, so one means no slowing.
    velDamp = kOne;
    if (hp == 0) hp = 1;
    // A copy on display in a menu.
    if (name().starts_with("weapon")) {
        // The copy is already in weaponList; onDestroy takes it out.
        setEnabled(false);
        return engine::destroy(&object());
    }
    chooseKind(*this);
    state = weaponType;
    areaAttack = object().find("areaattack");
}

void Weapon::onStep() {
    // Counted before the step, so the first step has age 1, on which launches and other one-time
    // work depend.
    ++stateFrame;
    if (!stepFlight(*this)) stepBlast(*this);
    moveBy(vel);
    pos = object().position();
    // Acts from the next step on: rickyBall rises 0.13 on its first move and 0.121 on its second.
    vel.y += grav.y;
    vel *= velDamp;
}

void Weapon::onDestroy() {
    // Drops entries that have become null along with this one.
    std::erase_if(weaponList, [this](const Weapon* weapon) { return !weapon || weapon == this; });
}

void Weapon::onAttack(GameObj* objProne) {
    GameObj::onAttack(objProne);
    // With hp 3, two hits leave the damage alone and the third sets it to 0, so the weapon can
    // linger without hurting again.
    if (hp > 0 && --hp <= 0) damage = 0;
    if (attackSound) Common::PlaySound(*attackSound);
}
