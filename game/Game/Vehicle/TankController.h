#pragma once
// The tank's per-drive tracked drive. "Vertical" drives both tracks and "Horizontal" drives them against
// each other, with a yaw torque on top while a middle wheel touches the ground; pulling back at a standstill
// reverses, pulling back while rolling brakes, and an idle tank holds still. The law acts on the inputs
// and speed of the step before. The visible wheels, track bones, gears and track texture follow the wheel
// colliders; the engine sound and the exhaust and dust smoke follow speed and input.
#include <functional>
#include <vector>

#include "Game/Vehicle/VehicleController.h"
#include "eng/audio/AudioClip.h"
#include "eng/math/AnimationCurve.h"

namespace eng {
class ParticleSystem;
class Renderer;
class WheelCollider;
}  // namespace eng

namespace Game::Vehicle {

class TankController : public VehicleController {
  ENG_TYPE(TankController, VehicleController)

 public:
  static constexpr const char* SteerAxeName = "Horizontal";
  static constexpr const char* ThrottleAxeName = "Vertical";
  static constexpr float MaxAngularVelocity = 5;
  static constexpr float RpmMultipler = 6;
  static constexpr float OffsetReducer = 1000;
  static constexpr float MaxWheelRpm = 1000;
  static constexpr float SmoothBrakeTorqueReducer = 5;
  static constexpr float SmoothBrakeSpeed = 25;
  static constexpr float MinSpeedToHardBrake = 50;
  static constexpr float SpeedToReversing = 50;
  static constexpr float AccelerationReducer = 10;
  static constexpr float ToShowSpeedMultipler = 3;
  static constexpr float EngineRpmMultipler = 5;
  static constexpr float SmokeInitMinSpeed = 25;
  static constexpr float NormalExhaustMaxSpeed = 15;
  static constexpr float DeInitBrakeMultipler = 10;
  static constexpr float MoveDownRpm = -10;
  static constexpr float ReverseSpeedLimit = 30;
  static constexpr float InputDeadZone = 0.1f;

  float EngineTorque = 250;
  float BrakeTorque = 250;
  float MinEngineRPM = 1000;
  float MaxEngineRPM = 5000;
  float MaxSpeed = 80;  // replaced at Init by the tank's times the driver's stat
  float SteerTorque = 3;
  float TrackScrollSpeedMultipler = 1;
  float TrackOffset = 0;  // a track bone's height above the ground contact
  eng::AnimationCurve EngineTorqueCurve;
  eng::Ref<eng::AudioSource> EngineRunningAudioSource;
  eng::AudioClipPtr EngineRunningAudioClip;
  eng::Ref<eng::GameObject> WheelSlipPrefab;  // optional per-wheel dust
  eng::Ref<eng::ParticleSystem> NormalExhaustGas;
  eng::Ref<eng::ParticleSystem> HeavyExhaustGas;

  // Copied from the tank at Init.
  std::vector<eng::Ref<eng::Transform>> WheelTransformLeft, WheelTransformsRight;
  std::vector<eng::Ref<eng::WheelCollider>> WheelCollidersLeft, WheelCollidersRight;
  std::vector<eng::Ref<eng::Transform>> UselessGearTransformsLeft, UselessGearTransformsRight;
  std::vector<eng::Ref<eng::Transform>> TrackBoneTransformsLeft, TrackBoneTransformsRight;
  eng::Ref<eng::Renderer> TrackObjectLeft, TrackObjectRight;
  eng::Ref<eng::Transform> ExhaustGasPoint;

  // Drive state.
  bool reversing = false;
  std::vector<eng::WheelCollider*> allWheelColliders;  // left, then right
  std::vector<float> rotationValueLeft, rotationValueRight;  // wheel spin, degrees
  float speed = 0;  // body speed x 3
  float acceleration = 0;
  float lastVelocity = 0;
  float engineRPM = 0;
  float motorInput = 0, steerInput = 0;
  float currentVolume = 1;
  std::vector<eng::Ref<eng::ParticleSystem>> wheelParticles;
  eng::Ref<eng::ParticleSystem> initedNormalExhaustGas, initedHeavyExhaustGas;

  static void Reflect(eng::TypeBuilder<TankController>& t);

  bool EngineEnabled() const { return engineEnabled; }
  // Whether this controller still listens to the game-sound volume.
  bool ListensToGameSound() const { return gameSoundToken >= 0; }

  Vehicle::VehicleType GetVehicleType() const override { return Vehicle::VehicleType::Tank; }
  void Init(Vehicle::DrivableVehicle* drivableVehicle) override;
  void Update() override;
  void FixedUpdate() override;
  void DeInit(std::function<void()> callbackAfterDeInit) override;
  void DisableEngine() override;
  void Drowning() override;
  void OnDestroy() override;

 private:
  void CopyTankParts(Vehicle::DrivableVehicle* v);
  void CheckTankParts(Vehicle::DrivableVehicle* v);
  void EngineLaw();
  void Braking();
  void ReadInputs();
  void EngineSound();
  void Emitters();
  void PlaceWheels(const std::vector<eng::Ref<eng::WheelCollider>>& colliders,
                   const std::vector<eng::Ref<eng::Transform>>& wheels, const std::vector<eng::Ref<eng::Transform>>& bones,
                   std::vector<float>& spin);
  void ScrollTrack(eng::Renderer* track, const std::vector<float>& spin);
  void TurnGears(const std::vector<eng::Ref<eng::Transform>>& gears,
                 const std::vector<eng::Ref<eng::WheelCollider>>& colliders, const std::vector<float>& spin);
  void SmokeSetUp();
  void SmokeCleanUp();
  void StopGameSound();
  void BrakeAll(float torque);
  float FirstWheelRpm() const;
  static float MiddleSpin(const std::vector<float>& spin);

  int gameSoundToken = -1;
};

}  // namespace Game::Vehicle
