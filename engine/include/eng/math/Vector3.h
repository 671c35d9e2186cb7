/*
 * Holds three floats with their arithmetic, measurements and interpolation, nearly all of it
 * inline. Length runs from sqrMagnitude through magnitude into the static Normalize, which both
 * normalized() and the in-place Normalize() call. The static helpers return new values and keep no
 * state; SmoothDamp alone carries motion between calls, in a velocity the caller owns. Helpers
 * that divide by a computed length or squared length first deal with the zero case, while the
 * plain division operators leave that to the caller.
 */
#pragma once
// 3D vector. Left-handed: X right, Y up, Z forward.
#include <cassert>
#include <ostream>

#include "eng/math/Mathf.h"
#include "eng/math/Vector2.h"

namespace eng {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
  // Explicit both ways so mixing 2D and 3D math never compiles by accident.
  constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
  constexpr explicit operator Vector2() const { return {x, y}; }

  float& operator[](int i) {
    assert(i >= 0 && i < 3);
    // Picks the member by comparison, since x, y and z are separate members and not an array. The
    // caller must pass 0 to 2; the assert checks that only in builds without NDEBUG.
    return i == 0 ? x : (i == 1 ? y : z);
  }
  float operator[](int i) const {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }

  // Skips the square root, so compare it with a squared limit: (3, 4, 0) gives 25, against a
  // magnitude of 5.
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  Vector3 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
  static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
  static constexpr Vector3 negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  // Below 1e-5 the direction is noise; zero is safer than NaN for callers.
  static Vector3 Normalize(const Vector3& v) {
    float mag = v.magnitude();
    if (mag > 1e-5f && mag < Mathf::Infinity) return {v.x / mag, v.y / mag, v.z / mag};
    // Written as a negation because every ordered comparison with NaN is false; mag <= 1e-5f would
    // let NaN through. Past this line mag can only be infinite.
    if (!(mag > 1e-5f)) return zero();  // tiny or NaN
    // The squares overflowed (components beyond ~1e19): shrink first. Infinite components have no direction.
    float big = Mathf::Max(Mathf::Abs(v.x), Mathf::Max(Mathf::Abs(v.y), Mathf::Abs(v.z)));
    if (!(big < Mathf::Infinity)) return zero();
    // The largest component becomes 1 or -1, so m lies between 1 and about 1.73 and can neither
    // overflow nor be zero. For (3e20, 4e20, 0), s is (0.75, 1, 0), m is 1.25 and the result is
    // (0.6, 0.8, 0).
    Vector3 s(v.x / big, v.y / big, v.z / big);
    float m = s.magnitude();
    return {s.x / m, s.y / m, s.z / m};
  }
  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The usual formula; in left-handed space Cross(right, up) == forward.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
  }
  static float SqrDistance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).sqrMagnitude();
  }
  // Unsigned, degrees, 0 when either vector is (near) zero.
  static float Angle(const Vector3& from, const Vector3& to) {
    float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient of parallel vectors just past 1, where the arc cosine is NaN;
    // the clamp prevents that.
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Sign follows the rotation about axis (positive as Quaternion::AngleAxis turns).
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The axis gives only the sign, so it need not be unit length. From right to up, the cross
    // product is forward: the angle is 90 about forward and -90 about back.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d(target.x - current.x, target.y - current.y, target.z - current.z);
    float sqd = d.sqrMagnitude();
    // Returning target itself ends the motion exactly and avoids dividing by zero below. The sign
    // test matters because squaring hides it: a delta of -2 at distance 1 would otherwise snap to
    // the target, while here it moves 2 units away from it.
    if (sqd == 0.0f || (maxDistanceDelta >= 0.0f && sqd <= maxDistanceDelta * maxDistanceDelta)) return target;
    float s = maxDistanceDelta / Mathf::Sqrt(sqd);
    return {current.x + d.x * s, current.y + d.y * s, current.z + d.z * s};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // A zero vector always leaves here, so the division below never sees a zero length. With (6,
    // 8, 0) and a limit of 5, 100 exceeds 25, s is 0.5 and the result is (3, 4, 0).
    if (sqr <= maxLength * maxLength) return v;
    float s = maxLength / Mathf::Sqrt(sqr);
    return {v.x * s, v.y * s, v.z * s};
  }
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) return zero();
    // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2, 0,
    // 0) gives s = 6 / 4 = 1.5, hence (3, 0, 0).
    float s = Dot(v, onNormal) / sqr;
    return {onNormal.x * s, onNormal.y * s, onNormal.z * s};
  }
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // A near-zero normal makes Project return zero, so v then comes back unchanged.
    Vector3 p = Project(v, planeNormal);
    return {v.x - p.x, v.y - p.y, v.z - p.z};
  }
  static Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    // The normal must be unit length, as nothing here divides by it. Direction (1, -1, 0) on
    // normal (0, 1, 0) gives f = 2 and the result (1, 1, 0).
    float f = -2.0f * Dot(normal, direction);
    return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
  }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  // Defined after the class because its body uses the free operators declared there.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float deltaTime);
  // Turns direction and interpolates length; t clamped to [0, 1].
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);

  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // s is a copy, so v /= v.x divides all three components by the original x.
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
inline Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
inline Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
inline Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
// Approximate: within 1e-5 of each other.
inline bool operator==(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
// Tolerance makes equality non-transitive: with x at 0, 6e-6 and 1.2e-5, neighbours are equal but
// the ends are not. Don't use it for hashing or ordering.
inline bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

inline Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                                   float smoothTime, float deltaTime) {
  if (deltaTime == 0.0f) return current;
  // The floor keeps omega finite when smoothTime is zero or negative.
  float t = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / t;
  float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 for positive time steps, so a long frame cannot
  // make the motion blow up. With smoothTime 1 and deltaTime 0.1, x is 0.2 and e about 0.819.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 originalTarget = target;
  // Must read the old velocity before the next line replaces it. Going from 0 to 10 at rest with
  // those numbers, temp is -2, the new velocity about 3.28 and the output about 0.17.
  Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * e;
  Vector3 output = target + (change + temp) * e;
  // Passed the target this step: stop on it.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    // Velocity is cleared along with the position, or the next call would carry on past the
    // target.
    output = originalTarget;
    currentVelocity = zero();
  }
  return output;
}

std::ostream& operator<<(std::ostream& os, const Vector3& v);

}  // namespace eng
