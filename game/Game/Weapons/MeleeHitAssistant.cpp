/*
 * Hands the attack chosen in the animator over to the weapon controller. Entering the state
 * latches the "Melee" integer and clears a flag; the first update afterwards makes the call and
 * sets the flag.
 */
#include "Game/Weapons/MeleeHitAssistant.h"

#include "Game/Managers/GameManager.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/anim/Animator.h"
#include "eng/core/Log.h"

namespace Game::Weapons {

void MeleeHitAssistant::WeaponControllerInitialize(eng::Animator& animator) {
  weaponController = animator.gameObject()->GetComponent<WeaponController>();
  if (!weaponController && Managers::GameManager::ShowDebugs) eng::Log::Error("Can't find WeaponController");
}

void MeleeHitAssistant::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  previousInteger = 0;
  meleeAttackState = animator.GetInteger("Melee");
  if (!weaponController) WeaponControllerInitialize(animator);
}

void MeleeHitAssistant::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  // The flag is 0 only until the first update after an entry, so a state lasting many frames still
  // starts one attack.
  if (previousInteger != 0) return;
  previousInteger = 1;
  if (!weaponController) WeaponControllerInitialize(animator);
  if (WeaponController* weapons = weaponController.get())
    weapons->MeleeWeaponAttack(static_cast<WeaponController::MeleeAttackState>(meleeAttackState));
}

}  // namespace Game::Weapons
