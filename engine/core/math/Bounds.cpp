#include "eng/math/Bounds.h"

namespace eng {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab test. Axis-parallel rays are handled apart: 0 * inf would be NaN on a face.
  Vector3 mn = min(), mx = max();
  float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
  for (int i = 0; i < 3; ++i) {
    float o = ray.origin[i], d = ray.direction[i];
    if (Mathf::Abs(d) < 1e-8f) {
      if (o < mn[i] || o > mx[i]) return false;
      continue;
    }
    float t0 = (mn[i] - o) / d, t1 = (mx[i] - o) / d;
    if (t0 > t1) {
      float tmp = t0;
      t0 = t1;
      t1 = tmp;
    }
    tNear = Mathf::Max(tNear, t0);
    tFar = Mathf::Min(tFar, t1);
    if (tNear > tFar) return false;
  }
  if (tFar < 0.0f) return false;
  distance = Mathf::Max(tNear, 0.0f);
  return true;
}

}  // namespace eng
