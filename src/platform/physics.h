#pragma once

#include <cstdint>
#include <optional>

#include "platform/scene.h"

namespace engine {

namespace physics {
struct Form;
struct Proxy;
class Simulation;

/// Points at what physics keeps for a component while it is live. A clone starts without.
template <class T>
struct Link {
    T* target = nullptr;

    Link() = default;
    Link(const Link&) {}
};
}  // namespace physics

/// Whether colliders on these two layers report contacts. No pair does until it is allowed.
void setLayersTouch(int a, int b, bool touch = true);
/// Makes the solid colliders of one layer stop the controllers and loose bodies of another. Such colliders are scenery,
/// unless physics moves them.
void setLayerBlocks(int scenery, int mover);

/// A contact needs a trigger on one side and a rigid body or a controller on one side; solid colliders with neither
/// report nothing. Its first step brings an enter and a stay. A collider that is switched off leaves without an exit.
class Collider : public Component {
public:
    /// In its object's space, as the sizes of the subclasses are.
    Vec3 center;
    bool isTrigger = false;

    /// In the world.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend struct physics::Proxy;

    virtual physics::Form form() const = 0;

    physics::Link<physics::Proxy> proxy_;
};

class BoxCollider : public Collider {
public:
    Vec3 size = kOne;
    /// About its centre; for ramps.
    Quat rotation;

private:
    physics::Form form() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

private:
    physics::Form form() const override;
};

/// An upright capsule that is moved by hand and stopped by scenery. It leaves contacts to its object's trigger, if any.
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

private:
    physics::Form form() const override;

    bool below_ = false, sides_ = false, above_ = false;
};

/// Makes the colliders of its object and of its descendants report contacts, and lets physics move the object.
/// One with no gravity and a frozen rotation is never moved.
class RigidBody : public Component {
public:
    float mass = 1;
    float drag = 0;
    bool useGravity = true;
    bool freezeRotation = false;
    Vec3 velocity;

    /// In newtons, for the next step.
    void addForce(Vec3 force) { force_ += force; }
    void addTorque(Vec3 torque) { torque_ += torque; }

    bool isLoose() const { return useGravity || !freezeRotation; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class physics::Simulation;

    Vec3 force_, torque_;
    physics::Link<physics::Simulation> simulation_;
};

/// How far below `origin` the first scenery on a layer of the mask lies. What holds the origin is passed over.
std::optional<float> castRayDown(Vec3 origin, float maxDistance, std::uint32_t layerMask);

}  // namespace engine
