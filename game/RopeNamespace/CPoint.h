#pragma once
// One point of the rope's helix in cylinder coordinates about the rope's line (z along it).
#include <cmath>

#include "eng/math/Vector3.h"

namespace RopeNamespace {

class CPoint {
 public:
  CPoint(float r, float phi, float z) : r_(r), phi_(phi), z_(z) {}

  float x() const { return r_ * std::cos(phi_); }
  float y() const { return r_ * std::sin(phi_); }
  float z() const { return z_; }
  void SetZ(float z) { z_ = z; }
  float r() const { return r_; }
  float phi() const { return phi_; }
  // The same point on a helix narrowed by progress (1: on the line).
  CPoint decreaseR(float progress) const { return {r_ * (1 - progress), phi_, z_}; }
  void SetR(float r) { r_ = r < 0 ? 0 : r; }
  eng::Vector3 ToVector3() const { return {x(), y(), z_}; }

 private:
  float r_;
  float phi_;
  float z_;
};

}  // namespace RopeNamespace
