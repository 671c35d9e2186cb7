#pragma once
// Circles slowly around the dead or knocked-out character at a fixed downward pitch.
#include "Game/Character/Modes/CameraMode.h"

namespace Game::Character::Modes {

class DeadCameraMode : public CameraMode {
  ENG_TYPE(DeadCameraMode, CameraMode)

 public:
  enum Modes::Type Type() const override { return Modes::Type::Dead; }
  void Init() override;
  void OnActivate() override;
  void PostUpdate() override;

 private:
  void RotateCamera();
  void UpdateFOV();
  eng::Vector3 GetOffsetPos() const;
  void UpdateCollision();
  void UpdateDir();

  float rotX = 0;
  float rotY = 0;
  float angle = 0;
};

}  // namespace Game::Character::Modes
