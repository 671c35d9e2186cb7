#pragma once
// A ragdoll part's health entity: its hits go to the ragdoll's own health entity, scaled, and nudge the part.
#include "Game/Character/CharacterController/HitEntity.h"

namespace Game::Enemy {

class RagdollStatus;

class RagdollDamageReciever : public Character::CharacterController::HitEntity {
  ENG_TYPE(RagdollDamageReciever, Character::CharacterController::HitEntity)

 public:
  using DamageType = Character::CharacterController::DamageType;
  static constexpr float MaxPushForce = 15;

  eng::Ref<HitEntity> rootParent;  // the ragdoll's health entity
  eng::Ref<RagdollStatus> RdStatus;  // the ragdoll's status, when it has one: melee blows go to it
  float DamageMultiplier = 1;

  static void Reflect(eng::TypeBuilder<RagdollDamageReciever>& t);

  // Whom a blow on this part hurts: the ragdoll's status, else its health entity.
  HitEntity* RagdollEntity() const;

  void OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
             const eng::Vector3& hitVector, float defenceReduction) override;
};

}  // namespace Game::Enemy
