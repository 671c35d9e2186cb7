#pragma once
// How the rest of the game reaches the player. So far: the current player and its ragdoll object.
#include "eng/core/Engine.h"
#include "Core/SceneSingleton.h"

namespace Game::Character::CharacterController {

class Player;

class PlayerManager : public eng::Behaviour {
  ENG_TYPE(PlayerManager, eng::Behaviour)

 public:
  eng::Ref<CharacterController::Player> Player;

  static void Reflect(eng::TypeBuilder<PlayerManager>& t);

  // The registered manager; before one registers, the first one in the scene (nullptr when none).
  static PlayerManager* Instance();

  // The ragdoll object of the current player (kept inactive until used); made from the player's ragdoll
  // template when there is none yet. nullptr when neither exists.
  eng::GameObject* PlayerRagdoll();

  void Awake() override;
  void OnDestroy() override;

 private:
  eng::Ref<eng::GameObject> playerRagdollInstance;
  using Singleton = SceneSingleton<PlayerManager, SingletonRegistration::LastWins, SingletonMissing::Search>;
};

}  // namespace Game::Character::CharacterController
