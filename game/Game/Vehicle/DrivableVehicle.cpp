#include "Game/Vehicle/DrivableVehicle.h"

#include "Game/Enemy/DriverStatus.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/core/Fields.h"

namespace Game::Vehicle {

void DrivableVehicle::Reflect(eng::TypeBuilder<DrivableVehicle>& t) {
  t.Field("CurrentDriver", &DrivableVehicle::CurrentDriver);
}

VehicleStatus* DrivableVehicle::GetVehicleStatus() {
  if (!vehicleStatus) vehicleStatus = GetComponentInChildren<VehicleStatus>();
  return vehicleStatus.get();
}

bool DrivableVehicle::DriverIsVulnerable() {
  VehicleStatus* status = GetVehicleStatus();
  return !status || !status->IsArmored;
}

}  // namespace Game::Vehicle
