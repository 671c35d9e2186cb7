#pragma once
// Experience levels. For now it only gathers the experience it is given; levels, thresholds and the counters
// it feeds come with progression; the level-up callback list is here for those who listen to it.
#include "Core/Multicast.h"
#include "eng/core/Component.h"
#include "Core/SceneSingleton.h"

namespace Game::Character::Stats {

class LevelManager : public eng::Behaviour {
  ENG_TYPE(LevelManager, eng::Behaviour)
  using Singleton = SceneSingleton<LevelManager, SingletonRegistration::LastWins, SingletonMissing::Throw>;

 public:
  static LevelManager& Instance();  // throws "LevelManager is not initialized"
  static LevelManager* InstanceOrNull();
  int ExpForFirstLevel = 1000;
  float PercenOfExpForNextLevel = 0.1f;
  int ExpForNextLevel = 0;

  void AddExperience(int exp, bool useVIPmult);
  long long gatheredExperience = 0;
  // Raised once per level gained.
  Multicast<> OnLevelUpAction;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Game::Character::Stats
