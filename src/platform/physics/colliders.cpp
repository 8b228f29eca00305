/*
 * Gives the sizes and offsets of each kind of collider as a physics::Form, and lists the fields of
 * colliders and rigid bodies with the component registry. A form holds nothing of the object's
 * pose, which Shape::of adds. Collider::bounds takes that route afresh at every call, so it needs
 * neither a live proxy nor a refresh.
 */
#include "platform/physics.h"
#include "platform/physics/proxy.h"
#include "platform/registry.h"
#include "platform/system/backends.h"

namespace engine {

Bounds Collider::bounds() const {
    return physics::Proxy::shapeOf(*this).bounds();
}

physics::Form BoxCollider::form() const {
    return {.center = center, .rotation = rotation, .half = size * 0.5f};
}

physics::Form SphereCollider::form() const {
    return {.center = center, .radius = std::fabs(radius)};
}

// A size that was divided by a mirrored scale is negative.
physics::Form CharacterController::form() const {
    // The round caps come on top of the height, since Mover finds the feet at half.y plus radius
    // below the centre. Height 1 and radius 0.3 reach 0.5 + 0.3 = 0.8 each way.
    return {.center = center, .half = {0, std::fabs(height) / 2, 0}, .radius = std::fabs(radius)};
}

void registerPhysicsComponents() {
    registerBase<Collider>().field("center", &Collider::center).field("isTrigger", &Collider::isTrigger);
    // Rotation needs a custom setter because the value read is three Euler angles while the field
    // is a quaternion.
    registerComponent<BoxCollider>("BoxCollider")
        .inherits<Collider>()
        .field("size", &BoxCollider::size)
        .custom("rotation",
                [](BoxCollider& box, const FieldValue& from) { box.rotation = Quat::euler(from.value.asVec3()); });
    registerComponent<SphereCollider>("SphereCollider").inherits<Collider>().field("radius", &SphereCollider::radius);
    registerComponent<CharacterController>("CharacterController")
        .inherits<Collider>()
        .field("height", &CharacterController::height)
        .field("radius", &CharacterController::radius)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("slopeLimit", &CharacterController::slopeLimit);
    registerComponent<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("useGravity", &RigidBody::useGravity)
        .field("freezeRotation", &RigidBody::freezeRotation)
        .field("velocity", &RigidBody::velocity);
}

}  // namespace engine
