#pragma once
// Tolerance comparisons that print both values on failure.
#include <gtest/gtest.h>

#include <cmath>

#include "eng/math/Math.h"

namespace eng::mathtest {

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tol = 1e-5f) {
  float d = Vector3::Distance(actual, expected);
  if (d <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " vs expected " << expected << " (off by " << d << ")";
}

inline ::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tol = 1e-5f) {
  float d = Vector2::Distance(actual, expected);
  if (d <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " vs expected " << expected << " (off by " << d << ")";
}

// Same rotation, q or -q.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolDeg = 1e-2f) {
  // Angle of the relative rotation conj(a) * b, in double with atan2: a float dot near 1 cannot resolve
  // small angles, and neither can acos of a dot of slightly non-unit quaternions.
  double ax = a.x, ay = a.y, az = a.z, aw = a.w, bx = b.x, by = b.y, bz = b.z, bw = b.w;
  double rw = aw * bw + ax * bx + ay * by + az * bz;
  double rx = aw * bx - ax * bw - ay * bz + az * by;
  double ry = aw * by + ax * bz - ay * bw - az * bx;
  double rz = aw * bz - ax * by + ay * bx - az * bw;
  double deg = 2.0 * std::atan2(std::sqrt(rx * rx + ry * ry + rz * rz), std::fabs(rw)) * 57.29577951308232;
  if (deg <= tolDeg) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b << " (" << deg << " degrees apart)";
}

// Angles equal modulo 360.
inline ::testing::AssertionResult SameAngle(float a, float b, float tolDeg = 1e-3f) {
  float d = std::fabs(Mathf::DeltaAngle(a, b));
  if (d <= tolDeg) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b << " (" << d << " degrees apart)";
}

inline ::testing::AssertionResult Near(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-5f) {
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(a.m[i] - b.m[i]) > tol)
      return ::testing::AssertionFailure() << "element " << i << " differs:\n" << a << "\nvs\n" << b;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace eng::mathtest
