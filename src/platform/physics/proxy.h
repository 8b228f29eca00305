#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics.h"
#include "platform/physics/shape.h"

namespace engine::physics {

class SceneryPiece;

constexpr std::uint32_t layerBit(int layer) {
    return 1u << (layer & 31);
}
std::uint32_t layersTouching(int layer);
std::uint32_t layersBlocking(int mover);

/// What physics knows of a live collider.
struct Proxy {
    explicit Proxy(Collider& collider);
    ~Proxy();

    /// Null unless the collider is live.
    static Proxy* of(const Collider& collider) { return collider.proxy_.target; }
    static Shape shapeOf(const Collider& collider) { return Shape::of(collider.form(), collider.object()); }

    /// Catches up with the collider's fields and its object's pose.
    void refresh();

    Collider& collider;
    Object& object;
    /// Counts the times that any collider was switched on: it orders contacts and tells a new one from an old one.
    const std::uint64_t serial;
    const bool isController;
    std::size_t index = 0;

    Form form;
    Shape shape;
    Bounds bounds;
    int layer = 0;
    /// On its object or the nearest ancestor that has one.
    RigidBody* body = nullptr;
    /// Set while the collider is scenery.
    std::unique_ptr<SceneryPiece> piece;

private:
    bool updateShape();

    bool placed_ = false;
    unsigned poseVersion_ = 0;
    unsigned bodiesVersion_ = 0;
};

const std::vector<std::unique_ptr<Proxy>>& proxies();

void refreshProxies();
/// For queries: refreshes everything once a step, and from then on only the scenery that a rigid body carries.
void refreshScenery();
/// The game is about to run, and may move anything.
void expireProxies();

/// Records the live rigid body of an object, or that it has none.
void setBodyOf(const Object& object, RigidBody* body);

}  // namespace engine::physics
