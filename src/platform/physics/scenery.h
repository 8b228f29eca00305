#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/shape.h"

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;

namespace engine::physics {

struct Proxy;

/// Holds the scenery and the loose bodies.
btDiscreteDynamicsWorld& bulletWorld();
std::unique_ptr<btCollisionShape> makeBulletShape(const Shape& shape);

/// A collider's place in Bullet's world. Scenery there points at its proxy; a loose body's user index is its layer.
class SceneryPiece {
public:
    explicit SceneryPiece(Proxy& proxy);
    ~SceneryPiece();

    void follow(const Proxy& proxy);

private:
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    Shape built_;
};

/// The scenery on those layers that may reach into the region. The list holds until the next call.
const std::vector<const Proxy*>& sceneryNear(const Bounds& region, std::uint32_t layerMask);

}  // namespace engine::physics
