#pragma once
// The achievement of dying in every way; its death causes travel with every player death.

namespace Game::GameAchievements {

class SuicideAchievment {
 public:
  enum class DethType : int { None = 0, Drowing = 1, Falling = 2, Explosion = 3, CarAccident = 4, Shooting = 5 };
};

}  // namespace Game::GameAchievements
