#pragma once
// A weapon that shoots: its type, cartridge and spare rounds.
#include "Game/Character/CharacterController/AttackStateTypes.h"
#include "Game/Weapons/Weapon.h"

namespace Game::Weapons {

class RangedWeapon : public Weapon {
  ENG_TYPE(RangedWeapon, Weapon)

 public:
  using RangedAttackState = Character::CharacterController::RangedAttackState;

  RangedWeaponType RangedWeaponType_ = RangedWeaponType::Pistol;  // `RangedWeaponType` in data
  int CartridgeCapacity = 10;
  int AmmoInCartridgeCount = 10;
  int AmmoOutCartridgeCount = 0;
  bool IsRecharging = false;

  RangedWeapon() { Archetype = WeaponArchetype::Ranged; }

  static void Reflect(eng::TypeBuilder<RangedWeapon>& t);

  // Rounds in the cartridge plus those outside it.
  virtual int AmmoCount() const { return AmmoInCartridgeCount + AmmoOutCartridgeCount; }
  // The weapon's state for an aiming character: reloading, able to shoot, or idle with nothing to shoot.
  virtual RangedAttackState GetRangedAttackState() const;
  // Ends a reload at once: the cartridge is filled from the spare rounds.
  void FinishRecharge();
};

}  // namespace Game::Weapons
