/*
 * Holds each object's local transform and derives the world pose from it when asked. A setter that
 * changes the transform marks the object and its descendants as moved, and the next read works the
 * pose out again. World setters convert into the parent's space and go through the local ones,
 * which do the marking.
 */
#include "platform/scene/lifecycle.h"

namespace engine {

void Object::markMoved() {
    // Whatever lies below a marked object is marked already.
    if (moved_) return;
    moved_ = true;
    for (Object* child : children_) child->markMoved();
}

void Object::refreshWorldPose() const {
    world_.matrix = Affine::of(localPosition_, localRotation_, localScale_);
    world_.rotation = localRotation_;
    world_.scale = localScale_;
    if (parent_) {
        // This refreshes the parent first, so an object that is not marked never has a marked
        // ancestor. markMoved relies on that to stop early.
        const WorldPose& above = parent_->worldPose();
        world_.matrix = above.matrix * world_.matrix;
        // A parent mirrored along x reverses turns about y and z, so a local turn of 30 degrees
        // about y appears as -30.
        world_.rotation = above.rotation * mirroredBy(localRotation_, above.scale);
        world_.scale *= above.scale;
    }
    ++world_.version;
    moved_ = false;
}

Vec3 Object::localEulerAngles() const {
    return hasLocalEuler_ ? wrapDegrees(localEuler_) : localRotation_.eulerAngles();
}

void Object::setLocalPosition(Vec3 position) {
    if (position == localPosition_) return;
    localPosition_ = position;
    markMoved();
}

void Object::setLocalRotation(Quat rotation) {
    if (rotation == localRotation_) return;
    localRotation_ = rotation;
    hasLocalEuler_ = false;
    markMoved();
}

void Object::setLocalEulerAngles(Vec3 degrees) {
    if (hasLocalEuler_ && degrees == localEuler_) return;
    setLocalRotation(Quat::euler(degrees));
    // Stored after setLocalRotation, which clears hasLocalEuler_ when the rotation changes.
    localEuler_ = degrees;
    hasLocalEuler_ = true;
}

void Object::setLocalScale(Vec3 scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    markMoved();
}

namespace {

bool turnsNothing(const Object* parent) {
    if (!parent) return true;
    const Vec3 scale = parent->worldScale();
    // Below such a parent local and world angles agree, so angles can be set and read back without
    // a detour through a quaternion and its rounding.
    return parent->rotation() == Quat{} && scale.x > 0 && scale.y > 0 && scale.z > 0;
}

}  // namespace

Vec3 Object::eulerAngles() const {
    return turnsNothing(parent_) ? localEulerAngles() : rotation().eulerAngles();
}

void Object::setPosition(Vec3 position) {
    setLocalPosition(parent_ ? parent_->toWorld().inverse().point(position) : position);
}

void Object::setRotation(Quat rotation) {
    // Mirroring twice by the same scale changes nothing, so refreshWorldPose arrives back at the
    // rotation asked for.
    setLocalRotation(parent_ ? mirroredBy(parent_->rotation().inverse() * rotation, parent_->worldScale()) : rotation);
}

void Object::setEulerAngles(Vec3 degrees) {
    if (turnsNothing(parent_)) {
        setLocalEulerAngles(degrees);
    } else {
        setRotation(Quat::euler(degrees));
    }
}

void Object::lookAt(Vec3 point, Vec3 worldUp) {
    setRotation(Quat::lookingAlong(point - position(), worldUp));
}

}  // namespace engine
