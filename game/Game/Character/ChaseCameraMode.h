#pragma once
// What the flying and vehicle cameras share: they orbit a smoothed target point, move back with its speed
// and, when the look control is left alone, turn toward the direction of travel at a pitch each one chooses.
#include "Game/Character/Input/InputFilter.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/Modes/OrbitSteps.h"

namespace Game::GlobalComponent {

class ChaseCameraMode : public Character::Modes::CameraMode {
  ENG_TYPE(ChaseCameraMode, Character::Modes::CameraMode)

 public:
  bool LerpFromLastPos = true;
  bool dbgRing = false;

  static void Reflect(eng::TypeBuilder<ChaseCameraMode>& t);

  void Init() override;
  void OnActivate() override;
  void Reset() override;
  void PostUpdate() override;

  eng::Vector3 TargetPos() const { return targetPos; }
  eng::Vector3 TargetVelocity() const { return targetVelocity; }
  float RollbackDistance() const { return rollbackDistance; }
  bool AutoCameraVelocityTurn() const { return turn.autoCameraVelocityTurn; }
  float AutoRotSpeed() const { return turn.autoRotSpeed; }

 protected:
  // The mode's own parameter set, found on its object.
  virtual Character::Config::Config* FindConfig() = 0;
  // The pitch the view settles at after activation and during automatic turns (radians).
  virtual float TravelPitch() const = 0;
  // Runs after the view has been placed in a late frame.
  virtual void AfterPlacing() {}

  eng::Vector3 TargetPosition() const;
  eng::Vector3 GetOffsetPos() const;
  void RotateCamera();
  void UpdateDistance();
  void UpdateFOV();
  void UpdateDir();
  void UpdateAutoReset();
  void UpdateCollision();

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
