#pragma once
// A health entity on one ragdoll bone; a hit on it belongs to the ragdoll's health entity. The bone
// factors, pushes and impact damage come with the ragdoll's damage handling.
#include "Game/Character/CharacterController/HitEntity.h"

namespace Game::Enemy {

class RagdollStatus;

class RagdollDamageReciever : public Character::CharacterController::HitEntity {
  ENG_TYPE(RagdollDamageReciever, Character::CharacterController::HitEntity)

 public:
  eng::Ref<RagdollStatus> RdStatus;

  static void Reflect(eng::TypeBuilder<RagdollDamageReciever>& t);
};

}  // namespace Game::Enemy
