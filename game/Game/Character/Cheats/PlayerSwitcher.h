#pragma once
// Debug tool: in debug builds F8 switches the player to the robot player template and back to the default
// player, to try the transformation on the desktop and in scripted runs.
#include "eng/core/Engine.h"
#include "eng/input/KeyCode.h"

namespace Game::Character::Cheats {

class PlayerSwitcher : public eng::Behaviour {
  ENG_TYPE(PlayerSwitcher, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> PlayerTemplate;
  eng::KeyCode Key = eng::KeyCode::F8;

  static void Reflect(eng::TypeBuilder<PlayerSwitcher>& t);

  // The template's player when the default one plays, else the default one again.
  void Switch();

  void Update() override;
};

}  // namespace Game::Character::Cheats
