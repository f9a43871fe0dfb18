/*
 * Converts vectors, quaternions and rigid transforms between the engine's types and Bullet's,
 * component by component.
 */
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/core/math.hpp"

namespace cb {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
// Carries no scale; shapes have to bring their own.
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace cb
