/*
 * Extends the three-component arithmetic with w, which is treated as an ordinary fourth component
 * throughout. Lengths, dot products, blends and comparisons therefore include w, and nothing here
 * divides by it. Both normalizing members go through the static Normalize, which handles tiny, NaN
 * and overflowing lengths itself. Conversions to and from the smaller vectors are explicit, so a
 * component is not dropped or filled in unnoticed.
 */
#pragma once
// 4D vector: homogeneous coordinates and packed shader parameters.
#include <cassert>
#include <ostream>

#include "eng/math/Mathf.h"
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"

namespace eng {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Leaves w at 0 like the Vector3 conversion below, so a point needs the four-value constructor.
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
  // w = 0 by default (a direction); pass 1 for a point.
  constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr explicit Vector4(const Vector2& v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
  // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Divide first
  // when a homogeneous point is meant.
  constexpr explicit operator Vector3() const { return {x, y, z}; }
  constexpr explicit operator Vector2() const { return {x, y}; }

  float& operator[](int i) {
    assert(i >= 0 && i < 4);
    // The last branch stands for index 3; callers must stay within 0 to 3, which the assert checks
    // only without NDEBUG.
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }
  float operator[](int i) const {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
  }

  // Since w counts, a point with w = 1 has a length of at least 1 even at the origin.
  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  Vector4 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Scales to unit length over all four components, which is not a perspective divide: (0, 3, 0,
  // 4) becomes (0, 0.6, 0, 0.8).
  static Vector4 Normalize(const Vector4& v) {
    float mag = v.magnitude();
    if (mag > 1e-5f && mag < Mathf::Infinity) return {v.x / mag, v.y / mag, v.z / mag, v.w / mag};
    // The negated test also catches NaN, which would fail a plain mag <= 1e-5f.
    if (!(mag > 1e-5f)) return zero();  // tiny or NaN
    // The squares overflowed: shrink first. Infinite components have no direction.
    float big = Mathf::Max(Mathf::Max(Mathf::Abs(v.x), Mathf::Abs(v.y)), Mathf::Max(Mathf::Abs(v.z), Mathf::Abs(v.w)));
    if (!(big < Mathf::Infinity)) return zero();
    // With the largest component now 1 or -1, m lies between 1 and 2. Four components of 1e20
    // shrink to ones, m is 2 and each result is 0.5.
    Vector4 s(v.x / big, v.y / big, v.z / big, v.w / big);
    float m = s.magnitude();
    return {s.x / m, s.y / m, s.z / m, s.w / m};
  }
  static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Two points with equal w differ only in x, y and z, so this is then their ordinary 3D distance.
  static float Distance(const Vector4& a, const Vector4& b) {
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
  }
  // t may lie outside 0 to 1 and then extrapolates; w is blended as well.
  static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 d(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
    float sqd = d.sqrMagnitude();
    // Lands exactly on target when it is within reach, and keeps a zero distance out of the
    // division. A negative delta skips the reach test and moves away from target.
    if (sqd == 0.0f || (maxDistanceDelta >= 0.0f && sqd <= maxDistanceDelta * maxDistanceDelta)) return target;
    float s = maxDistanceDelta / Mathf::Sqrt(sqd);
    return {current.x + d.x * s, current.y + d.y * s, current.z + d.z * s, current.w + d.w * s};
  }
  static Vector4 Project(const Vector4& a, const Vector4& b) {
    float sqr = Dot(b, b);
    if (sqr < Mathf::Epsilon) return zero();
    // b need not be unit length: (0, 0, 3, 4) onto (0, 0, 0, 2) gives s = 8 / 4 = 2, hence (0, 0,
    // 0, 4).
    float s = Dot(a, b) / sqr;
    return {b.x * s, b.y * s, b.z * s, b.w * s};
  }
  static Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  // Works component by component, so the result may equal neither input.
  static Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }

  Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }
};

inline Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
// Subtracting two points with w = 1 leaves w = 0, which is a direction.
inline Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
// Scales w too, so a point with w = 1 does not keep it.
inline Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
inline Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
inline Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
// Approximate: within 1e-5 of each other.
inline bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
// Vectors that agree in x, y and z but have w of 0 and 1 are unequal.
inline bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace eng
