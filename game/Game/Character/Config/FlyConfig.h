#pragma once
// The built-in parameter sets of the flying camera mode.
#include "Game/Character/Config/Config.h"

namespace Game::Character::Config {

class FlyConfig : public Config {
  ENG_TYPE(FlyConfig, Config)

 public:
  void LoadDefault() override;
  void Awake() override;
};

}  // namespace Game::Character::Config
