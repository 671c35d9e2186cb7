#pragma once
// Ties a shooting state of the character's animator to its weapon: entering the state sets the animator's
// "ShootSpeed" from the weapon's attack delay, and each pass through the state asks the weapon controller
// for one attack.
#include "eng/anim/StateMachineBehaviour.h"
#include "eng/core/Object.h"

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character {

class ShootingAssistant : public eng::StateMachineBehaviour {
  ENG_TYPE(ShootingAssistant, eng::StateMachineBehaviour)

 public:
  static void Reflect(eng::TypeBuilder<ShootingAssistant>&) {}

  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;

 private:
  void WeaponControllerInitialize(eng::Animator& animator);

  eng::Ref<Weapons::WeaponController> weaponController;
  bool shooted = false;
};

}  // namespace Game::Character
