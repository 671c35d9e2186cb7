#pragma once
// The player's death and resurrection. So far: the ragdoll templates per damage type, the two events, and
// the reset input bringing a dead player back at once (the death sequence comes later).
#include <vector>

#include "Core/Multicast.h"
#include "Core/SceneSingleton.h"
#include "Game/Character/CharacterController/DamageType.h"
#include "eng/core/Engine.h"

namespace Game::Character::CharacterController {

class PlayerDieManager : public eng::Behaviour {
  ENG_TYPE(PlayerDieManager, eng::Behaviour)

 public:
  struct RagdolChanger {
    DamageType LastHitDamageType = DamageType::Instant;
    eng::Ref<eng::GameObject> ChangedRagdoll;
    // Scene data: {"LastHitDamageType":3,"ChangedRagdoll":{"asset":"Prefabs/Characters/Ragdoll"}}
    static void DescribeFields(eng::RecordFields<RagdolChanger>& d);
  };
  using PlayerDied = Multicast<float>;
  using PlayerResurrect = Multicast<float>;

  std::vector<RagdolChanger> RagdolChangers;
  PlayerDied PlayerDiedEvent;            // with the game time of the death
  PlayerResurrect PlayerResurrectEvent;  // with the game time of the resurrection
  bool dieInCar = false;                 // the player died seated in a vehicle

  static void Reflect(eng::TypeBuilder<PlayerDieManager>& t);

  // The registered manager; before one registers, the first one in the scene (nullptr when none).
  static PlayerDieManager* Instance();
  // The template of the first changer for that damage type, or nullptr.
  eng::GameObject* GetSpecificRagdoll(DamageType lastDamageType) const;
  // The player's death, once per death: the died event and both vehicle buttons hidden. The death
  // sequence and the resurrection come later.
  void OnPlayerDie();

  void Awake() override;
  void OnDestroy() override;
  // A dead player lies inactive as a ragdoll and reads no input itself: its reset input is read here.
  void FixedUpdate() override;

 private:
  bool deathHandled = false;
  using Singleton = SceneSingleton<PlayerDieManager, SingletonRegistration::LastWins, SingletonMissing::Search>;
};

}  // namespace Game::Character::CharacterController
