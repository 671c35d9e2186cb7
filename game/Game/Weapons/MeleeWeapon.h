#pragma once
// A weapon that strikes in reach (fists, knives, bats, axes) through trigger volumes on its model: each
// attack animation arms its trigger for the later part of the swing, and everything that enters an armed
// trigger is hit once per swing.
#include <vector>

#include "Game/Character/CharacterController/AttackStateTypes.h"
#include "Game/Weapons/Weapon.h"
#include "eng/core/Routine.h"

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Weapons {

class MeleeDamageTrigger;

class MeleeWeapon : public Weapon {
  ENG_TYPE(MeleeWeapon, Weapon)

 public:
  enum class MeleeWeaponType : int32_t { Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3 };
  using MeleeAttackState = Character::CharacterController::MeleeAttackState;

  // One attack animation: its animator state, the trigger armed during it and its current length.
  struct MeleeAnim {
    MeleeAttackState AnimationState = MeleeAttackState::PunchLeft1;
    eng::Ref<MeleeDamageTrigger> DamageTrigger;
    float AnimationLength = 1;
    static void DescribeFields(eng::RecordFields<MeleeAnim>& d);
  };

  static constexpr float AlarmRange = 5;

  MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
  std::vector<MeleeAnim> MeleeAnimations;

  MeleeWeapon() { WeaponDamageType = Character::CharacterController::DamageType::MeleeHit; }
  static void Reflect(eng::TypeBuilder<MeleeWeapon>& t);

  void Init() override;
  void DeInit() override;
  void Attack(HitEntity*) override {}
  void Attack(HitEntity*, const eng::Vector3&) override {}
  void Attack(HitEntity*, HitEntity*) override {}

  // Idle while on cooldown, None without attacks, otherwise one of its attacks at random.
  MeleeAttackState GetMeleeAttackState();
  // The swing of that attack has started: its trigger is armed from a fifth of the animation to its end.
  // A player's swing alarms those around, whether it hits or not.
  void MeleeAttack(MeleeAttackState attack);
  // Applies a raised attack-speed stat of the player; a lower one is never applied.
  void UpdateStats(Character::CharacterController::Player* player);
  void SetDamage(float newDamage);
  void InitUpgrades();
  void UpdateDelay(float attackSpeed);
  void DamageTriggerActivator(bool activate);
  void HitAlarm();
  eng::Routine TriggerController(eng::Ref<MeleeDamageTrigger> trigger, float timer, bool status);

  int animationRandom = 0;

 protected:
  void SetUp() override;

 private:
  // Attack speed 0 or less would divide by zero: warned once per weapon.
  bool AcceptSpeed(float attackSpeed);

  float meleeWeaponPlayerAttackSpeed = 1;
  float baseDelay = 1;
  std::vector<float> animationsLength;
  bool hasAnimationsLength = false;
  bool badSpeedWarned = false;
  eng::Ref<Character::CharacterController::Player> player;
};

}  // namespace Game::Weapons
