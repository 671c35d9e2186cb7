#pragma once
// The built-in parameter sets of the on-foot camera mode.
#include "Game/Character/Config/Config.h"

namespace Game::Character::Config {

class ThirdPersonConfigBIG : public Config {
  ENG_TYPE(ThirdPersonConfigBIG, Config)

 public:
  void LoadDefault() override;
  void Awake() override;
};

}  // namespace Game::Character::Config
