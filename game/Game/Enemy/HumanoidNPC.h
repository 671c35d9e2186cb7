#pragma once
// The root of a humanoid NPC: the base root plus the smash of the model's smash animation.
#include "Game/Enemy/BaseNPC.h"

namespace Game::Enemy {

class HumanoidNPC : public BaseNPC {
  ENG_TYPE(HumanoidNPC, BaseNPC)

 public:
  static void Reflect(eng::TypeBuilder<HumanoidNPC>& t);

  // From the smash animation's event: only the smart fighter smashes; any other running controller is a
  // fault that is logged, and with none nothing happens.
  void Smash();
};

}  // namespace Game::Enemy
