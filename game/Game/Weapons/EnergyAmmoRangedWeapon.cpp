/*
 * Derives the cartridge from the player's stamina instead of storing it, so shots and anything
 * else that changes stamina show up in the count at once. Without a player, the count falls back
 * to the stored cartridge.
 */
#include "Game/Weapons/EnergyAmmoRangedWeapon.h"

#include "Game/Character/CharacterController/Player.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"

namespace Game::Weapons {

void EnergyAmmoRangedWeapon::Reflect(eng::TypeBuilder<EnergyAmmoRangedWeapon>& t) {
  t.Field("EnergyPerShot", &EnergyAmmoRangedWeapon::EnergyPerShot);
}

void EnergyAmmoRangedWeapon::SetUp() {
  RangedWeapon::SetUp();
  // A cost of 0 or less would divide by zero and make every shot free.
  if (EnergyPerShot <= 0) {
    eng::Log::Warning(gameObject()->name() + ": energy per shot " + std::to_string(EnergyPerShot) + " taken as 1");
    EnergyPerShot = 1;
  }
}

int EnergyAmmoRangedWeapon::AmmoInCartridgeCount() const {
  // Truncated, so a partly covered shot does not count: stamina 25 at a cost of 10 gives 2. The
  // inner check keeps the division valid even before SetUp has corrected the cost.
  if (player) return static_cast<int>(player->stats.stamina.Current / (EnergyPerShot > 0 ? EnergyPerShot : 1));
  return ammoInCartridgeCount;
}

void EnergyAmmoRangedWeapon::ChangeAmmo(int amount) {
  if (amount < 0 && WeaponOwner()) {
    if (player) player->stats.stamina.Change(-EnergyPerShot);
  } else {
    SetAmmoInCartridgeCount(amount + AmmoInCartridgeCount());
  }
  if (AmmoChangedEvent) AmmoChangedEvent(this);
}

// The order decides: a friend in the line of fire is reported even during cooldown or recharge.
EnergyAmmoRangedWeapon::RangedAttackState EnergyAmmoRangedWeapon::GetRangedAttackState() {
  LastGetStateTime = eng::Time::time();
  if (FriendlyInLineOfFire(true)) return RangedAttackState::ShootInFriendly;
  if (IsOnCooldown()) return RangedAttackState::Idle;
  if (IsRecharging) return RangedAttackState::Recharge;
  if (AmmoInCartridgeCount() > 0) return RangedAttackState::Shoot;
  return RangedAttackState::Idle;
}

}  // namespace Game::Weapons
