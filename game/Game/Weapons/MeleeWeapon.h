#pragma once
// A weapon that strikes in reach: fists, knives, bats, axes.
#include <vector>

#include "Game/Character/CharacterController/AttackStateTypes.h"
#include "Game/Weapons/Weapon.h"

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Weapons {

class MeleeWeapon : public Weapon {
  ENG_TYPE(MeleeWeapon, Weapon)

 public:
  enum class MeleeWeaponType : int32_t { Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3 };
  using MeleeAttackState = Character::CharacterController::MeleeAttackState;

  static constexpr float AlarmRange = 5;
  // The blow until the weapons have their damage triggers: a sphere this far in front of the wielder's chest.
  static constexpr float StrikeReach = 0.8f;
  static constexpr float StrikeRadius = 0.6f;
  static constexpr float StrikeHeight = 1.2f;

  MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
  std::vector<MeleeAttackState> MeleeAttacks{MeleeAttackState::PunchLeft1, MeleeAttackState::PunchRight1};

  MeleeWeapon() { WeaponDamageType = Character::CharacterController::DamageType::MeleeHit; }
  static void Reflect(eng::TypeBuilder<MeleeWeapon>& t);

  // A raised attack-speed stat of the player shortens the delay; a lower one is never applied.
  void UpdateStats(Character::CharacterController::Player* player);
  void UpdateDelay(float attackSpeed);
  // The combo damage buff's way in: the damage triggers take the same value once the weapons have them.
  void SetDamage(float newDamage) { Damage = newDamage; }

  // Idle while on cooldown, None without attacks, otherwise one of its attacks at random.
  MeleeAttackState GetMeleeAttackState() const;
  // The swing of that attack has started: the cooldown starts and everything in reach that is not the
  // wielder's friend is hit once. A player's swing alarms those around, whether it hits or not.
  void MeleeAttack(MeleeAttackState attack);
  void HitAlarm();

 private:
  float meleeWeaponPlayerAttackSpeed = 1;
  float baseDelay = -1;  // the delay of the scene data, kept at the first change
  void Strike(Character::CharacterController::HitEntity& owner);
};

}  // namespace Game::Weapons
