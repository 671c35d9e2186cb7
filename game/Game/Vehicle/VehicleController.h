#pragma once
// The per-drive controller of a vehicle: a pooled object that the vehicle takes on Drive and gives back
// after GetOut. It points the camera at the vehicle, switches the control layout by vehicle kind, takes the
// model data from the pool, keeps the seated player's stats regenerating, and drives the wheel colliders
// below the vehicle from the "Vertical" (throttle) and "Horizontal" (steering) axes.
#include <functional>
#include <string>
#include <vector>

#include "Game/Character/Modes/Type.h"
#include "Game/Vehicle/VehicleType.h"
#include "eng/core/Component.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"

namespace eng {
class AudioSource;
class Rigidbody;
class WheelCollider;
}  // namespace eng

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Vehicle {

class DrivableVehicle;
class VehicleSpecific;

class VehicleController : public eng::Behaviour {
  ENG_TYPE(VehicleController, eng::Behaviour)

 public:
  static constexpr float MagicConstant = 0.083f;

  Character::Modes::Type CameraModeType = Character::Modes::Type::ThirdPersonVehicle;
  std::string ConfigName = "Default";
  Vehicle::VehicleType VehicleType = Vehicle::VehicleType::Car;
  eng::Ref<eng::AudioSource> EngineAudioSource;
  eng::Ref<Character::CharacterController::Player> player;
  bool IsInitialized = false;
  eng::Ref<eng::Rigidbody> MainRigidbody;
  eng::Ref<Vehicle::DrivableVehicle> DrivableVehicle;
  eng::Vector3 primordialCenterOfMass;
  eng::Ref<Vehicle::VehicleSpecific> VehicleSpecific;
  bool engineEnabled = true;

  // The drive: motor torque per wheel and the body's pull at full throttle (both times the step), the
  // brake torque against the motion, the steered wheels' angle (degrees), a yaw torque with the steering,
  // and an anti-roll law from how far the wheels hang out.
  float MotorTorque = 30000;
  float PullForce = 800000;
  float BrakingTorque = 800000;
  float SteerAngle = 30;
  float YawTorque = 1000;
  float AntiRollForce = 3000000;

  static void Reflect(eng::TypeBuilder<VehicleController>& t);

  virtual Vehicle::VehicleType GetVehicleType() const { return VehicleType; }
  virtual void Init(Vehicle::DrivableVehicle* drivableVehicle);
  // Called by the player side right after Drive.
  virtual void Animate(Vehicle::DrivableVehicle*) {}
  void DeInit() { DeInit(nullptr); }
  virtual void DeInit(std::function<void()> callbackAfterDeInit);
  // Brakes; in the moment, the body stops at once too.
  virtual void StopVehicle(bool inMoment);
  virtual void EnableEngine() { engineEnabled = true; }
  virtual void DisableEngine() { engineEnabled = false; }
  // At least one wheel on the ground (a vehicle without wheel colliders may always be left).
  virtual bool EnabledToExit();
  virtual void DropFrom() {}
  virtual void Drowning() { DisableEngine(); }
  virtual void SetCameraFollowTarget(Vehicle::DrivableVehicle* drivableVehicle);
  void SetInitialization(bool value) { IsInitialized = value; }

  // Forward speed of the driven body, km/h.
  float SpeedKmh() const;
  const std::vector<eng::WheelCollider*>& DrivenWheels() const { return wheels; }

  void FixedUpdate() override;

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
