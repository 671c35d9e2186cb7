#pragma once
// The scene's hub of the player's vehicle interactions and the usual way other code reaches the player.
// For now it knows the player and whether the player is in a vehicle and sits in it.
#include "eng/core/Engine.h"
#include "Core/SceneSingleton.h"

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Character {

class PlayerInteractionsManager : public eng::Behaviour {
  ENG_TYPE(PlayerInteractionsManager, eng::Behaviour)

 public:
  // Set by boarding, cleared by leaving.
  bool inVehicle = false;
  // Set once the player sits in the seat, cleared by leaving.
  bool sitInVehicle = false;

  static void Reflect(eng::TypeBuilder<PlayerInteractionsManager>&) {}

  // The registered manager; nullptr when the scene has none.
  static PlayerInteractionsManager* Instance();

  // The player manager's current player; nullptr without one.
  CharacterController::Player* Player() const;
  // Where the player is: for now the player's own position (zero without a player).
  eng::Vector3 GetPlayerPosition() const;

  // Out of the vehicle at once. Until vehicles can be driven this only clears the seated flags.
  void InstantExitVehicle(bool asTransformer);

  // The player died in the seat. So far it only leaves the seat.
  void DieInCar() { InstantExitVehicle(false); }

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<PlayerInteractionsManager, SingletonRegistration::FirstWins, SingletonMissing::Null>;
};

}  // namespace Game::Character
