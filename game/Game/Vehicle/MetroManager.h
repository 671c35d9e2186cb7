#pragma once
// The metro: trains the player may board through the metro button. So far the manager only remembers the
// train the player's sensor last offered.
#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"

namespace Game::Vehicle {

class Metro : public eng::Behaviour {
  ENG_TYPE(Metro, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<Metro>&) {}
};

class MetroManager : public eng::Behaviour {
  ENG_TYPE(MetroManager, eng::Behaviour)

 public:
  eng::Ref<Metro> CurrentMetro;

  static constexpr const char* kNotInitialized = "Metro Manager not find";

  static void Reflect(eng::TypeBuilder<MetroManager>& t);

  // The registered manager; logs "Metro Manager not find" and gives nullptr when none has registered.
  static MetroManager* Instance();

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<MetroManager, SingletonRegistration::FirstWins, SingletonMissing::LogError>;
};

}  // namespace Game::Vehicle
