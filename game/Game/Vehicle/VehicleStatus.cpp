#include "Game/Vehicle/VehicleStatus.h"
#include "eng/core/Fields.h"

namespace Game::Vehicle {

void VehicleStatus::Reflect(eng::TypeBuilder<VehicleStatus>& t) {
  t.Field("CurrentDriver", &VehicleStatus::CurrentDriver).Field("IsArmored", &VehicleStatus::IsArmored);
}

}  // namespace Game::Vehicle
