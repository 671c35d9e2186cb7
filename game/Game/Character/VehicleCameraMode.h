#pragma once
// The chase camera of driven vehicles: follows the vehicle through a spring, moves back with speed and,
// when the look control is left alone, turns toward the direction of travel at a fixed default pitch.
#include "Game/Character/Input/InputFilter.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/Modes/OrbitSteps.h"

namespace Game::GlobalComponent {

class VehicleCameraMode : public Character::Modes::CameraMode {
  ENG_TYPE(VehicleCameraMode, Character::Modes::CameraMode)

 public:
  bool LerpFromLastPos = true;
  bool dbgRing = false;

  static void Reflect(eng::TypeBuilder<VehicleCameraMode>& t) {
    t.Field("LerpFromLastPos", &VehicleCameraMode::LerpFromLastPos).Field("dbgRing", &VehicleCameraMode::dbgRing);
  }

  enum Character::Modes::Type Type() const override { return Character::Modes::Type::ThirdPersonVehicle; }
  void Init() override;
  void OnActivate() override;
  void Reset() override;
  void FixedStepUpdate() override;
  void PostUpdate() override;

  eng::Vector3 TargetPos() const { return targetPos; }
  eng::Vector3 TargetVelocity() const { return targetVelocity; }
  float RollbackDistance() const { return rollbackDistance; }
  bool AutoCameraVelocityTurn() const { return turn.autoCameraVelocityTurn; }
  float AutoRotSpeed() const { return turn.autoRotSpeed; }

 private:
  eng::Vector3 TargetPosition() const;
  eng::Vector3 GetOffsetPos() const;
  void RotateCamera();
  void UpdateDistance();
  void UpdateFOV();
  void UpdateDir();
  void UpdateAutoReset();
  void UpdateCollision();
  void UpdateTargetVelocity();

  bool rotationInput = false;
  float rotationInputTimeout = 0;
  float rotX = 0;
  float rotY = 0;
  eng::Vector3 targetVelocity;
  Character::Modes::Orbit::CollisionState coll;
  float collisionZoomVelocity = 0;
  float rollbackDistance = 0;
  eng::Vector3 targetPos;
  eng::Vector3 lastTargetPos;
  eng::Vector3 springVelocity;
  eng::Ref<eng::GameObject> debugRing;
  float activateTimeout = 0;
  Character::Input::PositionFilter targetFilter{10, 1.0f};
  Character::Input::PositionFilter velocityFilter{10, 1.0f};
  Character::Modes::Orbit::AutoTurnState turn;
};

}  // namespace Game::GlobalComponent
