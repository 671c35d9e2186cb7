#pragma once
// The set-up component of a player template: what the player manager needs to make the template the
// current player, and which abilities and control panels the model comes with.
#include <string>
#include <vector>

#include "Game/Character/Modes/Type.h"
#include "Game/UI/Controls.h"
#include "eng/core/Engine.h"

namespace Game::Character::CharacterController {
class AnimationController;
class Player;
class PlayerInitializer;
}  // namespace Game::Character::CharacterController
namespace Game::Weapons {
class WeaponController;
}

namespace Game::Tools {

class PlayerSetuperHelper : public eng::Behaviour {
  ENG_TYPE(PlayerSetuperHelper, eng::Behaviour)

 public:
  eng::Ref<Character::CharacterController::Player> PlayerScript;
  eng::Ref<Weapons::WeaponController> WeaponController;
  eng::Ref<Character::CharacterController::AnimationController> AnimationController;
  eng::Ref<Character::CharacterController::PlayerInitializer> Initializer;
  Character::Modes::Type CameraModeType = Character::Modes::Type::ThirdPerson;
  std::string CollisionConfigName = "Default";
  bool Rope = false;
  bool SuperFly = false;
  bool SuperKick = false;
  std::vector<UI::ControlsType> TransformationControlsPanels;

  static void Reflect(eng::TypeBuilder<PlayerSetuperHelper>& t);
};

}  // namespace Game::Tools
