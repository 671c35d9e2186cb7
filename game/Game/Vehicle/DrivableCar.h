#pragma once
// The car kind: enter and exit animations per model, and no entering while a door is held open or while
// the car is deep in water.
#include "Game/Vehicle/DrivableVehicle.h"

namespace Game::Vehicle {

class DrivableCar : public DrivableVehicle {
  ENG_TYPE(DrivableCar, DrivableVehicle)

 public:
  bool whileDoorOpenLock = false;
  bool HasEnterAnim = true;
  bool HasExitAnim = true;

  static void Reflect(eng::TypeBuilder<DrivableCar>& t);

  VehicleType GetVehicleType() const override { return VehicleType::Car; }
  bool HasEnterAnimation() const override { return HasEnterAnim; }
  bool HasExitAnimation() const override { return HasExitAnim; }
  bool IsAbleToEnter() override;
  // Every wheel collider below the car.
  std::vector<eng::WheelCollider*> wheels() const { return WheelColliders(); }
};

}  // namespace Game::Vehicle
