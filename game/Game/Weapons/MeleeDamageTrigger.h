#pragma once
// A trigger volume on a melee weapon's model. While armed, each entity entering it (a body part counts as
// its owner, a ragdoll bone as the ragdoll) is hit once, unless it is the wielder or the wielder's friend.
#include <vector>

#include "eng/core/Engine.h"

namespace eng {
class Collider;
}
namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Weapons {

class MeleeWeapon;

class MeleeDamageTrigger : public eng::Behaviour {
  ENG_TYPE(MeleeDamageTrigger, eng::Behaviour)

 public:
  using HitEntity = Character::CharacterController::HitEntity;

  bool DebugLog = false;
  eng::Ref<eng::Collider> DamageTrigger;
  float Damage = 0;

  static void Reflect(eng::TypeBuilder<MeleeDamageTrigger>& t);

  void Init(MeleeWeapon* weapon);
  // Arming clears the list of those already hit.
  void SetAttackStatus(bool status);
  void OnTriggerEnter(eng::Collider* other) override;

  HitEntity* Owner() const { return owner.get(); }
  bool Armed() const;

 private:
  eng::Collider* TriggerCollider();

  eng::Ref<HitEntity> owner;
  eng::Ref<MeleeWeapon> parentWeapon;
  std::vector<HitEntity*> hitedObjectsList;
};

}  // namespace Game::Weapons
