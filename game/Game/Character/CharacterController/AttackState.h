#pragma once
// The per-step attack request of a humanoid, refilled by the humanoid and read by the animation controller.
#include "Game/Character/CharacterController/AttackStateTypes.h"
#include "Game/Weapons/MeleeWeapon.h"
#include "Game/Weapons/WeaponTypes.h"

namespace Game::Character::CharacterController {

// A new record has every field zero.
struct AttackState {
  MeleeAttackState MeleeAttackState_ = static_cast<MeleeAttackState>(0);                  // `MeleeAttackState`
  RangedAttackState RangedAttackState_ = static_cast<RangedAttackState>(0);               // `RangedAttackState`
  Weapons::RangedWeaponType RangedWeaponType = static_cast<Weapons::RangedWeaponType>(0);
  Weapons::MeleeWeapon::MeleeWeaponType MeleeWeaponType = Weapons::MeleeWeapon::MeleeWeaponType::Hand;
  bool Aim = false;
  bool CanAttack = false;
};

}  // namespace Game::Character::CharacterController
