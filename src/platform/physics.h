#pragma once

#include <cstdint>
#include <optional>

#include "platform/scene.h"

namespace engine {

/// Whether colliders on these two layers touch and block each other. No pair does until it is allowed.
void setLayersTouch(int a, int b, bool touch = true);

class Collider : public Component {
public:
    /// In its object's space, as the sizes of the subclasses are.
    Vec3 center;
    bool isTrigger = false;

    /// In the world.
    virtual Bounds bounds() const = 0;
};

class BoxCollider : public Collider {
public:
    Vec3 size = kOne;
    /// About its centre; for ramps.
    Quat rotation;

    Bounds bounds() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    Bounds bounds() const override;
};

/// An upright capsule that is moved by hand and stopped by solid scenery.
class CharacterController : public Collider {
public:
    float height = 2;
    float radius = 0.5f;
    float stepOffset = 0.3f;
    /// In degrees.
    float slopeLimit = 45;

    /// Sweeps, slides and steps up, then moves the object.
    void move(Vec3 displacement);

    // What the last move touched.
    bool isGrounded() const { return below_; }
    bool touchedSides() const { return sides_; }
    bool touchedAbove() const { return above_; }

    Bounds bounds() const override;

private:
    bool below_ = false, sides_ = false, above_ = false;
};

/// Makes the colliders of its object and of its descendants report contacts, and lets physics move the object.
class RigidBody : public Component {
public:
    float mass = 1;
    float drag = 0;
    bool useGravity = true;
    bool freezeRotation = false;
    Vec3 velocity;

    /// In newtons, for the next step.
    void addForce(Vec3 force);
    void addTorque(Vec3 torque);
};

/// How far below `origin` the first solid collider on a layer of the mask lies.
std::optional<float> castRayDown(Vec3 origin, float maxDistance, std::uint32_t layerMask);

}  // namespace engine
