#pragma once
// The achievement of dying in every way; its death causes travel with every player death.
#include "eng/graphjson/Binding.h"

namespace Game::GameAchievements {

class SuicideAchievment {
 public:
  enum class DethType : int { None = 0, Drowing = 1, Falling = 2, Explosion = 3, CarAccident = 4, Shooting = 5 };

  // Death causes are stored by name (the causes still missing, as an array).
  friend void DescribeGraph(eng::graphjson::EnumDescriber<DethType>& d) {
    d.Name("SuicideAchievment+DethType")
        .Value("None", DethType::None)
        .Value("Drowing", DethType::Drowing)
        .Value("Falling", DethType::Falling)
        .Value("Explosion", DethType::Explosion)
        .Value("CarAccident", DethType::CarAccident)
        .Value("Shooting", DethType::Shooting);
  }
};

}  // namespace Game::GameAchievements
