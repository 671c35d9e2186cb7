#pragma once
// Push-force multipliers per kind of target, held by the super kick and by each explosion.
#include "eng/core/Reflection.h"

namespace Game::Character {

struct ForceMultipliers {
  float none = 1.5f;
  float car = 2;
  float motorcycle = 1.5f;
  float human = 5;
  float ragdoll = 5;
  float PDO = 1.5f;  // a static prop turned dynamic
  float hevyVehicle = 0.3f;

  static void DescribeFields(eng::RecordFields<ForceMultipliers>& d);
};

}  // namespace Game::Character
