/*
 * Gives each stat the text name that goes with its number. StatsManager::StatName searches this
 * table and GetStat uses the result as the profile key, so changing a name here cuts the stat off
 * from its stored level.
 */
#include "Game/Character/Stats/StatsList.h"

#include "eng/graphjson/Binding.h"

namespace Game::Character::Stats {

void DescribeGraph(eng::graphjson::EnumDescriber<StatsList>& d) {
  using S = StatsList;
  // An enumerator left out of this list would get an empty name, and GetStat would then report
  // level 0 for it. "none" is listed, so its name is the word itself and not an empty string.
  d.Name("Game.Character.Stats.StatsList")
      .Value("none", S::none)
      .Value("Health", S::Health)
      .Value("HealthRegeneration", S::HealthRegeneration)
      .Value("Stamina", S::Stamina)
      .Value("StaminaRegeneration", S::StaminaRegeneration)
      .Value("DrivingMaxSpeed", S::DrivingMaxSpeed)
      .Value("CarAcceleration", S::CarAcceleration)
      .Value("MeleeWeaponDamage", S::MeleeWeaponDamage)
      .Value("MeleeWeaponAttackSpeed", S::MeleeWeaponAttackSpeed)
      .Value("ScatterBullets", S::ScatterBullets)
      .Value("SpecialWeaponDamage", S::SpecialWeaponDamage)
      .Value("SpecialWeaponStaminaCost", S::SpecialWeaponStaminaCost)
      .Value("SuperFlySpeedMult", S::SuperFlySpeedMult)
      .Value("SuperFlySprintStaminaCost", S::SuperFlySprintStaminaCost)
      .Value("ExplosionDamageMult", S::ExplosionDamageMult)
      .Value("ExplosionForceMult", S::ExplosionForceMult)
      .Value("BulletsDefence", S::BulletsDefence)
      .Value("EnergyDefence", S::EnergyDefence)
      .Value("ExplosionsDefence", S::ExplosionsDefence)
      .Value("SpecialStat1", S::SpecialStat1)
      .Value("SpecialStat2", S::SpecialStat2)
      .Value("SpecialStat3", S::SpecialStat3)
      .Value("CarHealth", S::CarHealth);
}

}  // namespace Game::Character::Stats

