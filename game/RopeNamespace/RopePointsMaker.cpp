/*
 * Samples the rope's helix in cylinder coordinates and converts it to vectors. CreateCurve refills
 * the kept list, and straighteningPoints derives flattened copies from it, so the curve has to be
 * built first.
 */
#include "RopeNamespace/RopePointsMaker.h"

#include <algorithm>
#include <cmath>

namespace RopeNamespace {

const std::vector<eng::Vector3>& RopePointsMaker::CreateCurve(float distance) {
  if (!std::isfinite(distance) || distance < 0) distance = 0;  // no line of NaN points
  // The slope of the narrowing: with maxR 0.1 and maxL 20 it is about 0.005, so a 5 m rope starts
  // near 0.025 m wide, not 0.1.
  const float k = std::tan(maxR / maxL);
  const float length = std::min(maxL, distance);
  // In single precision, as the point count depends on it (20 / 0.1 gives 200).
  const float steps = length / dz;
  const int n = std::isfinite(steps) && steps > 0 ? static_cast<int>(steps) : 0;
  curR = curPhi = curZ = 0;
  list.clear();
  list.emplace_back(0.0f, 0.0f, 0.0f);
  for (int i = 0; i < n; ++i) {
    float z = curZ + dz;
    float r = curR >= 0 ? k * (length - z) : 0;
    float phi = curPhi + phiSpeed;
    curR = r;
    curPhi = phi;
    curZ = z;
    list.emplace_back(r, phi, z);
  }
  // Beyond maxL this makes the straight piece: a 30 m rope has its helix up to 20 m, then one
  // segment to 30.
  list.emplace_back(0.0f, 0.0f, distance);
  points.clear();
  points.reserve(list.size());
  for (const CPoint& p : list) points.push_back(p.ToVector3());
  return points;
}

std::vector<eng::Vector3> RopePointsMaker::straighteningPoints(float progress) const {
  std::vector<eng::Vector3> out;
  out.reserve(list.size());
  for (const CPoint& p : list) out.push_back(p.decreaseR(progress).ToVector3());
  return out;
}

}  // namespace RopeNamespace
