/*
 * Starts a preset with fresh smoothing filters and per-frame slot clearing.
 */
#include "Game/Character/Input/GameInput.h"

namespace Game::Character::Input {

void GameInput::Awake() {
  mouseFilter = InputFilter(10, 0.5f);
  padFilter = InputFilter(10, 0.6f);
  ResetInputArray = true;
}

}  // namespace Game::Character::Input
