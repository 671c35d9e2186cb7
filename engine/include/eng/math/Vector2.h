/*
 * A small value type whose operators and static functions return new vectors, while the compound
 * assignments and the member Normalize change the vector in place. Lengths come from sqrMagnitude,
 * and several functions compare squared lengths so that a root is taken only when needed.
 * Functions that divide by a length deal with the zero case first. SmoothDamp also updates a
 * velocity that the caller keeps between steps.
 */
#pragma once
// 2D vector: screen and UI positions, planar movement. X right, Y up.
#include <cassert>
#include <ostream>

#include "eng/math/Mathf.h"

namespace eng {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  // Indices are checked by assert alone; with asserts disabled, any index other than 0 reaches y.
  float& operator[](int i) {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }
  float operator[](int i) const {
    assert(i >= 0 && i < 2);
    return i == 0 ? x : y;
  }

  // Overflows to infinity once a component passes roughly 1.8e19, a case Normalize handles
  // separately.
  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
  Vector2 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // Below 1e-5 the direction is noise; zero is safer than NaN for callers.
  static Vector2 Normalize(const Vector2& v) {
    float mag = v.magnitude();
    // The usual case: (3, 4) has length 5 and gives (0.6, 0.8).
    if (mag > 1e-5f && mag < Mathf::Infinity) return {v.x / mag, v.y / mag};
    // Written as a negated comparison because NaN fails every ordering test and would slip past
    // mag <= 1e-5f.
    if (!(mag > 1e-5f)) return zero();  // tiny or NaN
    // The squares overflowed: shrink first. Infinite components have no direction.
    float big = Mathf::Max(Mathf::Abs(v.x), Mathf::Abs(v.y));
    if (!(big < Mathf::Infinity)) return zero();
    // The larger component becomes 1 or -1, so the squares no longer overflow: (3e30, 4e30)
    // shrinks to (0.75, 1), whose length 1.25 gives (0.6, 0.8).
    Vector2 s(v.x / big, v.y / big);
    float m = s.magnitude();
    return {s.x / m, s.y / m};
  }
  static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) {
    return Vector2(a.x - b.x, a.y - b.y).magnitude();
  }
  // Unsigned, degrees.
  static float Angle(const Vector2& from, const Vector2& to) {
    float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero-length input has no angle; 0 is returned instead of dividing by zero.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where Acos would return NaN.
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Positive when turning from X toward Y.
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign is that of the 2D cross product: (1, 0) to (0, 1) gives 90 and the reverse -90.
    // Exactly opposite vectors have cross product 0, which Sign counts as positive, so they give
    // 180.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }
  static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 d(target.x - current.x, target.y - current.y);
    float sqd = d.sqrMagnitude();
    // The sign of maxDistanceDelta is tested separately because squaring loses it. A negative step
    // moves away from the target: (0, 0) toward (10, 0) by -3 gives (-3, 0). The zero test keeps
    // the division below from seeing a zero length.
    if (sqd == 0.0f || (maxDistanceDelta >= 0.0f && sqd <= maxDistanceDelta * maxDistanceDelta)) return target;
    float s = maxDistanceDelta / Mathf::Sqrt(sqd);
    return {current.x + d.x * s, current.y + d.y * s};
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // A zero vector returns here, so the division below has a non-zero length. (6, 8) limited to 5
    // has s = 0.5 and becomes (3, 4).
    if (sqr <= maxLength * maxLength) return v;
    float s = maxLength / Mathf::Sqrt(sqr);
    return {v.x * s, v.y * s};
  }
  static Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
    // Expects a unit normal, since its length enters twice. (1, -1) against (0, 1) gives f = 2 and
    // the result (1, 1).
    float f = -2.0f * Dot(normal, direction);
    return {f * normal.x + direction.x, f * normal.y + direction.y};
  }
  // Rotated 90 degrees toward +Y.
  static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float deltaTime);

  Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // s is a copy, so v /= v.x divides both components by the old x.
  Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
};

inline Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
inline Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
inline Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
// Component-wise, handy for UI scaling.
inline Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
inline Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
// Component-wise; a zero in b gives infinity or NaN in that component.
inline Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
// Approximate: within 1e-5 of each other.
inline bool operator==(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
inline bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

// Defined after the operators because its body uses them and they are not yet declared inside the
// struct; inline lets several source files include the definition.
inline Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                                   float smoothTime, float deltaTime) {
  if (deltaTime == 0.0f) return current;
  float t = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / t;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // The offset is damped as a whole vector, not axis by axis, so the overshoot test below judges
  // the direction of travel.
  Vector2 change = current - target;
  Vector2 originalTarget = target;
  // Uses the old velocity, so it has to come before the next line replaces it.
  Vector2 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * e;
  Vector2 output = target + (change + temp) * e;
  // Passed the target this step: stop on it.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    // From (0, 0) to (10, 0), an output of (10.2, 0) gives a dot product of about 2, so it lands
    // on the target, and clearing the velocity keeps the next step from drifting off.
    output = originalTarget;
    currentVelocity = zero();
  }
  return output;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v);

}  // namespace eng
