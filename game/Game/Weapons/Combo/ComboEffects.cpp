/*
 * Turns combo stacks into changes to the weapon or the player and takes them back when the buff
 * stops. Damage, defence and speed recompute from a remembered base and the stack count, which
 * BaseBuff raises before AddStackEffect; immunity keeps tallies instead. The experience and health
 * payments replace StartEffect itself, so they never reach the stack hooks and have nothing to
 * undo.
 */
#include "Game/Weapons/Combo/ComboEffects.h"

#include <algorithm>

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Character/Stats/LevelManager.h"
#include "Game/Managers/GameManager.h"
#include "Game/Weapons/Combo/SpecialWeaponComboController.h"
#include "Game/Weapons/MeleeWeapon.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"

namespace Game::Weapons {

using Character::CharacterController::Player;

namespace {
Player* CurrentPlayer() {
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  return interactions ? interactions->Player() : nullptr;
}
}  // namespace

// ---- damage ----

void DamageBurstCombo::Start() {
  // The base start hands duration and stacking to the visual; without this call the visual would
  // keep its own settings.
  BaseComboEffect::Start();
  if (auto* controller = gameObject()->GetComponent<SpecialWeaponComboController>()) weapon = controller->ComboWeapon();
  else weapon = gameObject()->GetComponent<Weapon>();
  if (weapon) defaultDamage = weapon->Damage;
}

void DamageBurstCombo::SetWeaponDamage(float damage) {
  // A melee weapon takes its damage through its setter, others through the field; the cast also
  // gives null for a missing weapon.
  if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon.get())) melee->SetDamage(damage);
  else if (weapon) weapon->Damage = damage;
}

void DamageBurstCombo::AddStackEffect() {
  if (!weapon) return;
  // Computed from the base each time, so stacks add up and do not compound: base 40 at 10 percent
  // with 3 stacks gives 40 + 10 × 40 × 3 ÷ 100 = 52.
  SetWeaponDamage(defaultDamage + DamagePercentPerStack * defaultDamage * static_cast<float>(currStacks) / 100);
  if (DebugLog) eng::Log::Debug(weapon->gameObject()->name() + " damage " + std::to_string(weapon->Damage));
}

void DamageBurstCombo::ClearStacksEffects() {
  if (weapon) SetWeaponDamage(defaultDamage);
}

void DamageBurstCombo::Reflect(eng::TypeBuilder<DamageBurstCombo>& t) {
  t.Field("DamagePercentPerStack", &DamageBurstCombo::DamagePercentPerStack);
}

// ---- defence ----

void DefenceBurstCombo::AddStackEffect() {
  if (!remembered) {
    player = CurrentPlayer();
    // remembered stays false here, so the next stack tries again.
    if (!player || !player->Defence_) return;
    defaultDefence = *player->Defence_;
    remembered = true;
  }
  if (!player) return;
  // A new record replaces the shared one, so other holders of the old pointer do not see it
  // change.
  player->Defence_ = std::make_shared<Character::CharacterController::Defence>(defaultDefence + DefencePerStack * static_cast<float>(currStacks));
}

void DefenceBurstCombo::ClearStacksEffects() {
  // A stop may come with no run behind it; without this test the base of an earlier run would
  // overwrite upgrades bought since.
  if (!remembered) return;
  remembered = false;
  if (Player* p = player.get()) p->Defence_ = std::make_shared<Character::CharacterController::Defence>(defaultDefence);
}

void DefenceBurstCombo::Reflect(eng::TypeBuilder<DefenceBurstCombo>& t) {
  t.Field("DefencePerStack", &DefenceBurstCombo::DefencePerStack);
}

// ---- speed ----

void SpeedBurstCombo::AddStackEffect() {
  if (!remembered) {
    Player* p = CurrentPlayer();
    controller = p ? p->GetAnimationController() : nullptr;
    if (!controller) return;
    // Read once per run, before the first raise; reading again on a later stack would take raised
    // speeds as the base.
    defaultSpeedMults = controller->SpeedMults();
    defaultAirSpeed = controller->AirSpeed();
    defaultClimbingSpeed = controller->ClimbingSpeed;
    remembered = true;
  }
  auto* c = controller.get();
  if (!c) return;
  auto raised = [this](float base) { return base + SpeedPercentPerStack * base * static_cast<float>(currStacks) / 100; };
  c->SetSpeedMults({raised(defaultSpeedMults.x), raised(defaultSpeedMults.y)});
  c->SetAirSpeed(raised(defaultAirSpeed));
  c->ClimbingSpeed = raised(defaultClimbingSpeed);
}

void SpeedBurstCombo::ClearStacksEffects() {
  if (!remembered) return;
  remembered = false;
  if (auto* c = controller.get()) {
    c->SetSpeedMults(defaultSpeedMults);
    c->SetAirSpeed(defaultAirSpeed);
    c->ClimbingSpeed = defaultClimbingSpeed;
  }
}

void SpeedBurstCombo::Reflect(eng::TypeBuilder<SpeedBurstCombo>& t) {
  t.Field("SpeedPercentPerStack", &SpeedBurstCombo::SpeedPercentPerStack);
}

// ---- knock-down immunity ----

void ImuneToFallCombo::AddStackEffect() {
  // Kept for the whole run, so the counts are given back to the same player that received them.
  if (!player) player = CurrentPlayer();
  auto* p = player.get();
  if (!p) return;
  if (CollisionInvul) {
    p->SetRDCollInvul(true);
    ++collisionCounts;
  }
  if (ExplosionInvul) {
    p->SetRDExpInvul(true);
    ++explosionCounts;
  }
}

void ImuneToFallCombo::ClearStacksEffects() {
  if (auto* p = player.get()) {
    // The tallies drive these loops because StopEffect has already set currStacks to 0 by now.
    for (; collisionCounts > 0; --collisionCounts) p->SetRDCollInvul(false);
    for (; explosionCounts > 0; --explosionCounts) p->SetRDExpInvul(false);
  }
  collisionCounts = explosionCounts = 0;
  // Lets the next run pick up whichever player is current then.
  player.Reset();
}

void ImuneToFallCombo::Reflect(eng::TypeBuilder<ImuneToFallCombo>& t) {
  t.Field("CollisionInvul", &ImuneToFallCombo::CollisionInvul).Field("ExplosionInvul", &ImuneToFallCombo::ExplosionInvul);
}

// ---- payments ----

void ExperienceBurstCombo::StartEffect(const ComboManager::ComboInfo& comboInfo) {
  const Character::CharacterController::HitEntity* victim = comboInfo.LastVictim.get();
  auto* levels = Character::Stats::LevelManager::InstanceOrNull();
  if (!victim || !levels) return;
  const float factor = std::min(MaxAdditionalExpMult, PerKillExpMult * static_cast<float>(comboInfo.ComboMultiplier));
  // The cast drops the fraction: with the default share, X3 on a victim worth 50 gives 0.15 × 50 =
  // 7.5, paid as 7; from X20 on the factor stays at 1.
  const int exp = static_cast<int>(factor * victim->ExperienceForAKill);
  levels->AddExperience(exp, false);
  if (DebugLog && Managers::GameManager::ShowDebugs) eng::Log::Debug("Combo experience " + std::to_string(exp));
}

void ExperienceBurstCombo::Reflect(eng::TypeBuilder<ExperienceBurstCombo>& t) {
  t.Field("PerKillExpMult", &ExperienceBurstCombo::PerKillExpMult).Field("MaxAdditionalExpMult", &ExperienceBurstCombo::MaxAdditionalExpMult);
}

void HPRegenCombo::StartEffect(const ComboManager::ComboInfo& comboInfo) {
  Player* p = CurrentPlayer();
  if (!p) return;
  // With the defaults, X3 on a maximum of 200 heals 0.15 × 200 = 30, and from X10 on the share
  // stays at 0.5.
  const float factor = std::min(MaxAdditionalHPRegen, PerKillHPRegen * static_cast<float>(comboInfo.ComboMultiplier));
  const float amount = factor * p->Health.Max;
  // Clamped at the maximum, and the health bar follows.
  p->Health.Change(amount);
  if (DebugLog) eng::Log::Debug("Combo health " + std::to_string(amount));
}

void HPRegenCombo::Reflect(eng::TypeBuilder<HPRegenCombo>& t) {
  t.Field("PerKillHPRegen", &HPRegenCombo::PerKillHPRegen).Field("MaxAdditionalHPRegen", &HPRegenCombo::MaxAdditionalHPRegen);
}

}  // namespace Game::Weapons
