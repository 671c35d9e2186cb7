#pragma once
// The tank: a heavy vehicle that explosions push at their heavy-vehicle share. Its tracks, turret and gun
// come with the tank itself; until then it drives as the base vehicle does.
#include "Game/Vehicle/DrivableVehicle.h"

namespace Game::Vehicle {

class DrivableTank : public DrivableVehicle {
  ENG_TYPE(DrivableTank, DrivableVehicle)

 public:
  static void Reflect(eng::TypeBuilder<DrivableTank>&) {}

  VehicleType GetVehicleType() const override { return VehicleType::Tank; }
};

}  // namespace Game::Vehicle
