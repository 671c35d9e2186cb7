#pragma once
// The built-in parameter sets of the death camera mode.
#include "Game/Character/Config/Config.h"

namespace Game::Character::Config {

class DeadConfig : public Config {
  ENG_TYPE(DeadConfig, Config)

 public:
  void LoadDefault() override;
  void Awake() override;
};

}  // namespace Game::Character::Config
