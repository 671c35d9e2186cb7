#pragma once
// State behaviours on the smart fighter's animator: the shooting states fire the recorded shot, the melee
// states start one hit per entry. Both find the fighter's weapon controller through the character's root and
// look again once the character runs another fighter (a pooled fighter may come back to another character).
#include "eng/anim/StateMachineBehaviour.h"
#include "eng/core/Object.h"

namespace Game::Enemy {

class SmartHumanoidWeaponController;

// The weapon controller of the smart fighter running on the animator's character, or null.
SmartHumanoidWeaponController* FindNpcWeaponController(eng::Animator& animator);

class NPCShootingAssistant : public eng::StateMachineBehaviour {
  ENG_TYPE(NPCShootingAssistant, eng::StateMachineBehaviour)

 public:
  static constexpr float RearmAt = 0.9f;

  static void Reflect(eng::TypeBuilder<NPCShootingAssistant>&) {}

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;

 private:
  eng::Ref<SmartHumanoidWeaponController> weaponController;
  bool shooted = false;
};

class NPCMeleeHitAssistant : public eng::StateMachineBehaviour {
  ENG_TYPE(NPCMeleeHitAssistant, eng::StateMachineBehaviour)

 public:
  static void Reflect(eng::TypeBuilder<NPCMeleeHitAssistant>&) {}

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;

 private:
  eng::Ref<SmartHumanoidWeaponController> weaponController;
  int meleeAttackState = 0;
  bool hitted = false;
};

}  // namespace Game::Enemy
