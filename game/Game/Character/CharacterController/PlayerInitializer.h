#pragma once
// Sets a player object's controllers up in their fixed order: animation, weapons, the player itself with
// its health, then the surface sensor. Run by the player manager for the default player and for every
// player switched in.
#include "eng/core/Engine.h"

namespace Game::Character {
class SurfaceSensor;
}
namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character::CharacterController {

class AnimationController;
class Player;

class PlayerInitializer : public eng::Behaviour {
  ENG_TYPE(PlayerInitializer, eng::Behaviour)

 public:
  // Missing ones are looked up on this object (the sensor among its children).
  eng::Ref<AnimationController> PlayerAm;
  eng::Ref<Weapons::WeaponController> PlayerWc;
  eng::Ref<CharacterController::Player> PlayerStatus;
  eng::Ref<Character::SurfaceSensor> WaterSensor;

  static void Reflect(eng::TypeBuilder<PlayerInitializer>& t);

  void Initialaize();
};

}  // namespace Game::Character::CharacterController
