#pragma once
// The car's per-drive controller, for now the plain drive law: "Vertical" is the throttle (against the
// motion it brakes), "Horizontal" steers the front wheels with a yaw torque, and an anti-roll law keeps a
// car on its wheels; a two-wheeler drives its rear wheel and is held upright by code. Gears, engine pitch,
// taillights and the door animation come with the full car drive.
#include <functional>
#include <vector>

#include "Game/Vehicle/VehicleController.h"

namespace eng {
class WheelCollider;
}

namespace Game::Vehicle {

class CarController : public VehicleController {
  ENG_TYPE(CarController, VehicleController)

 public:
  // Motor torque per wheel and the body's pull at full throttle (both times the step), the brake torque
  // against the motion, the steered wheels' angle (degrees), a yaw torque with the steering, and the
  // anti-roll factor on how far the wheels hang out.
  float MotorTorque = 30000;
  float PullForce = 800000;
  float BrakingTorque = 800000;
  float SteerAngle = 30;
  float YawTorque = 1000;
  float AntiRollForce = 3000000;

  static void Reflect(eng::TypeBuilder<CarController>& t);

  void Init(Vehicle::DrivableVehicle* drivableVehicle) override;
  void FixedUpdate() override;
  void DeInit(std::function<void()> callbackAfterDeInit) override;
  // Brakes; in the moment, the body stops at once too.
  void StopVehicle(bool inMoment) override;
  // At least one wheel on the ground (a vehicle without wheel colliders may always be left).
  bool EnabledToExit() override;

  const std::vector<eng::WheelCollider*>& DrivenWheels() const { return wheels; }

 protected:
  // One step of the drive law with throttle and steering in -1..1.
  void DriveStep(float throttle, float steer);
  void KeepUpright();
  void Stabilize();
  bool TwoWheeler() const;

  std::vector<eng::WheelCollider*> wheels;
  std::vector<eng::WheelCollider*> steerWheels;
  std::vector<eng::WheelCollider*> motorWheels;
};

}  // namespace Game::Vehicle
