/*
 * Ties each multiplier to the field name the reflection layer uses; the strings, hevyVehicle
 * included, match the member names letter for letter.
 */
#include "Game/Character/ForceMultipliers.h"

#include "eng/core/Fields.h"

namespace Game::Character {

void ForceMultipliers::DescribeFields(eng::RecordFields<ForceMultipliers>& d) {
  using F = ForceMultipliers;
  d.Member("none", &F::none)
      .Member("car", &F::car)
      .Member("motorcycle", &F::motorcycle)
      .Member("human", &F::human)
      .Member("ragdoll", &F::ragdoll)
      .Member("PDO", &F::PDO)
      .Member("hevyVehicle", &F::hevyVehicle);
}

}  // namespace Game::Character
