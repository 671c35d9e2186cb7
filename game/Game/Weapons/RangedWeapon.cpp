#include "Game/Weapons/RangedWeapon.h"
#include "eng/core/Fields.h"

#include <algorithm>

namespace Game::Weapons {

RangedWeapon::RangedAttackState RangedWeapon::GetRangedAttackState() const {
  if (IsRecharging) return RangedAttackState::Recharge;
  return AmmoInCartridgeCount > 0 ? RangedAttackState::Shoot : RangedAttackState::Idle;
}

void RangedWeapon::FinishRecharge() {
  int take = std::clamp(CartridgeCapacity - AmmoInCartridgeCount, 0, std::max(0, AmmoOutCartridgeCount));
  AmmoInCartridgeCount += take;
  AmmoOutCartridgeCount -= take;
  IsRecharging = false;
}

void RangedWeapon::Reflect(eng::TypeBuilder<RangedWeapon>& t) {
  t.Field("RangedWeaponType", &RangedWeapon::RangedWeaponType_)
      .Field("CartridgeCapacity", &RangedWeapon::CartridgeCapacity)
      .Field("AmmoInCartridgeCount", &RangedWeapon::AmmoInCartridgeCount)
      .Field("AmmoOutCartridgeCount", &RangedWeapon::AmmoOutCartridgeCount);
}

}  // namespace Game::Weapons
