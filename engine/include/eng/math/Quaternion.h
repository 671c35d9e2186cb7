#pragma once
// Unit quaternion rotations. Angles are degrees. Euler order: Z first, then X, then Y
// (q = Qy * Qx * Qz), so yaw is applied last and a pitched camera keeps its roll axis.
// Positive angles: +y turns +Z toward +X, +x pitches +Z toward -Y, +z turns +X toward +Y.
#include <ostream>

#include "eng/math/Mathf.h"
#include "eng/math/Vector3.h"

namespace eng {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  // Default is identity, so an unset rotation field never collapses geometry.
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Rotation of `angle` degrees about `axis` (need not be unit length; zero axis gives identity).
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Degrees, each in [0, 360); x always reads back in [0, 90] or [270, 360).
  // At +-90 pitch the roll is folded into yaw (z = 0).
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
  // Angle in [0, 360] degrees; axis is (1, 0, 0) for a zero rotation.
  void ToAngleAxis(float& angle, Vector3& axis) const;

  // +Z looks along forward, +Y as close to up as possible.
  // Zero forward gives identity. If forward is parallel to up (or up is zero) the roll is undefined, so this
  // falls back to FromToRotation(Vector3::forward(), forward): the shortest turn from +Z.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  // Shortest rotation taking direction `from` onto `to`. Opposite directions turn 180 degrees about an axis
  // perpendicular to `from` (about Y when possible).
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // Rotation from orthonormal basis columns (the images of +X, +Y, +Z).
  static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);

  static Quaternion Inverse(const Quaternion& q);
  // Degrees between two rotations; 0 when they are practically equal.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Normalize(const Quaternion& q);
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear blend along the short way; t clamped.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Steps at most maxDegreesDelta toward `to`, landing exactly on it rather than overshooting.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

  // Applies `rhs` first, then this.
  Quaternion operator*(const Quaternion& r) const {
    return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y - x * r.z + y * r.w + z * r.x,
            w * r.z + x * r.y - y * r.x + z * r.w, w * r.w - x * r.x - y * r.y - z * r.z};
  }
  Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }
  // Rotates a vector: v + 2w(q x v) + 2 q x (q x v).
  Vector3 operator*(const Vector3& v) const {
    Vector3 q(x, y, z);
    Vector3 t = 2.0f * Vector3::Cross(q, v);
    return v + w * t + Vector3::Cross(q, t);
  }
};

// Same rotation within ~0.16 degrees; q and -q compare unequal (the dot is signed).
inline bool operator==(const Quaternion& a, const Quaternion& b) { return Quaternion::Dot(a, b) > 0.999999f; }
inline bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace eng
