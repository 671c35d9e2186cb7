#pragma once
// A weapon that strikes in reach: fists, knives, bats, axes.
#include <vector>

#include "Game/Character/CharacterController/AttackStateTypes.h"
#include "Game/Weapons/Weapon.h"

namespace Game::Weapons {

class MeleeWeapon : public Weapon {
  ENG_TYPE(MeleeWeapon, Weapon)

 public:
  enum class MeleeWeaponType : int32_t { Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3 };
  using MeleeAttackState = Character::CharacterController::MeleeAttackState;

  MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
  std::vector<MeleeAttackState> MeleeAttacks{MeleeAttackState::PunchLeft1, MeleeAttackState::PunchRight1};

  static void Reflect(eng::TypeBuilder<MeleeWeapon>& t);

  // Idle while on cooldown, None without attacks, otherwise one of its attacks at random.
  MeleeAttackState GetMeleeAttackState() const;
};

}  // namespace Game::Weapons
