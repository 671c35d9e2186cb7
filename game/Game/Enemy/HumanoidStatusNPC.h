#pragma once
// The health entity of a humanoid non-player character. So far it only knows its root and can be replaced
// by its ragdoll; the health statuses' own behaviour (drops, alarms, the ragdoll's wake-up and death) comes
// with the NPC subsystem.
#include "Game/Character/CharacterController/HitEntity.h"

namespace Game::Enemy {

class BaseNPC;

class HumanoidStatusNPC : public Character::CharacterController::HitEntity {
  ENG_TYPE(HumanoidStatusNPC, Character::CharacterController::HitEntity)

 public:
  eng::Ref<Enemy::BaseNPC> BaseNPC;
  bool Ragdollable = true;
  eng::Ref<eng::GameObject> Ragdoll;  // the ragdoll template

  static void Reflect(eng::TypeBuilder<HumanoidStatusNPC>& t);

  // The character gives way to a copy of its ragdoll at its place, which is given back; none without a
  // template. canWakeUp waits for the ragdoll's wake-up.
  virtual eng::GameObject* ReplaceOnRagdoll(bool canWakeUp);
  // "metarig/hips" of the current ragdoll, or none.
  eng::Transform* GetRagdollHips() const;
  eng::GameObject* CurrentRagdoll() const { return currentRagdoll.get(); }

 private:
  eng::Ref<eng::GameObject> currentRagdoll;
};

}  // namespace Game::Enemy
