/*
 * Takes a pick-up through lying, being carried, flying, bursting and being wielded, with `state`
 * choosing the handler on each step. Start-up sorts things by name and by whether they have a
 * parent: a model in a hand stays bare, while a loose thing is fitted with a hit box and a
 * controller. The controller settles it on the ground; for a throw it is switched off and a rigid
 * body takes over until the flight ends. Contact counts as a hit while the hit box is active, and
 * otherwise offers the thing to a fighter through `objPickup`.
 */
#include "world/pickup_weapon.h"

#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/graphics.h"
#include "platform/physics.h"
#include "stages/map_manager.h"
#include "world/fighter/shared.h"
#include "world/spawning.h"
#include "world/teams.h"
#include "world/template_slots.h"

namespace {

using S = ObjectStates;

constexpr int kPickupLayer = 14;
/// Each flight takes 10, so a prop lasts for three throws.
constexpr float kSturdyHealth = 30, kFlightWear = 10;
constexpr int kPickupSettleSteps = 60;
/// A thrown thing is harmless until it is clear of its thrower.
constexpr int kArmingStep = 15;

bool isProp(const GameObj& pickup) {
    return pickup.name().starts_with("pickup");
}

bool isOnDisplay(const GameObj& pickup) {
    return pickup.name().starts_with("weapon") && pickup.name() != kHeldModel;
}

// An `itemfirebomb` gets its health and damage but leaves before the list, so getClosestBomb does
// not offer it, and its `fallDamage` stays as it was.
void makeThrowable(PickupWeapon& pickup, float health, float damageFactor) {
    pickup.hp = health;
    pickup.damage = damageFactor * pickup.baseDamage;
    if (pickup.name() == "itemfirebomb") return;
    pickup.fallDamage = GameObj::kFullPoise;
    PickupWeapon::bombList.push_back(&pickup);
}

void takeKind(PickupWeapon& pickup) {
    const std::string& name = pickup.name();
    if (name == "itembomb" || name == "itemfirebomb") makeThrowable(pickup, 1, 3);
    if (name == "itembike" && GameUI::state == GameUI::ST_GAME) pickup.object().setEulerAngles({0, 90, 0});
    if (isProp(pickup)) {
        makeThrowable(pickup, kSturdyHealth, 2);
        pickup.weaponID = kBomb;
        pickup.object().layer = kPickupLayer;
    }
}

/// The box that it rests on, as against the trigger in which fighters can reach it.
const BoxCollider* solidBox(const GameObj& pickup) {
    // With several solid boxes the last one wins; with none the result is null, and callers then
    // keep the default size and place.
    const BoxCollider* solid = nullptr;
    for (const BoxCollider* box : pickup.object().getAll<BoxCollider>())
        if (!box->isTrigger) solid = box;
    return solid;
}

void fitHitBox(PickupWeapon& pickup) {
    pickup.areaAttack = pickup.object().find("areaattack");
    // A hit box that the model brings along is kept. Only without one is the template cloned, then
    // placed and scaled in local space to match the solid box.
    if (Object* made = pickup.areaAttack ? nullptr : engine::clone(spawnListTemplate(kSpawnHitBox))) {
        made->setParent(&pickup.object(), false);
        if (const BoxCollider* solid = solidBox(pickup)) {
            made->setLocalPosition(solid->center);
            made->setLocalScale(solid->size);
        }
        // Starts off, because onTriggerEnter passes contacts on as hits while this is active, and
        // no fighter could then be offered the thing.
        made->setActive(false);
        pickup.areaAttack = made;
    }
    hideMesh(pickup.areaAttack);
}

void fitController(PickupWeapon& pickup) {
    pickup.control = pickup.object().get<CharacterController>();
    if (pickup.control) return;
    pickup.control = &pickup.object().add<CharacterController>();
    if (const BoxCollider* solid = solidBox(pickup)) {
        pickup.control->center = solid->center;
        pickup.control->height = solid->size.y;
        pickup.control->radius = 0.1f;
    }
}

void switchControllerOff(const GameObj& pickup) {
    if (pickup.control) pickup.control->setEnabled(false);
}

void setHitBox(const GameObj& pickup, bool isOn) {
    if (pickup.areaAttack) pickup.areaAttack->setActive(isOn);
}

void switchTriggersOn(const GameObj& pickup) {
    for (BoxCollider* box : pickup.object().getAll<BoxCollider>())
        if (box->isTrigger) box->setEnabled(true);
}

/// Whether the carrier is in a state that keeps hold of things, or has only just been handed this one.
bool hasGrip(const GameObj& carrier, const GameObj& pickup) {
    constexpr int kGripping[] = {S::S_CARRY,  S::S_CARRYTO,    S::S_PICKUP,     S::S_THROW,
                                 S::AI_CARRY, S::AI_SHORTJUMP, S::AIDOUBLEJUMP, S::AIJUMP};
    // The first two steps count as a grip whatever the carrier's state, which leaves time for that
    // state to catch up with the handover.
    return pickup.stateFrame < 3 || std::ranges::find(kGripping, carrier.state) != std::end(kGripping);
}

/// What lies on the ground is drawn as a picture of itself while it stands still on screen, turning as it hovers.
void setPicturing(PickupWeapon& pickup) {
    Object* show = pickup.object().find("lying/show");
    auto* look = show ? show->get<MeshRenderer>() : nullptr;
    if (!look) return;
    // An enabled controller means that it is still settling, so it counts as moving until lie()
    // switches the controller off.
    const bool isStill = pickup.state == S::ST_PICKUPWEAPON && !(pickup.control && pickup.control->enabled());
    look->picturing = isStill ? MeshRenderer::Picturing::Still : MeshRenderer::Picturing::Moving;
}

void lie(PickupWeapon& pickup) {
    pickup.pos = pickup.object().position();
    if (pickup.control && pickup.control->enabled()) {
        pickup.vel.y = -0.1f;
        pickup.control->move(pickup.vel);
        // Both conditions must hold: a thing that touches ground at step 10 is still pressed down
        // until step 61, and one that is still falling then keeps its controller until it lands.
        if (!pickup.isGrounded() || pickup.stateFrame <= kPickupSettleSteps) return;
        switchControllerOff(pickup);
    }
    pickup.vel.y = 0;
}

void beCarried(PickupWeapon& pickup) {
    switchControllerOff(pickup);
    // holder() is null once the carrier is gone, so losing the carrier drops the thing just as a
    // loosened grip does. The claim is cleared before the flight starts.
    if (const GameObj* carrier = pickup.holder(); carrier && hasGrip(*carrier, pickup)) return;
    pickup.grabberID.reset();
    pickup.setState(S::S_FLY);
}

void launch(PickupWeapon& pickup) {
    switchControllerOff(pickup);
    pickup.isInvFall = true;
    // Wear is taken at the start of a flight. A prop goes from 30 to 20, 10 and 0, so its third
    // flight is its last, while a bomb with 1 drops to -9 on its first.
    pickup.hp -= kFlightWear;
    pickup.grabberID.reset();
    auto& body = pickup.object().getOrAdd<RigidBody>();
    body.useGravity = true;
    body.freezeRotation = false;
    body.velocity = {};
    // The throw's speed is turned into a push on the body and then cleared here, so that from now
    // on physics alone moves the thing.
    body.addForce(pickup.vel * 400);
    body.addTorque({1000, 0, 0});
    pickup.vel = pickup.grav = {};
    setHitBox(pickup, false);
}

void endFlight(PickupWeapon& pickup, int state) {
    // The rigid body exists only for the flight; left in place, it would go on moving a thing that
    // lies still or bursts.
    discard(pickup.object().getAll<RigidBody>());
    pickup.setState(state);
}

void comeToRest(PickupWeapon& pickup) {
    pickup.grabberID.reset();
    switchTriggersOn(pickup);
    endFlight(pickup, S::ST_PICKUPWEAPON);
    pickup.damage = pickup.baseDamage = 0;
}

void fly(PickupWeapon& pickup) {
    if (pickup.stateFrame == 1) launch(pickup);
    if (auto* body = pickup.object().get<RigidBody>()) body->addForce({0, -5, 0});
    if (pickup.stateFrame == kArmingStep) {
        switchTriggersOn(pickup);
        setHitBox(pickup, true);
    }

    const Vec3 place = pickup.object().position();
    const float travel = Common::getDist3(place, pickup.oldPos);
    // `attackFrame` is compared with the step before this one, so a worn-out thing ends its flight
    // one step after its hit.
    const bool hasJustHit = Common::frameCount == pickup.attackFrame + 1;
    // Worn-out things end on a hit or on slowing below 0.05 a step. Others must be past step 20
    // and almost still, below 0.01, before they lie down to be taken again.
    if (pickup.hp <= 0 && (hasJustHit || travel < 0.05f))
        endFlight(pickup, S::S_DIE);
    else if (pickup.stateFrame > 20 && travel < 0.01f)
        comeToRest(pickup);
    // Stored last, since `travel` above needs the place from the step before.
    pickup.oldPos = place;
}

void burst(PickupWeapon& pickup) {
    if (pickup.stateFrame != 1) return;
    if (isProp(pickup)) {
        // onStart looks its id up in `deadMap`, so a broken prop does not come back when the same
        // place is set up again.
        MapManager::deadMap.add(pickup.objectID);
        Common::PlaySound("breakwood");
    }
    // The blast takes over the damage of the thing that burst, which has to be copied before the
    // thing is removed.
    if (GameObj* blast = leaveBurst(pickup, pickup.object().position(), pickup.object().rotation())) {
        blast->damage = pickup.damage;
        blast->baseDamage = pickup.baseDamage;
    }
    MapManager::removeObject(&pickup);
}

// A model without a living Player as its holder is removed. A spent one, with neither ammo nor
// `weaponHP` left, goes only when the carrier is in its default state or a gripping one, so an
// attack under way keeps its model to the end. The attack button then goes back to the plain
// S_ATTACK.
void beWielded(PickupWeapon& model) {
    GameObj* holder = model.holder();
    Player* carrier = holder ? holder->as<Player>() : nullptr;
    if (!carrier) return MapManager::removeObject(&model);

    const bool isCalm = carrier->state == carrier->defaultState || hasGrip(*carrier, model);
    if (isCalm && carrier->ammo <= 0 && carrier->weaponHP <= 0) {
        carrier->attackState = S::S_ATTACK;
        MapManager::removeObject(&model);
    } else if (model.stateFrame <= 9) {
        carrier->objPickup = nullptr;
    }
}

/// Whether a fighter is crouched over it, claiming it.
bool isBeingTaken(const GameObj& pickup) {
    const GameObj* taker = pickup.holder();
    // All three must agree. A `grabberID` alone is no claim, because the fighter may have left
    // S_PICKUP or be reaching for something else.
    return taker && taker->state == S::S_PICKUP && taker->grabbedID == pickup.objectID;
}

bool liesForTaking(const GameObj& pickup) {
    return pickup.state == S::ST_PICKUPWEAPON && !isBeingTaken(pickup);
}

}  // namespace

void PickupWeapon::onStart() {
    spawnPos = object().position();
    startEuler = object().eulerAngles();
    // An id made from the starting place comes out the same each time the thing is set up there,
    // which the `deadMap` check below relies on.
    if (objectID.empty()) objectID = "pk" + positionId(spawnPos);
    if (MapManager::deadMap.contains(objectID)) {
        setEnabled(false);
        return engine::destroy(&object());
    }
    if (MapManager::objectMap.find(objectID) != this) MapManager::addObjectID(objectID, this);

    hp = maxHP = kSturdyHealth;
    hurtState = 0;
    teamID = kPickupTeam;
    // Must come before the name tests below, which compare whole names such as "itembomb" and
    // would miss one with a suffix.
    cutName(object(), "( ");
    if (isOnDisplay(*this)) {
        state = 0;
        discard(object().getAll<Collider>());
        // A display piece loses its colliders and this component, so only its look remains and
        // nothing can pick it up.
        return discard<PickupWeapon>({this});
    }
    takeKind(*this);
    state = defaultState = objParent ? ST_SWORD : ST_PICKUPWEAPON;
    // A model in a hand neither lies nor flies.
    if (objParent) return;
    fitHitBox(*this);
    fitController(*this);
}

void PickupWeapon::onStep() {
    ++stateFrame;
    // Not a switch: a state entered by one of these runs in the same step.
    if (state == ST_PICKUPWEAPON) lie(*this);
    if (state == S_CARRIED) beCarried(*this);
    if (state == S_FLY) fly(*this);
    if (state == S_DIE) burst(*this);
    if (state == ST_SWORD || state == ST_POLE) beWielded(*this);
    setPicturing(*this);
}

void PickupWeapon::onDestroy() {
    // Sweeps out entries whose object is already gone along with its own.
    std::erase_if(bombList, [this](const GameObj* bomb) { return !bomb || bomb == this; });
}

void PickupWeapon::onTriggerEnter(Collider& other) {
    if (areaAttack && areaAttack->activeSelf()) return GameObj::onTriggerEnter(other);
    // The newest contact replaces whatever was within reach, whereas onTriggerStay fills only an
    // empty place.
    if (Player* fighter = other.object().get<Player>()) fighter->objPickup = this;
}

// Among several things that lie together, the next comes within reach as soon as the last is taken or gone, without
// stepping away and back in.
void PickupWeapon::onTriggerStay(Collider& other) {
    if (areaAttack && areaAttack->activeSelf()) return;
    Player* fighter = other.object().get<Player>();
    if (fighter && !fighter->objPickup && liesForTaking(*this)) fighter->objPickup = this;
}

void PickupWeapon::onTriggerExit(Collider& other) {
    Player* fighter = other.object().get<Player>();
    // Leaving one thing must not clear another that has since become the one within reach.
    if (fighter && fighter->objPickup.get() == this) fighter->objPickup = nullptr;
}

int PickupWeapon::getBombCount() {
    // Props share the list but are not counted.
    return std::ranges::count_if(bombList, [](const GameObj* bomb) { return bomb && bomb->name() == "itembomb"; });
}

GameObj* PickupWeapon::getClosestBomb(Vec3 pos) {
    GameObj* closest = nullptr;
    float least = 0;
    for (GameObj* bomb : bombList) {
        if (!bomb || bomb->state == S_FLY || bomb->grabberID) continue;
        const float distance = Common::getDist3(pos, bomb->object().position());
        // At equal distance the one listed first is kept.
        if (closest && distance >= least) continue;
        closest = bomb;
        least = distance;
    }
    return closest;
}
