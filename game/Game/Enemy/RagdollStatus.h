#pragma once
// The health entity of a lying ragdoll, on its wake-up object: it holds the character's health while the
// ragdoll stands in, checks once a second whether the hips lie still, and passes a death on.
#include <memory>

#include "Game/Character/CharacterController/HitEntity.h"
#include "eng/core/Routine.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Enemy {

class RagdollWakeUper;

class RagdollStatus : public Character::CharacterController::HitEntity {
  ENG_TYPE(RagdollStatus, Character::CharacterController::HitEntity)

 public:
  using Defence = Character::CharacterController::Defence;
  using Faction = Character::CharacterController::Faction;

  static constexpr float CanNotWakeUpSpeedPlayer = 0.3f;
  static constexpr float CanNotWakeUpSpeedNpc = 0.1f;
  static constexpr float BeginCheckWakeUpAbilityTime = 1.0f;
  static constexpr float CheckWakeUpAbilityPeriod = 1.0f;

  static void Reflect(eng::TypeBuilder<RagdollStatus>&) {}

  void Init(float maxHp, float currentHp, std::shared_ptr<Defence> newDefence, eng::GameObject* rootObject,
            Faction newFaction);
  // Starts the once-a-second stillness check of the hips.
  void CheckWakeUpAbility();
  void DeInit();
  RagdollWakeUper* WakeUper() const { return wakeUper.get(); }

  void Start() override {}

 protected:
  void OnDie() override;

 private:
  eng::Routine WakeUpCheck();

  eng::Ref<RagdollWakeUper> wakeUper;
  float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
  eng::Ref<eng::GameObject> mainRootObject;
  eng::Ref<eng::Rigidbody> hipsBody;
};

}  // namespace Game::Enemy
