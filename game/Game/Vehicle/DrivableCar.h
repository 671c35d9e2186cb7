#pragma once
// The car kind: enter and exit animations per model, a door that opens on its own model data while nobody
// drives (no entering during the first half of it), an anti-roll torque from how far the wheels hang out,
// and no entering while the car is deep in water.
#include "Game/Vehicle/DrivableVehicle.h"

namespace Game::Vehicle {

class SteeringWheels;

class DrivableCar : public DrivableVehicle {
  ENG_TYPE(DrivableCar, DrivableVehicle)

 public:
  eng::Ref<SteeringWheels> steeringWheels;
  eng::Ref<Vehicle::VehicleSpecific> vehicleSpecific;  // the door's model data while it plays
  bool whileDoorOpenLock = false;
  bool HasEnterAnim = true;
  bool HasExitAnim = true;

  static void Reflect(eng::TypeBuilder<DrivableCar>& t);

  VehicleType GetVehicleType() const override { return VehicleType::Car; }
  bool HasEnterAnimation() const override { return HasEnterAnim; }
  bool HasExitAnimation() const override { return HasExitAnim; }
  void Awake() override;
  void DeInit() override;
  void Drive(Player* driver) override;
  bool IsAbleToEnter() override;
  // At least one wheel on the ground (the controller's test needs all of them).
  void CheckLocationOnGround() override;
  void ApplyStabilization(float force) override;
  void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) override;
  // Every wheel collider below the car.
  const std::vector<eng::WheelCollider*>& wheels() const { return wheels_; }

 private:
  void ReturnDoorModel();
  eng::Routine ReturnToPoolVehicleSpecific(float timeDelay);

  std::vector<eng::WheelCollider*> wheels_;
};

}  // namespace Game::Vehicle
