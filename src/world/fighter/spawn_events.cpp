#include "stages/map_manager.h"
#include "world/player.h"
#include "world/spawning.h"
#include "world/template_slots.h"

namespace {

/// Releases a clone from one of the fighter's hands. Returns it when it is a world object, with the fighter's side
/// and the values of the attack under way.
GameObj* release(Player& f, const Object* original, const Object& hand, Vec3 offset = {}) {
    Object* copy = engine::clone(original, hand.position() + offset, hand.rotation());
    if (!copy) return nullptr;
    copy->setLocalScale(hand.localScale() * f.object().localScale().y);
    // A platform carries the fighter, not what the fighter sends away from it.
    copy->setParent(f.objPlatform ? MapManager::rootRoom.get() : f.object().parent());

    GameObj* child = gameObjOf(copy);
    if (!child) return nullptr;
    ++f.spawnID;
    child->teamID = f.teamID;
    child->damage = f.damage;
    child->baseDamage = f.baseDamage;
    child->fallDamage = f.fallDamage;
    child->isInvFall = f.isInvFall;
    child->hurtImpact = f.hurtImpact;
    child->dirX = f.dirX;
    if (Player* minion = child->as<Player>()) minion->colorID = f.colorID;
    return child;
}

void registerChild(const Player& f, GameObj& child) {
    child.objectID = f.objectID + "_s" + std::to_string(f.spawnID);
    MapManager::addObjectID(child.objectID, &child);
}

GameObj* releaseForState(Player& f, int spawnType, const Object& hand) {
    if (f.state == GameObj::ST_GUN) return release(f, spawnListTemplate(kSpawnGunShot), hand);
    if (f.state != GameObj::ST_ROCKET) return release(f, f.spawnTemplate(spawnType), hand);
    // The launcher shares the gun's clip, and fires only on the first of its shots.
    return spawnType == 0 ? release(f, spawnListTemplate(kSpawnRocket), hand, hand.forward()) : nullptr;
}

}  // namespace

void Player::doSpawn(int spawnType) {
    const Object* hand = object().find("chardummy");
    GameObj* child = hand ? releaseForState(*this, spawnType, *hand) : nullptr;
    if (!child) return;
    child->objParent = this;
    child->isSpawn = true;
    child->isPlatformer = isPlatformer;
    // Seeded from the counter, so that every peer draws the same for it.
    child->rndID = spawnID;
    registerChild(*this, *child);
}

void Player::doSpawn2(int spawnType) {
    const Object* hand = object().find("chardummy2");
    if (!hand) hand = object().find("chardummy");
    if (GameObj* child = hand ? release(*this, spawnTemplate(spawnType), *hand) : nullptr) registerChild(*this, *child);
}
