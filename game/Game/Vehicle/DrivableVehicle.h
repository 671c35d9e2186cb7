#pragma once
// The root of a drivable vehicle. So far only what the NPCs' sight asks of it: who sits at the wheel, whether
// that seat can be hit, and the vehicle's health entity.
#include "eng/core/Engine.h"

namespace Game::Enemy {
class DriverStatus;
}

namespace Game::Vehicle {

class VehicleStatus;

class DrivableVehicle : public eng::Behaviour {
  ENG_TYPE(DrivableVehicle, eng::Behaviour)

 public:
  eng::Ref<Enemy::DriverStatus> CurrentDriver;  // the seat's health entity of whoever drives

  static void Reflect(eng::TypeBuilder<DrivableVehicle>& t);

  // The vehicle's health entity: the cached one, else the first among the children.
  VehicleStatus* GetVehicleStatus();
  // True unless the vehicle is armoured.
  bool DriverIsVulnerable();

 private:
  eng::Ref<VehicleStatus> vehicleStatus;
};

}  // namespace Game::Vehicle
