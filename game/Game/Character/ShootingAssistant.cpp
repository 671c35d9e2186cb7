/*
 * Fires one attack per pass through an animator state, using a latch that entering the state
 * clears and an attack sets. The weapon controller is looked up on entry and kept, so updates rely
 * on an entry having come first.
 */
#include "Game/Character/ShootingAssistant.h"

#include "Game/Weapons/WeaponController.h"
#include "eng/anim/Animator.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/core/Fields.h"

namespace Game::Character {

void ShootingAssistant::WeaponControllerInitialize(eng::Animator& animator) {
  weaponController = animator.gameObject()->GetComponent<Weapons::WeaponController>();
  if (!weaponController) eng::Log::Error("Can't find WeaponController");
}

void ShootingAssistant::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (!weaponController) WeaponControllerInitialize(animator);
  if (Weapons::WeaponController* weapons = weaponController.get()) {
    Weapons::Weapon* weapon = weapons->CurrentWeapon();
    // No weapon, or a delay of 0 or less, counts as 1, which avoids dividing by zero; a delay of
    // 0.5 gives a speed of 2.
    float delay = weapon && weapon->AttackDelay > 0 ? weapon->AttackDelay : 1;
    animator.SetFloat("ShootSpeed", 1 / delay);
  }
  // An earlier visit may have ended with the latch set, which would swallow this visit's first
  // attack.
  shooted = false;
}

void ShootingAssistant::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& state, int) {
  if (eng::Time::timeScale() == 0) return;
  if (!shooted) {
    if (Weapons::WeaponController* weapons = weaponController.get()) weapons->AttackWithWeapon();
    shooted = true;
  }
  if (state.normalizedTime > 0.9f) shooted = false;
}

}  // namespace Game::Character
