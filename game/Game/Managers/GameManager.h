#pragma once
// Scene-wide game flags: the developer log switch and the scene's robot mode.
#include "eng/core/Component.h"
#include "Core/SceneSingleton.h"

namespace Game::Managers {

class GameManager : public eng::Behaviour {
  ENG_TYPE(GameManager, eng::Behaviour)

 public:
  // Lets components write their developer log lines; nothing in the game turns it on.
  static inline bool ShowDebugs = false;

  // Scene data: transformer NPCs drop energy instead of guns and pickups.
  bool IsTransformersGame = false;

  static void Reflect(eng::TypeBuilder<GameManager>& t);

  // The registered manager; when none is registered yet, the first one found in the scene is registered.
  // nullptr when the scene has none.
  static GameManager* Instance();

  void Awake() override;

 private:
  using Singleton = SceneSingleton<GameManager, SingletonRegistration::FirstWins, SingletonMissing::Search>;
};

}  // namespace Game::Managers
