/*
 * Lets animator states drive the fighter's weapons. Entering a state refreshes the cached weapon
 * controller and clears a once-only flag; the updates that follow fire or strike through that
 * controller and set the flag. The shooting state clears it again late in the animation, while the
 * melee state waits for its next entry.
 */
#include "Game/Enemy/NPCShootingAssistant.h"

#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/Enemy/SmartHumanoidWeaponController.h"
#include "Game/Weapons/Weapon.h"
#include "eng/anim/Animator.h"
#include "eng/core/Time.h"

namespace Game::Enemy {

SmartHumanoidWeaponController* FindNpcWeaponController(eng::Animator& animator) {
  auto* npc = animator.gameObject()->GetComponent<BaseNPC>();
  // The cast fails for a character run by some other controller, which gives null just as a
  // missing BaseNPC does.
  auto* smart = npc ? dynamic_cast<SmartHumanoidController*>(npc->CurrentController()) : nullptr;
  return smart ? smart->WeaponController.get() : nullptr;
}

namespace {
// The cached controller while the character still runs it; otherwise the current one.
void Refresh(eng::Ref<SmartHumanoidWeaponController>& cached, eng::Animator& animator) {
  SmartHumanoidWeaponController* current = FindNpcWeaponController(animator);
  if (cached.get() != current) cached = current;
}
}  // namespace

void NPCShootingAssistant::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  Refresh(weaponController, animator);
  // A shorter delay plays the clip faster: an AttackDelay of 0.25 sets ShootSpeed to 4. For zero
  // or less there is no usable quotient, so the old speed stays.
  if (SmartHumanoidWeaponController* weapons = weaponController.get())
    if (Weapons::Weapon* weapon = weapons->CurrentWeapon(); weapon && weapon->AttackDelay > 0)
      animator.SetFloat("ShootSpeed", 1.0f / weapon->AttackDelay);
  shooted = false;
}

void NPCShootingAssistant::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& state, int) {
  if (eng::Time::timeScale() == 0) return;
  if (!shooted) {
    if (SmartHumanoidWeaponController* weapons = weaponController.get()) weapons->AttackWithWeapon();
    shooted = true;
  }
  // Tested after the shot, so an update past RearmAt leaves the next one free to fire.
  if (state.normalizedTime > RearmAt) shooted = false;
}

void NPCMeleeHitAssistant::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  Refresh(weaponController, animator);
  meleeAttackState = animator.GetInteger("Melee");
  hitted = false;
}

void NPCMeleeHitAssistant::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo&, int) {
  if (hitted) return;
  SmartHumanoidWeaponController* weapons = weaponController.get();
  // The flag stays clear here, so the hit is still due on the next update.
  if (!weapons) return;
  weapons->MeleeWeaponAttack(meleeAttackState);
  hitted = true;
}

}  // namespace Game::Enemy
