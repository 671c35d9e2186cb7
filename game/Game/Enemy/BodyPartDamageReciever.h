#pragma once
// A body-part collider that passes every hit to its owner, scaled by its factor except for melee blows.
#include "Game/Character/CharacterController/HitEntity.h"

namespace Game::Enemy {

class BodyPartDamageReciever : public Character::CharacterController::HitEntity {
  ENG_TYPE(BodyPartDamageReciever, Character::CharacterController::HitEntity)

 public:
  using DamageType = Character::CharacterController::DamageType;

  eng::Ref<HitEntity> RerouteEntity;
  float DamageCounter = 1;

  static void Reflect(eng::TypeBuilder<BodyPartDamageReciever>& t);

  void OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
             const eng::Vector3& hitVector, float defenceReduction) override;
};

}  // namespace Game::Enemy
