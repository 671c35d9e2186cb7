#pragma once
// The game's input preset: look and move axes and the action buttons, read through Controls.
#include "Game/Character/Input/GameInput.h"

namespace Game::Character::Input {

class ThirdPersonInput : public GameInput {
  ENG_TYPE(ThirdPersonInput, GameInput)

 public:
  enum InputPreset PresetType() const override { return InputPreset::ThirdPerson; }
  void UpdateInput(Inputs& inputs) override;
};

}  // namespace Game::Character::Input
