#pragma once
// Half-line for picking and line-of-sight queries.
#include <ostream>

#include "eng/math/Vector3.h"

namespace eng {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();

  constexpr Ray() = default;
  // Direction is normalised here so distances along the ray are in world units.
  Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

std::ostream& operator<<(std::ostream& os, const Ray& r);

}  // namespace eng
