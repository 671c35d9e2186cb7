#pragma once
// A ragdoll part's health entity: its hits go to the ragdoll's own health entity, scaled, and nudge the part.
#include "Game/Character/CharacterController/HitEntity.h"

namespace Game::Enemy {

class RagdollDamageReciever : public Character::CharacterController::HitEntity {
  ENG_TYPE(RagdollDamageReciever, Character::CharacterController::HitEntity)

 public:
  using DamageType = Character::CharacterController::DamageType;
  static constexpr float MaxPushForce = 15;

  eng::Ref<HitEntity> rootParent;  // the ragdoll's health entity
  float DamageMultiplier = 1;

  static void Reflect(eng::TypeBuilder<RagdollDamageReciever>& t);

  void OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
             const eng::Vector3& hitVector, float defenceReduction) override;
};

}  // namespace Game::Enemy
