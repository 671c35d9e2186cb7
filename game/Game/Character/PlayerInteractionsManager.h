#pragma once
// The scene's hub of the player's vehicle interactions. For now it only knows whether the player is seated.
#include "eng/core/Engine.h"
#include "Core/SceneSingleton.h"

namespace Game::Character {

class PlayerInteractionsManager : public eng::Behaviour {
  ENG_TYPE(PlayerInteractionsManager, eng::Behaviour)

 public:
  // Set by boarding, cleared by leaving.
  bool inVehicle = false;

  static void Reflect(eng::TypeBuilder<PlayerInteractionsManager>&) {}

  // The registered manager; nullptr when the scene has none.
  static PlayerInteractionsManager* Instance();

  // The player died in the seat. So far it only leaves the seat.
  void DieInCar() { inVehicle = false; }

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<PlayerInteractionsManager, SingletonRegistration::FirstWins, SingletonMissing::Null>;
};

}  // namespace Game::Character
