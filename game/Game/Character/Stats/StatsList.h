/*
 * Numbers the stats that upgrade rows, profile lookups and scene data refer to.
 */
#pragma once
// The upgradeable stats; each stat's level is stored under its member name.
namespace eng::graphjson {
template <class E>
class EnumDescriber;
}

namespace Game::Character::Stats {

// Scene data stores these numbers: a row with "stat": 7 means MeleeWeaponAttackSpeed. Renumbering
// would silently attach existing rows to other stats, so new members need unused values.
enum class StatsList : int {
  none = -1,
  Health = 0,
  HealthRegeneration = 1,
  Stamina = 2,
  StaminaRegeneration = 3,
  DrivingMaxSpeed = 4,
  CarAcceleration = 5,
  MeleeWeaponDamage = 6,
  MeleeWeaponAttackSpeed = 7,
  ScatterBullets = 8,
  SpecialWeaponDamage = 9,
  SpecialWeaponStaminaCost = 10,
  SuperFlySpeedMult = 11,
  SuperFlySprintStaminaCost = 12,
  ExplosionDamageMult = 13,
  ExplosionForceMult = 14,
  BulletsDefence = 15,
  EnergyDefence = 16,
  ExplosionsDefence = 17,
  SpecialStat1 = 18,
  SpecialStat2 = 19,
  SpecialStat3 = 20,
  CarHealth = 21,
};

void DescribeGraph(eng::graphjson::EnumDescriber<StatsList>& d);

}  // namespace Game::Character::Stats
