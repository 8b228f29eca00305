/*
 * Holds the Bullet world, places scenery colliders in it and answers queries about the scenery
 * near a place. A SceneryPiece enters one proxy's shape and follow keeps it in step; loose bodies
 * share the same world. The user pointer tells them apart, being the Proxy on scenery and null on
 * a loose body. sceneryNear refreshes the scenery and collects what Bullet's broadphase finds by
 * bounding box, so callers such as castRayDown make the exact test themselves.
 */
#include "platform/physics/scenery.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/proxy.h"

namespace engine {
namespace physics {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kSceneryFriction = 0.8f;
constexpr float kThinnestHalf = 0.005f;
/// A ray is swept as a ball this small.
constexpr float kRayRadius = 0.002f;

const btCollisionObject& objectOf(const btBroadphaseProxy* handle) {
    return *static_cast<const btCollisionObject*>(handle->m_clientObject);
}

const Proxy* sceneryOf(const btBroadphaseProxy* handle) {
    return static_cast<const Proxy*>(objectOf(handle).getUserPointer());
}

/// Loose bodies meet scenery only: the pieces of a corpse start out inside one another.
struct LooseAgainstScenery : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // After the swap, b is the scenery if either is. Two pieces of scenery fail the first test
        // below and two loose bodies the second.
        if (sceneryOf(a)) std::swap(a, b);
        return !sceneryOf(a) && sceneryOf(b) &&
               (layersBlocking(objectOf(a).getUserIndex()) & layerBit(sceneryOf(b)->layer));
    }
};

/// A stage has a handful of loose bodies, and Bullet allocates beyond its pools when it must.
btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return pools;
}

// Order matters: dynamics keeps pointers to the members above it, so they are built first.
struct World {
    btDefaultCollisionConfiguration configuration{smallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    LooseAgainstScenery filter;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

    World() {
        dynamics.setGravity({0, -kGravity, 0});
        // Bullet then updates the boxes of active objects only. Scenery is kept asleep, which is
        // why follow updates its box by hand.
        dynamics.setForceUpdateAllAabbs(false);
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    }
};

struct SceneryCollector : btBroadphaseAabbCallback {
    std::uint32_t layerMask = 0;
    std::vector<const Proxy*> found;

    bool process(const btBroadphaseProxy* handle) override {
        const Proxy* proxy = sceneryOf(handle);
        if (proxy && (layerMask & layerBit(proxy->layer))) found.push_back(proxy);
        return true;
    }
};

}  // namespace

btDiscreteDynamicsWorld& bulletWorld() {
    // Never destroyed: colliders may outlive any static.
    static World& world = *new World;
    return world.dynamics;
}

std::unique_ptr<btCollisionShape> makeBulletShape(const Shape& shape) {
    if (shape.isRound()) return std::make_unique<btSphereShape>(shape.radius);
    btVector3 half = toBullet(shape.half);
    // Affects Bullet's shape alone: a flat half size of (1, 0, 1) becomes (1, 0.005, 1), while
    // separation and sweep still use the proxy's own shape.
    half.setMax(toBullet(kOne * kThinnestHalf));
    return std::make_unique<btBoxShape>(half);
}

SceneryPiece::SceneryPiece(Proxy& proxy)
    : shape_(makeBulletShape(proxy.shape)), object_(new btCollisionObject), built_(proxy.shape) {
    object_->setCollisionShape(shape_.get());
    object_->setWorldTransform(poseOf(proxy.shape));
    // Set before the object is added, since adding it can form pairs at once and the filter reads
    // this pointer.
    object_->setUserPointer(&proxy);
    object_->setFriction(kSceneryFriction);
    object_->setActivationState(ISLAND_SLEEPING);
    bulletWorld().addCollisionObject(object_.get());
}

SceneryPiece::~SceneryPiece() {
    bulletWorld().removeCollisionObject(object_.get());
}

void SceneryPiece::follow(const Proxy& proxy) {
    btDiscreteDynamicsWorld& world = bulletWorld();
    if (proxy.shape.half != built_.half || proxy.shape.radius != built_.radius) {
        // Cached pairs hold contact data made for the old shape, so they are dropped before it is
        // replaced. A mere move skips this.
        world.getPairCache()->cleanProxyFromPairs(object_->getBroadphaseHandle(), world.getDispatcher());
        built_ = proxy.shape;
        shape_ = makeBulletShape(built_);
        object_->setCollisionShape(shape_.get());
    }
    object_->setWorldTransform(poseOf(proxy.shape));
    world.updateSingleAabb(object_.get());
}

// The returned list is shared: the next call overwrites it, so finish with one result before
// asking for another.
const std::vector<const Proxy*>& sceneryNear(const Bounds& region, std::uint32_t layerMask) {
    static SceneryCollector collector;
    // Comes before the query because refreshing may add, move or remove pieces in the tree.
    refreshScenery();
    collector.layerMask = layerMask;
    collector.found.clear();
    bulletWorld().getBroadphase()->aabbTest(toBullet(region.min()), toBullet(region.max()), collector);
    // The tree's own order depends on its history.
    std::ranges::sort(collector.found, {}, [](const Proxy* proxy) { return proxy->serial; });
    return collector.found;
}

}  // namespace physics

std::optional<float> castRayDown(Vec3 origin, float maxDistance, std::uint32_t layerMask) {
    using namespace physics;
    // The ball rests with its lowest point on the origin, so the distance it travels equals the
    // ray's.
    const Shape tip{.center = origin + kUp * kRayRadius, .radius = kRayRadius};
    std::optional<float> nearest;
    for (const Proxy* scenery : sceneryNear(Bounds::between(origin - kUp * maxDistance, origin), layerMask)) {
        // At a gap of exactly -kRayRadius the ball's centre lies on the surface. Anything deeper
        // means that the ray starts inside, and that piece is passed over.
        if (separation(tip, scenery->shape).gap < -kRayRadius) continue;
        // The reach shrinks to the nearest hit so far, so a later hit cannot be farther away.
        if (const auto hit = sweep(tip, -kUp, nearest.value_or(maxDistance), scenery->shape)) nearest = hit->distance;
    }
    return nearest;
}

}  // namespace engine
