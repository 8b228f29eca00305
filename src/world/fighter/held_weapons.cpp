/*
 * Arms a fighter with weapons and vehicles and runs the attacks made with them. setWeapon takes a
 * pickup, fills its stock and goes through setWeapon2, which clones the template and hangs it on
 * the hand or, for a vehicle, on the fighter itself. That also sets attackState, which doStand in
 * movement.cpp starts on an attack press. When a human's shots run out, setWeapon2(-1) removes the
 * model and restores the bare-handed attack.
 */
#include "core/common.h"
#include "platform/physics.h"
#include "stages/map_manager.h"
#include "world/fighter/shared.h"
#include "world/spawning.h"
#include "world/template_slots.h"

namespace {

using S = ObjectStates;

constexpr int kWeaponHits = 3;
constexpr int kGunShots = 6;
constexpr int kRockets = 3;
constexpr int kMountingInvSteps = 120;

/// How an item's model goes onto a fighter.
struct Fitting {
    std::string_view name;
    /// What the attack button does with it in hand; 0 for a vehicle.
    int attackState;
    // Local position under the hand, or under the fighter's root for a vehicle.
    Vec3 offset;
};

constexpr Vec3 kGripOffset{0, 0, -0.25f};
constexpr Fitting kFittings[] = {
    {"itemsword", S::ST_SWORD, kGripOffset},
    {"itempole", S::ST_POLE, kGripOffset},
    {"itemrocket", S::ST_ROCKET, kGripOffset},
    {"itemgun", S::ST_GUN, kGripOffset},
    {"itembike", 0, {0, 0, 0.2f}},
    {"tank", 0, {}},
};

// Matches by prefix, so a longer name such as "itemgun2" still counts as "itemgun". Null or an
// unlisted name gives null, and setWeapon2 then changes nothing.
const Fitting* fittingOf(const Object* model) {
    for (const Fitting& fitting : kFittings)
        if (model && model->name.starts_with(fitting.name)) return &fitting;
    return nullptr;
}

Object& handOf(Player& f) {
    Object* elbow = f.object().find(kRightElbow);
    if (!elbow) return f.object();
    Object* hand = elbow->find("weapon2");
    return hand ? *hand : engine::createObject("weapon2", elbow);
}

// A vehicle hangs on the fighter's root and a hand weapon under an elbow, so both places are
// searched.
void dropHeldModels(Player& f) {
    for (const char* path :
         {kHeldModel, "body/rightarm/rightelbow/weapon2/weaponLoaded", "body/leftarm/leftelbow/weapon2/weaponLoaded"})
        engine::destroy(f.object().find(path));
    f.attackState = S::S_ATTACK;
}

/// An item's template holds two looks: the node "lying" on the ground, and "held" on a fighter.
void showHeldLook(Object& model) {
    if (Object* lying = model.find("lying")) lying->setActive(false);
    if (Object* held = model.find("held")) held->setActive(true);
}

// The old model goes before the new one takes its name and parent; later, the search could find
// the new one. Local values are set after setParent because they are relative to the new parent.
void attach(Object& model, Object& parent, Vec3 offset) {
    engine::destroy(parent.find(kHeldModel));
    discard(model.getAll<Collider>());
    discard(model.getAll<RigidBody>());
    model.name = kHeldModel;
    model.setParent(&parent);
    model.setLocalRotation({});
    model.setLocalPosition(offset);
    model.setLocalScale(kOne);
    showHeldLook(model);
}

/// Hands the fighter a weapon that lasts as long as the given stock.
void issue(Player& f, int weapon, int& stock, int amount) {
    // Only a human's stock is filled, just as shoot only counts down a human's ammo.
    if (f.isHuman) stock = amount;
    f.setWeapon2(weapon);
}

void board(Player& f, int vehicle) {
    f.invFrame = Common::frameCount + kMountingInvSteps;
    issue(f, vehicle, f.weaponHP, kWeaponHits);
}

void liftBomb(Player& f) {
    Common::PlaySound("pickupbomb");
    f.setState(f.isHuman ? S::S_CARRY : S::S_CARRYTO);
}

void raiseShield(Player& f) {
    Common::PlaySound("pickupshield");
    // The shield is no held model but an object of its own in the stage, tied to the fighter
    // through objParent.
    if (GameObj* shield = gameObjOf(cloneIntoStage(spawnListTemplate(kSpawnShield), f.pos))) shield->objParent = &f;
}

void swingWeapon(Player& f, const char* anim) {
    if (f.stateFrame != 1) return;
    f.fallDamage = 50;
    f.shakeDelay = 3;
    f.doAnim(anim);
}

void shoot(Player& f, const char* cue) {
    if (f.stateFrame != 1) return;
    f.doAnim("itemgunattack");
    Common::PlaySound(cue);
    // With a stock of 6, five shots leave 1 and the sixth reaches 0, which drops the gun.
    if (f.isHuman && --f.ammo <= 0) f.setWeapon2(-1);
}

}  // namespace

void Player::setWeapon(int w) {
    invFrame = Common::frameCount + 20;
    switch (w) {
        case kSword:
        case kPole:
            Common::PlaySound("pickupsword");
            issue(*this, w, weaponHP, kWeaponHits);
            break;
        case kGun:
            Common::PlaySound("pickupsword");
            issue(*this, w, ammo, kGunShots);
            break;
        case kRocket: issue(*this, w, ammo, kRockets); break;
        case kShield: raiseShield(*this); break;
        // Bombs return early, so that the last line cannot replace the carrying state with
        // defaultState.
        case kFireBomb: return liftBomb(*this);
        case kBomb:
            liftBomb(*this);
            if (isAI) setState(AI_CARRY);
            return;
        case kBike:
            playSound("bike1");
            // Other states end by going back to defaultState, so a rider who is hurt returns to
            // the bike and not to standing.
            defaultState = ST_BIKE;
            setState(ST_BIKE);
            // Replaces the 20 steps given at the top with kMountingInvSteps.
            return board(*this, w);
        case kTank:
            Common::PlaySound("tank1");
            defaultState = ST_TANK;
            board(*this, w);
            break;
    }
    if (stateFrame == 2) setState(defaultState);
}

void Player::setWeapon2(int w) {
    if (w < 0) return dropHeldModels(*this);
    const Object* original = weaponTemplate(w);
    const Fitting* fitting = fittingOf(original);
    if (!fitting || !gameObjOf(original)) return;

    GameObj& model = *gameObjOf(engine::clone(original, pos, object().rotation()));
    // The counter rises before use, so a fighter "p1" whose spawnID is 4 names the model "p1_5"
    // and the next one "p1_6".
    MapManager::addObjectID(objectID + "_" + std::to_string(++spawnID), &model);
    model.objParent = this;
    model.grabberID = objectID;
    model.setState(ST_SWORD);
    if (fitting->attackState != 0) attackState = fitting->attackState;
    attach(model.object(), fitting->attackState != 0 ? handOf(*this) : object(), fitting->offset);
    // Cleared so that doStand does not claim the same pickup on the next press.
    objPickup = nullptr;
}

void Player::doSword() {
    swingWeapon(*this, "itemswordattack");
}

void Player::doPole() {
    swingWeapon(*this, "itempoleattack");
}

void Player::doGun() {
    shoot(*this, "gunrapid");
}

void Player::doRocket() {
    shoot(*this, "rocketlauncher1");
}
