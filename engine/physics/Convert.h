/*
 * Copies vectors, quaternions and poses component by component to and from Bullet, with no scaling
 * or axis swap, and tests values for NaN and infinity. The wider Finite overloads all rest on the
 * float one, so a single bad component rejects the whole vector, quaternion or transform.
 * Quaternions go in x, y, z, w order both ways.
 */
#pragma once
// Conversions between our math types and Bullet's, and small helpers shared by the physics sources.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "eng/math/Math.h"

namespace eng::physics {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

inline bool Finite(float f) { return std::isfinite(f); }
inline bool Finite(const Vector3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
inline bool Finite(const Quaternion& q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }
inline bool Finite(const btVector3& v) { return Finite(v.x()) && Finite(v.y()) && Finite(v.z()); }
inline bool Finite(const btTransform& t) {
  const btMatrix3x3& b = t.getBasis();
  return Finite(t.getOrigin()) && Finite(b[0]) && Finite(b[1]) && Finite(b[2]);
}

}  // namespace eng::physics
