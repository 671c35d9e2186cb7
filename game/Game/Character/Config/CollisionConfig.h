#pragma once
// The built-in parameter sets of camera collision.
#include "Game/Character/Config/Config.h"

namespace Game::Character::Config {

class CollisionConfig : public Config {
  ENG_TYPE(CollisionConfig, Config)

 public:
  void LoadDefault() override;
  void Awake() override;
};

}  // namespace Game::Character::Config
