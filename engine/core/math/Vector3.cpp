#include "eng/math/Vector3.h"

namespace eng {

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  float ma = a.magnitude(), mb = b.magnitude();
  if (ma < 1e-5f || mb < 1e-5f) return LerpUnclamped(a, b, t);
  Vector3 an = a / ma, bn = b / mb;
  float d = Mathf::Clamp(Dot(an, bn), -1.0f, 1.0f);
  float theta = Mathf::Acos(d);
  // Turn inside the plane of a and b; opposite vectors have no such plane, so pick any perpendicular.
  Vector3 ortho = bn - an * d;
  if (ortho.sqrMagnitude() < 1e-12f) {
    if (d > 0.0f) return an * (ma + (mb - ma) * t);
    ortho = Cross(an, up());
    if (ortho.sqrMagnitude() < 1e-6f) ortho = Cross(an, right());
  }
  ortho.Normalize();
  float angle = theta * t;
  Vector3 dir = an * Mathf::Cos(angle) + ortho * Mathf::Sin(angle);
  return dir * (ma + (mb - ma) * t);
}

}  // namespace eng
