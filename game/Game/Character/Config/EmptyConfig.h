#pragma once
// The built-in parameter sets of the empty camera mode.
#include "Game/Character/Config/Config.h"

namespace Game::Character::Config {

class EmptyConfig : public Config {
  ENG_TYPE(EmptyConfig, Config)

 public:
  void LoadDefault() override;
  void Awake() override;
};

}  // namespace Game::Character::Config
