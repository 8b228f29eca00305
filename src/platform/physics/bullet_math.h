/*
 * Converts vectors, rotations and shape poses between the engine's types and Bullet's, component
 * by component.
 */
#pragma once

#include <LinearMath/btTransform.h>

#include "platform/physics/shape.h"

namespace engine::physics {

inline btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat fromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

inline btTransform poseOf(const Shape& shape) {
    const auto& [x, y, z] = shape.axes;
    // Bullet takes the matrix row by row, so listing the x parts of all three axes first makes
    // each axis a column.
    return btTransform({x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z}, toBullet(shape.center));
}

}  // namespace engine::physics
