#pragma once
// Kinds of weapons and ammunition.
#include <cstdint>

namespace Game::Weapons {

enum class WeaponArchetype : int32_t { Ranged = 0, Grenade = 1, Melee = 2 };

enum class RangedWeaponType : int32_t {
  None = -1,
  Pistol = 0,
  Revolver = 1,
  Shotgun = 2,
  SemiRiffle = 3,
  AssaultRifle = 4,
  Launcher = 5,
  Lasergun = 6,
  RocketLauncher = 7,
  Minigun = 8,
  FireEyes = 9,
};

enum class AmmoTypes : int32_t {
  None = -1,
  mm9 = 0,
  Magnum357 = 1,
  NATO556mm = 2,
  mm762 = 3,
  cal12 = 4,
  Rocket = 5,
  HomingRocket = 6,
  Grenade = 7,
  Battery = 8,
  HVBattery = 9,
};

}  // namespace Game::Weapons
