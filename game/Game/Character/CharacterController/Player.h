#pragma once
// The player character over the humanoid layer. So far only its drowning test while seated.
#include "Game/Character/CharacterController/Human.h"

namespace Game::Character::CharacterController {

class Player : public Human {
  ENG_TYPE(Player, Human)

 public:
  static void Reflect(eng::TypeBuilder<Player>&) {}

  // A player in water drowns: Water damage of DamagePerDrow per second of step time.
  void CheckDrowning();
};

}  // namespace Game::Character::CharacterController
