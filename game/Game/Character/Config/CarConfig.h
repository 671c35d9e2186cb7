#pragma once
// The built-in parameter sets of the vehicle camera mode.
#include "Game/Character/Config/Config.h"

namespace Game::Character::Config {

class CarConfig : public Config {
  ENG_TYPE(CarConfig, Config)

 public:
  void LoadDefault() override;
  void Awake() override;
};

}  // namespace Game::Character::Config
