#pragma once
// The seedable uniform random source shared by game code.
#include <cstdint>

#include "eng/math/Math.h"

namespace eng {

class Random {
 public:
  static void InitState(uint32_t seed);
  static uint32_t seed();
  // Integers: min inclusive, max exclusive (min when max <= min).
  static int Range(int min, int max);
  // Floats: both ends inclusive.
  static float Range(float min, float max);
  static float value();  // [0, 1]
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static Quaternion rotation();
  static uint32_t NextBits();
};

}  // namespace eng
