#pragma once
// The helicopter's per-drive flight law. The rotor spins up on the vehicle one unit a second; from 10 the
// body's gravity is off and the climb acceleration ("Vertical_Heli") acts; off the ground the stick
// ("Vertical", "Horizontal") tilts the body and pushes it, and a yaw torque turns the nose to where the
// camera looks. It starts flying 5 s after the player got in. Leaving in the air tips the abandoned
// helicopter over 2.7 s later; water ends the flight for the rest of the drive.
#include <functional>

#include "Game/Vehicle/VehicleController.h"
#include "eng/audio/AudioClip.h"
#include "eng/core/Layers.h"
#include "eng/core/Routine.h"

namespace Game::Vehicle {

class DrivableHelicopter;

class HelicopterController : public VehicleController {
  ENG_TYPE(HelicopterController, VehicleController)

 public:
  static constexpr const char* XAccelerationAxisName = "Vertical";
  static constexpr const char* ZAccelerationAxisName = "Horizontal";
  static constexpr const char* VerticalMovementAxisName = "Vertical_Heli";
  static constexpr float GroundCheckRayDistance = 1;
  static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;
  static constexpr float EnterInAnimationLength = 5.0f;
  static constexpr float EvacuationForce = 2;

  float TiltAngleSpeed = 1;
  float MaxTiltAngle = 30;
  float VerticalMovementVelocity = 0.2f;
  float MaxVerticalVelocity = 20;
  int VerticalMovementBrakeForce = 6;
  float SideMovementForce = 0.5f;
  float MaximumSideForce = 25;
  float TorqueForce = 200000;
  float MaxBladesRotateSpeed = 20;
  float AvaibleToFlyBladesRotateSpeed = 10;
  float MaximumHelicopterY = 200;
  float RigidbodyAngularDrag = 2;
  eng::LayerMask GroundLayerMask;
  eng::AudioClipPtr OpenCabineSound;  // kept for the data; nothing plays it

  // Flight state.
  bool isGrounded = false;
  bool avaibleToFly = false;
  float verticalMovementInput = 0, xAccelerationInput = 0, zAccelerationInput = 0;
  float verticalForce = 0;
  float xTiltAngle = 0, zTiltAngle = 0;
  float zForce = 0, xForce = 0;

  static void Reflect(eng::TypeBuilder<HelicopterController>& t);

  bool IsGrounded() const { return isGrounded; }
  bool InitializedGetter() const { return IsInitialized; }
  DrivableHelicopter* CurrentHelicopter() const { return currentHelicopter.get(); }

  Vehicle::VehicleType GetVehicleType() const override { return Vehicle::VehicleType::Copter; }
  void Init(Vehicle::DrivableVehicle* drivableVehicle) override;
  void FixedUpdate() override;
  void DeInit(std::function<void()> callbackAfterDeInit) override;
  void StopVehicle(bool inMoment) override;
  void Drowning() override;
  void SetCameraFollowTarget(Vehicle::DrivableVehicle* drivableVehicle) override;

  void OpenCabine(bool getIn);
  // Called by name 2.7 s after an exit in the air.
  void EvacuationTilt();
  // Called by name after the model data's get-out time: the base end with the stored callback.
  void DeferredDeInit();

 private:
  void BladesControl(float dt);
  void GroundCheck();
  void VerticalControl(float dt);
  void TiltControl(float dt);
  void HorizontralRotateControl();
  void CapRotor();
  eng::Routine EnterIn();
  eng::Routine FollowAfterEnter(eng::Ref<Vehicle::DrivableVehicle> vehicle);

  eng::Ref<DrivableHelicopter> currentHelicopter;
  eng::Ref<eng::Transform> cameraTransform;
  std::function<void()> deInitAction;
  eng::RoutineHandle enterRoutine, followRoutine;
  // The body the evacuation tilt acts on, held from the exit, and the helicopter's pooled ends then.
  eng::Ref<eng::Rigidbody> evacuationBody;
  eng::Ref<DrivableHelicopter> evacuationHelicopter;
  int evacuationPooledEnds = 0;
};

}  // namespace Game::Vehicle
