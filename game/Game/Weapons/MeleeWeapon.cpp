/*
 * Runs swings as timed windows on damage triggers: an attack starts two routines for a matching
 * animation, one that switches its trigger on and one that switches it off. Set-up records the
 * unscaled attack delay and animation lengths, and later speed changes are computed from those
 * records. Damage is copied into the triggers, so a new value has to be pushed to them through
 * SetDamage.
 */
#include "Game/Weapons/MeleeWeapon.h"

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Weapons/MeleeDamageTrigger.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"

namespace Game::Weapons {

using Character::CharacterController::HitEntity;
using Character::Stats::StatsList;

void MeleeWeapon::MeleeAnim::DescribeFields(eng::RecordFields<MeleeAnim>& d) {
  d.Member("AnimationState", &MeleeAnim::AnimationState)
      .Member("DamageTrigger", &MeleeAnim::DamageTrigger)
      .Member("AnimationLength", &MeleeAnim::AnimationLength);
}

void MeleeWeapon::Reflect(eng::TypeBuilder<MeleeWeapon>& t) {
  t.Field("MeleeType", &MeleeWeapon::MeleeType).Field("MeleeAnimations", &MeleeWeapon::MeleeAnimations);
}

void MeleeWeapon::SetUp() {
  Weapon::SetUp();
  Archetype = WeaponArchetype::Melee;
  player = dynamic_cast<Character::CharacterController::Player*>(WeaponOwner());
  InitUpgrades();
}

void MeleeWeapon::InitUpgrades() {
  // The unscaled lengths and delay are kept because UpdateDelay divides the original each time.
  // Dividing the current value would compound: 1 s at speed 2 and then at speed 4 would end at
  // 0.125 s instead of 0.25 s. So this must run while both are still unscaled.
  animationsLength.assign(MeleeAnimations.size(), 0);
  hasAnimationsLength = true;
  baseDelay = AttackDelay;
  for (size_t i = 0; i < MeleeAnimations.size(); ++i) {
    if (MeleeDamageTrigger* trigger = MeleeAnimations[i].DamageTrigger.get()) {
      trigger->Init(this);
      trigger->Damage = Damage;
      trigger->SetAttackStatus(false);
    }
    animationsLength[i] = MeleeAnimations[i].AnimationLength;
  }
  if (Character::CharacterController::Player* p = player.get();
      p && p->stats.HasStat(StatsList::MeleeWeaponAttackSpeed)) {
    const float s = p->stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    if (AcceptSpeed(s)) {
      meleeWeaponPlayerAttackSpeed = s;
      UpdateDelay(s);
    }
  }
}

bool MeleeWeapon::AcceptSpeed(float attackSpeed) {
  // NaN fails this comparison too and is refused like zero.
  if (attackSpeed > 0) return true;
  if (!badSpeedWarned) eng::Log::Warning(gameObject()->name() + ": attack speed " + std::to_string(attackSpeed) + " ignored");
  badSpeedWarned = true;
  return false;
}

// Speed 2 turns a base delay of 1 s and an animation of 0.8 s into 0.5 s and 0.4 s. The second
// bound in the loop covers animations added after the lengths were recorded.
void MeleeWeapon::UpdateDelay(float attackSpeed) {
  if (!hasAnimationsLength || !AcceptSpeed(attackSpeed)) return;
  AttackDelay = baseDelay / attackSpeed;
  for (size_t i = 0; i < MeleeAnimations.size() && i < animationsLength.size(); ++i)
    MeleeAnimations[i].AnimationLength = animationsLength[i] / attackSpeed;
}

void MeleeWeapon::UpdateStats(Character::CharacterController::Player* p) {
  if (!p || !p->stats.HasStat(StatsList::MeleeWeaponAttackSpeed)) return;
  // A weapon put into the set before its first frame takes the stat with its set-up.
  SetUpOnce();
  const float s = p->stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
  // Compared with the speed applied last. If the set-up above has just taken this same stat, the
  // two are equal and nothing is applied twice.
  if (s <= meleeWeaponPlayerAttackSpeed) return;
  UpdateDelay(s);
  meleeWeaponPlayerAttackSpeed = s;
}

void MeleeWeapon::Init() {
  Weapon::Init();
  // The owner may differ from the one at set-up, so the cast is repeated. It gives null for an
  // owner that is not a player, which HitAlarm takes as no alarm.
  player = dynamic_cast<Character::CharacterController::Player*>(WeaponOwner());
  DamageTriggerActivator(true);
}

void MeleeWeapon::DeInit() {
  Weapon::DeInit();
  DamageTriggerActivator(false);
}

void MeleeWeapon::DamageTriggerActivator(bool activate) {
  for (MeleeAnim& anim : MeleeAnimations) {
    MeleeDamageTrigger* trigger = anim.DamageTrigger.get();
    if (!trigger) continue;
    // Disarmed in both directions, so a trigger left armed by an interrupted swing does not come
    // back armed with the weapon.
    trigger->SetAttackStatus(false);
    trigger->gameObject()->SetActive(activate);
    if (activate) trigger->Damage = Damage;
  }
}

void MeleeWeapon::SetDamage(float newDamage) {
  Damage = newDamage;
  for (MeleeAnim& anim : MeleeAnimations)
    if (MeleeDamageTrigger* trigger = anim.DamageTrigger.get()) trigger->Damage = Damage;
}

MeleeWeapon::MeleeAttackState MeleeWeapon::GetMeleeAttackState() {
  if (IsOnCooldown()) return MeleeAttackState::Idle;
  if (MeleeAnimations.empty()) return MeleeAttackState::None;
  animationRandom = eng::Random::Range(0, static_cast<int>(MeleeAnimations.size()));
  return MeleeAnimations[static_cast<size_t>(animationRandom)].AnimationState;
}

void MeleeWeapon::MeleeAttack(MeleeAttackState attack) {
  if (!isActiveAndEnabled()) return;
  for (MeleeAnim& anim : MeleeAnimations) {
    // There is no break: animations that share a state each arm their own trigger and raise their
    // own attack event.
    if (anim.AnimationState != attack) continue;
    lastAttackTime = eng::Time::time();
    if (anim.DamageTrigger) {
      // A length of 1 s arms the trigger 0.2 s after this call and disarms it at 1 s. Both times
      // are fixed here, so a speed change during the swing does not move its window.
      StartRoutine(TriggerController(anim.DamageTrigger, anim.AnimationLength / 5, true));
      StartRoutine(TriggerController(anim.DamageTrigger, anim.AnimationLength, false));
    }
    if (PerformAttackEvent) PerformAttackEvent(this);
  }
  HitAlarm();
}

// The reference is taken by value so that the coroutine keeps its own copy across the wait, and it
// is resolved only afterwards because the trigger may be gone by then.
eng::Routine MeleeWeapon::TriggerController(eng::Ref<MeleeDamageTrigger> trigger, float timer, bool status) {
  co_await eng::WaitForSeconds{timer};
  if (MeleeDamageTrigger* t = trigger.get()) t->SetAttackStatus(status);
}

void MeleeWeapon::HitAlarm() {
  if (Character::CharacterController::Player* p = player.get())
    Character::Extras::EntityManager::Instance().OverallAlarm(p, nullptr, transform()->position(), AlarmRange);
}

}  // namespace Game::Weapons
