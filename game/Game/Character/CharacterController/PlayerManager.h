#pragma once
// How the rest of the game reaches the player. So far: the current player and its ragdoll object.
#include "Core/SceneSingleton.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"

namespace Game::Character::CharacterController {

class HitEntity;
class Player;

class PlayerManager : public eng::Behaviour {
  ENG_TYPE(PlayerManager, eng::Behaviour)

 public:
  eng::LayerMask PlayerSignlineMask;  // what blocks the player's line of sight
  float PlayerSignlineRadius = 50;
  eng::Ref<CharacterController::Player> Player;

  static void Reflect(eng::TypeBuilder<PlayerManager>& t);

  // The registered manager; before one registers, the first one in the scene (nullptr when none).
  static PlayerManager* Instance();

  // The ragdoll object of the current player (kept inactive until used); made from the player's ragdoll
  // template when there is none yet. nullptr when neither exists.
  eng::GameObject* PlayerRagdoll();
  // A ray from the player's shoot point towards the entity's, at most `radius` long, hits nothing on the mask.
  bool OnPlayerSignline(const HitEntity& entity, float radius) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  eng::Ref<eng::GameObject> playerRagdollInstance;
  using Singleton = SceneSingleton<PlayerManager, SingletonRegistration::LastWins, SingletonMissing::Search>;
};

}  // namespace Game::Character::CharacterController
