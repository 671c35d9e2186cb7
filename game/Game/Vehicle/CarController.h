#pragma once
// The car's per-drive controller: "Vertical" is the throttle (against the motion it brakes), "Horizontal"
// steers the front wheels and adds a yaw torque; while every wheel touches the ground the body is pulled
// forward, scaled by a six-gear model that also drives the engine clip and pitch. Braking lights the
// taillights, glancing hits spray scratches, and with door animation the end waits for the door to close.
// A two-wheeler drives its rear wheel and is held upright by code.
#include <functional>
#include <memory>
#include <vector>

#include "Game/Vehicle/VehicleController.h"
#include "eng/physics/PhysicsTypes.h"

namespace eng {
class WheelCollider;
}

namespace Game::Vehicle {

class CarSpecific;
class VehicleSound;
class VehicleStatus;

class CarController : public VehicleController {
  ENG_TYPE(CarController, VehicleController)

 public:
  static constexpr const char* SteerAxeName = "Horizontal";
  static constexpr const char* ThrottleAxeName = "Vertical";
  static constexpr int GearsCount = 6;
  static constexpr float BrakeTorque = 100;  // on every wheel when the car is stopped
  static constexpr float lastGearOverallPercentage = 0.3f;
  static constexpr float StartPitch = 0.7f;
  static constexpr float minScratchVelocity = 3;
  static constexpr float normalizedImpactAngle = 0.7f;

  // Motor torque shared by the driven wheels and the body's pull at full throttle (both times the step),
  // the brake torque against the motion, the steered wheels' angle (degrees), a yaw torque with the
  // steering, and the anti-roll factor on how far the wheels hang out. The motorbike scales them down.
  float MotorTorque = 30000;
  float PullForce = 800000;
  float BrakingTorque = 800000;
  float SteerAngle = 30;
  float YawTorque = 1000;
  float AntiRollForce = 3000000;

  eng::Ref<eng::GameObject> ScratchParticles;
  // Given to the status's main collider when the car stops; none keeps the collider's own.
  std::shared_ptr<const eng::PhysicMaterial> standartFrictionMaterial;

  // Drive state. The gear state is kept across pooled drives on purpose: a controller taken again starts
  // where its last drive ended.
  float speed = 0;  // km/h, signed along the body's forward axis
  int currGear = 0;
  float speedToNextGear = 0;
  float gearEffect = 0;
  float shiftGearTimer = 0;
  float shiftGearTimeOut = 0.9f;
  float averageSpeed = 0;
  bool reducePitch = false;
  bool isBraking = false;
  bool inited = false;

  static void Reflect(eng::TypeBuilder<CarController>& t);

  void Init(Vehicle::DrivableVehicle* drivableVehicle) override;
  void Animate(Vehicle::DrivableVehicle* drivableVehicle) override;
  void Update() override;
  void FixedUpdate() override;
  void DeInit(std::function<void()> callbackAfterDeInit) override;
  void StopVehicle(bool inMoment) override;
  void Particles(const eng::Collision& collision) override;
  bool EnabledToExit() override;
  void Drowning() override;

  virtual void ProceedEnginePitchSound(float throttle);
  virtual void ShiftGears(float throttle);
  virtual void BrakeEffect();

  // The top speed (halved in reverse) times the driving player's speed stat.
  float CalcMaxSpeed(bool isReverse) const;
  float CalcSpeedKmh() const { return SpeedKmh(); }
  // Every wheel on the ground (true without wheels).
  bool OnGround() const;
  void ProceedEngineSound(int id);
  void OnHit(const eng::Vector3& point);
  // The base end, once the door has closed.
  void DeferredDeInit();

  const std::vector<eng::WheelCollider*>& DrivenWheels() const { return wheels; }
  const std::vector<eng::WheelCollider*>& SteeredWheels() const { return steerWheels; }
  CarSpecific* ModelData() const { return carSpecific.get(); }

 protected:
  // One step of the drive law with throttle and steering in -1..1.
  void DriveStep(float throttle, float steer);
  void KeepUpright();
  bool TwoWheeler() const;
  // The driving player's raw stat; 1 without a player, 0 (logged once) when the table lacks it.
  float PlayerStat(int stat, const char* name) const;

  std::vector<eng::WheelCollider*> wheels;
  std::vector<eng::WheelCollider*> steerWheels;
  std::vector<eng::WheelCollider*> motorWheels;
  eng::Ref<CarSpecific> carSpecific;
  eng::Ref<VehicleStatus> vehicleStatus;
  eng::Ref<VehicleSound> vehicleSound;
  std::function<void()> deInitAction;
  float maxSpeedStat = 1;
  float accelerationStat = 1;
  mutable unsigned statLogged = 0;  // a bit per stat logged missing
};

}  // namespace Game::Vehicle
