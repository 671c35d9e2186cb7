#pragma once
// A gun that shoots on its holder's stamina: for the player the cartridge is the stamina over the cost of
// a shot, and a shot spends that stamina. It never reloads from a reserve and offers no help when dry;
// an NPC's spends nothing.
#include "Game/Weapons/RangedWeapon.h"

namespace Game::Weapons {

class EnergyAmmoRangedWeapon : public RangedWeapon {
  ENG_TYPE(EnergyAmmoRangedWeapon, RangedWeapon)

 public:
  float EnergyPerShot = 1;

  static void Reflect(eng::TypeBuilder<EnergyAmmoRangedWeapon>& t);

  void DeInit() override {}
  int AmmoInCartridgeCount() const override;
  int AmmoCount() const override { return AmmoInCartridgeCount(); }
  std::string AmmoCountText() const override { return std::to_string(AmmoInCartridgeCount()); }
  RangedAttackState GetRangedAttackState() override;
  void ChangeAmmo(int amount) override;

 protected:
  void SetUp() override;
};

}  // namespace Game::Weapons
