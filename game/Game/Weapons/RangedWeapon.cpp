#include "Game/Weapons/RangedWeapon.h"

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

}  // namespace Game::Weapons
