#pragma once
// Places nothing: turns the camera toward the target once and leaves it where other code puts it.
#include "Game/Character/Modes/CameraMode.h"

namespace Game::Character::Modes {

class EmptyCameraMode : public CameraMode {
  ENG_TYPE(EmptyCameraMode, CameraMode)

 public:
  enum Modes::Type Type() const override { return Modes::Type::None; }
  void Init() override;
};

}  // namespace Game::Character::Modes
