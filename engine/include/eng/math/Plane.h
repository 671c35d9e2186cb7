#pragma once
// Plane as dot(normal, p) + distance = 0, normal unit length. The normal side is the positive side.
#include <ostream>

#include "eng/math/Ray.h"
#include "eng/math/Vector3.h"

namespace eng {

struct Plane {
  Vector3 normal = Vector3::up();
  float distance = 0.0f;

  constexpr Plane() = default;
  Plane(const Vector3& inNormal, const Vector3& inPoint)
      : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
  Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  // Normal is Cross(b - a, c - a): in left-handed space a, b, c run clockwise seen from the normal side.
  Plane(const Vector3& a, const Vector3& b, const Vector3& c)
      : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

  // Signed: positive on the normal side.
  float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
  bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
  Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
  void Flip() {
    normal = -normal;
    distance = -distance;
  }
  Plane flipped() const { return Plane(-normal, -distance); }

  // enter is the distance along the ray to the plane; negative when the plane is behind (returns false then).
  // A ray parallel to the plane gives false and enter = 0.
  bool Raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction, normal);
    float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(vdot, 0.0f)) {
      enter = 0.0f;
      return false;
    }
    enter = ndot / vdot;
    return enter > 0.0f;
  }
};

std::ostream& operator<<(std::ostream& os, const Plane& p);

}  // namespace eng
