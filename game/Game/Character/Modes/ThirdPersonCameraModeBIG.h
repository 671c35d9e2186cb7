#pragma once
// The camera of the player on foot: orbits a smoothed target point behind and above the character, turned
// by the look input, swinging along with sideways running, returning behind the character when left
// alone, pulled toward the auto-aim target on an aim press, and shortened when scenery blocks the view.
#include "Game/Character/Input/InputFilter.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/Modes/OrbitSteps.h"

namespace Game::Character::Modes {

class ThirdPersonCameraModeBIG : public CameraMode {
  ENG_TYPE(ThirdPersonCameraModeBIG, CameraMode)

 public:
  float AutoResetTimeout = 1;
  float AutoResetSpeed = 1;
  bool AutoReset = true;
  bool LerpFromLastPos = true;
  bool dbgRing = false;
  float AutoAimSensitivity = 1;
  float AutoAimDuration = 0.2f;

  static void Reflect(eng::TypeBuilder<ThirdPersonCameraModeBIG>& t);

  enum Modes::Type Type() const override { return Modes::Type::ThirdPersonBig; }
  void Init() override;
  void OnActivate() override;
  void Reset() override;
  void GameUpdate() override;
  void FixedStepUpdate() override;
  void PostUpdate() override;

  eng::Vector3 TargetPos() const { return targetPos; }
  float RotX() const { return rotX; }
  float RotY() const { return rotY; }
  float TargetVelocity() const { return targetVelocity; }
  const Input::PositionFilter& TargetFilter() const { return targetFilter; }

 private:
  eng::Vector3 TargetPosition() const;
  eng::Vector3 GetOffsetPos() const;
  void RotateCamera(const eng::Vector2& mousePosition);
  void UpdateFollow();
  void UpdateDistance();
  void UpdateFOV();
  void UpdateDir();
  void UpdateAutoReset(eng::Vector3& dir);
  void UpdateYRotation();
  void UpdateAutoAim();
  void UpdateCollision();

  bool rotationInput = false;
  float rotationInputTimeout = 0;
  bool hasRotated = false;
  float rotX = 0;
  float rotY = 0;
  float targetVelocity = 0;
  Orbit::CollisionState coll;
  float collisionZoomVelocity = 0;
  eng::Vector3 targetPos;
  eng::Vector3 lastTargetPos;
  eng::Vector3 springVelocity;
  eng::Ref<eng::GameObject> debugRing;
  float activateTimeout = 0;
  float resetTimeout = 0;
  Input::PositionFilter targetFilter{10, 1.0f};
  float currentAutoAimDuration = 0;
  bool currentAutoAimPerformed = false;
};

}  // namespace Game::Character::Modes
