#pragma once
// The combo buffs: weapon damage, defence, speed, immunity to being knocked down, a pure rage visual, and
// the one-off experience and health payments per combo kill.
#include "Game/Character/CharacterController/Defence.h"
#include "Game/Weapons/Combo/ComboManager.h"

namespace Game::Character::CharacterController {
class AnimationController;
class Human;
class Player;
}  // namespace Game::Character::CharacterController

namespace Game::Weapons {

class SpecialWeaponComboController;
class Weapon;

// More damage for the controller's weapon: remembered + percent × remembered × stacks ÷ 100.
class DamageBurstCombo : public ComboManager::BaseComboEffect {
  ENG_TYPE(DamageBurstCombo, ComboManager::BaseComboEffect)

 public:
  float DamagePercentPerStack = 10;

  static void Reflect(eng::TypeBuilder<DamageBurstCombo>& t);

  void Start() override;
  void AddStackEffect() override;
  void ClearStacksEffects() override;

 private:
  void SetWeaponDamage(float damage);
  eng::Ref<Weapon> weapon;
  float defaultDamage = 0;
};

// The player's defence raised by a record per stack. The record in force when the first stack starts is
// the one put back, so upgrades bought before the buff survive it.
class DefenceBurstCombo : public ComboManager::BaseComboEffect {
  ENG_TYPE(DefenceBurstCombo, ComboManager::BaseComboEffect)

 public:
  Character::CharacterController::Defence DefencePerStack;

  static void Reflect(eng::TypeBuilder<DefenceBurstCombo>& t);

  void AddStackEffect() override;
  void ClearStacksEffects() override;

 private:
  eng::Ref<Character::CharacterController::Player> player;
  Character::CharacterController::Defence defaultDefence;
  bool remembered = false;
};

// Ground speed multipliers, air and climbing speed raised by a percentage per stack, from the values in
// force when the first stack starts.
class SpeedBurstCombo : public ComboManager::BaseComboEffect {
  ENG_TYPE(SpeedBurstCombo, ComboManager::BaseComboEffect)

 public:
  float SpeedPercentPerStack = 10;

  static void Reflect(eng::TypeBuilder<SpeedBurstCombo>& t);

  void AddStackEffect() override;
  void ClearStacksEffects() override;

 private:
  eng::Ref<Character::CharacterController::AnimationController> controller;
  eng::Vector2 defaultSpeedMults;
  float defaultAirSpeed = 0, defaultClimbingSpeed = 0;
  bool remembered = false;
};

// Each stack adds one counted immunity per switch it sets; clearing takes back exactly those, so other
// sources (super flight) keep theirs.
class ImuneToFallCombo : public ComboManager::BaseComboEffect {
  ENG_TYPE(ImuneToFallCombo, ComboManager::BaseComboEffect)

 public:
  bool CollisionInvul = false;
  bool ExplosionInvul = false;

  static void Reflect(eng::TypeBuilder<ImuneToFallCombo>& t);

  void AddStackEffect() override;
  void ClearStacksEffects() override;

 private:
  eng::Ref<Character::CharacterController::Human> player;
  int collisionCounts = 0, explosionCounts = 0;  // counts this buff holds
};

// A timed, stackable state shown by its visual alone.
class EnrageCombo : public ComboManager::BaseComboEffect {
  ENG_TYPE(EnrageCombo, ComboManager::BaseComboEffect)

 public:
  static void Reflect(eng::TypeBuilder<EnrageCombo>&) {}
};

// A one-off payment per combo kill: never runs, stacks, times out or shows a visual.
class ExperienceBurstCombo : public ComboManager::BaseComboEffect {
  ENG_TYPE(ExperienceBurstCombo, ComboManager::BaseComboEffect)

 public:
  float PerKillExpMult = 0.05f;
  float MaxAdditionalExpMult = 1;

  static void Reflect(eng::TypeBuilder<ExperienceBurstCombo>& t);

  void Start() override {}
  void StartEffect(const ComboManager::ComboInfo& comboInfo) override;
  void StopEffect(const ComboManager::ComboInfo&) override {}
};

// Heals a share of the maximum per combo kill, through the stat's clamped change.
class HPRegenCombo : public ComboManager::BaseComboEffect {
  ENG_TYPE(HPRegenCombo, ComboManager::BaseComboEffect)

 public:
  float PerKillHPRegen = 0.05f;
  float MaxAdditionalHPRegen = 0.5f;

  static void Reflect(eng::TypeBuilder<HPRegenCombo>& t);

  void Start() override {}
  void StartEffect(const ComboManager::ComboInfo& comboInfo) override;
  void StopEffect(const ComboManager::ComboInfo&) override {}
};

}  // namespace Game::Weapons
