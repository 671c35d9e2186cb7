#pragma once
// Ties a melee state of the character's animator to its weapon: once per pass through the state it tells
// the weapon controller which attack (the animator's "Melee" integer) has started.
#include "eng/anim/StateMachineBehaviour.h"
#include "eng/core/Object.h"

namespace Game::Weapons {

class WeaponController;

class MeleeHitAssistant : public eng::StateMachineBehaviour {
  ENG_TYPE(MeleeHitAssistant, eng::StateMachineBehaviour)

 public:
  static void Reflect(eng::TypeBuilder<MeleeHitAssistant>&) {}

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;

 private:
  void WeaponControllerInitialize(eng::Animator& animator);

  eng::Ref<WeaponController> weaponController;
  int previousInteger = 0;
  int meleeAttackState = 0;
};

}  // namespace Game::Weapons
