#pragma once
// Developer shortcuts on an entity, called by name: SetDamage hits it once, ChangeOnRagdoll turns a
// humanoid into its ragdoll, HelpfulAds lets the rewarded help be offered again at once.
#include "eng/core/Component.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Tools {

class TestsHelper : public eng::Behaviour {
  ENG_TYPE(TestsHelper, eng::Behaviour)

 public:
  eng::Ref<Character::CharacterController::HitEntity> CurrentHitEntity;  // the player when unset
  float dmg = 100;
  bool CanWakeUp = true;

  static void Reflect(eng::TypeBuilder<TestsHelper>& t);

  void SetDamage();
  void ChangeOnRagdoll();
  void HelpfulAds();

  void Awake() override;
};

}  // namespace Game::Tools
