/*
 * Keeps a Proxy for each enabled collider and decides when its cached shape, body, layer and
 * scenery piece are brought up to date. onEnable adds the proxy and onDisable removes it.
 * refreshProxies updates them all and clears the expired flag; until the flag is set again,
 * refreshScenery updates only scenery that a body carries. The shared Registry also holds the
 * layer masks and the table of live bodies. A new proxy's shape and bounds mean nothing until its
 * first refresh.
 */
#include "platform/physics/proxy.h"

#include <array>
#include <utility>

#include "platform/physics/scenery.h"

namespace engine {
namespace physics {
namespace {

struct Registry {
    std::vector<std::unique_ptr<Proxy>> proxies;
    /// Scenery under a rigid body: moving platforms.
    std::vector<Proxy*> carried;
    bool expired = true;
    std::uint64_t serials = 0;

    /// By the slot of the object's handle. A map's object has too many components to search.
    std::vector<RigidBody*> bodies;
    // Starts above a new proxy's 0, so that the first refresh looks for a body.
    unsigned bodiesVersion = 1;

    std::array<std::uint32_t, 32> touching{}, blocking{};
    std::uint32_t sceneryLayers = 0;
};

// Never destroyed: colliders may outlive any static.
Registry& registry() {
    static Registry& instance = *new Registry;
    return instance;
}

RigidBody* bodyCarrying(const Object* object) {
    const std::vector<RigidBody*>& bodies = registry().bodies;
    for (; object; object = object->parent()) {
        const std::size_t slot = object->handle().slot;
        if (slot < bodies.size() && bodies[slot]) return bodies[slot];
    }
    return nullptr;
}

// Colliders of a loose body are left out because Simulation gives them to Bullet itself. Those of
// any other body stay scenery and are listed as carried.
bool isScenery(const Proxy& proxy) {
    return !proxy.collider.isTrigger && !proxy.isController && (registry().sceneryLayers & layerBit(proxy.layer)) &&
           !(proxy.body && proxy.body->isLoose());
}

}  // namespace

std::uint32_t layersTouching(int layer) {
    return registry().touching[layer & 31];
}

std::uint32_t layersBlocking(int mover) {
    return registry().blocking[mover & 31];
}

Proxy::Proxy(Collider& collider)
    : collider(collider),
      object(collider.object()),
      serial(++registry().serials),
      isController(collider.as<CharacterController>()) {}

Proxy::~Proxy() = default;

bool Proxy::updateShape() {
    const Form current = collider.form();
    // The placed_ flag covers the first call, when the stored version could match the object's by
    // chance.
    if (placed_ && poseVersion_ == object.poseVersion() && form == current) return false;
    placed_ = true;
    poseVersion_ = object.poseVersion();
    form = current;
    shape = Shape::of(form, object);
    bounds = shape.bounds();
    return true;
}

void Proxy::refresh() {
    const bool moved = updateShape();
    // A change of parent counts as a move.
    if (moved || bodiesVersion_ != registry().bodiesVersion) {
        bodiesVersion_ = registry().bodiesVersion;
        body = bodyCarrying(&object);
    }
    layer = object.layer;
    if (!isScenery(*this))
        piece.reset();
    else if (!piece)
        piece = std::make_unique<SceneryPiece>(*this);
    else if (moved)
        piece->follow(*this);
}

const std::vector<std::unique_ptr<Proxy>>& proxies() {
    return registry().proxies;
}

void refreshProxies() {
    Registry& all = registry();
    all.carried.clear();
    for (const auto& proxy : all.proxies) {
        proxy->refresh();
        if (proxy->piece && proxy->body) all.carried.push_back(proxy.get());
    }
    all.expired = false;
}

void refreshScenery() {
    if (registry().expired) return refreshProxies();
    for (Proxy* proxy : registry().carried) proxy->refresh();
}

void expireProxies() {
    registry().expired = true;
}

void setBodyOf(const Object& object, RigidBody* body) {
    Registry& all = registry();
    const std::size_t slot = object.handle().slot;
    if (slot >= all.bodies.size()) all.bodies.resize(slot + 1);
    all.bodies[slot] = body;
    // A body also serves the colliders of descendants, so every proxy has to look again, not just
    // those on this object.
    ++all.bodiesVersion;
    all.expired = true;
}

}  // namespace physics

void setLayersTouch(int a, int b, bool touch) {
    for (const auto& [layer, other] : {std::pair{a, b}, std::pair{b, a}}) {
        std::uint32_t& mask = physics::registry().touching[layer & 31];
        mask = touch ? mask | physics::layerBit(other) : mask & ~physics::layerBit(other);
    }
}

// For scenery 3 and mover 5 this sets bit 3 in blocking[5] and in sceneryLayers. Proxies may
// become scenery by it, hence the expiry.
void setLayerBlocks(int scenery, int mover) {
    physics::registry().blocking[mover & 31] |= physics::layerBit(scenery);
    physics::registry().sceneryLayers |= physics::layerBit(scenery);
    physics::expireProxies();
}

void Collider::onEnable() {
    auto& proxies = physics::registry().proxies;
    proxy_.target = proxies.emplace_back(std::make_unique<physics::Proxy>(*this)).get();
    proxy_.target->index = proxies.size() - 1;
    physics::expireProxies();
}

void Collider::onDisable() {
    auto& proxies = physics::registry().proxies;
    const physics::Proxy* proxy = std::exchange(proxy_.target, nullptr);
    // refreshScenery would otherwise follow a dangling pointer before the list is next rebuilt.
    std::erase(physics::registry().carried, proxy);
    // The last proxy takes the freed place, which avoids a search. Removing index 1 of 5 moves
    // number 4 to 1. The order of proxies therefore changes, and code that needs a steady one
    // sorts by serial.
    proxies.back()->index = proxy->index;
    std::swap(proxies[proxy->index], proxies.back());
    proxies.pop_back();
}

}  // namespace engine
