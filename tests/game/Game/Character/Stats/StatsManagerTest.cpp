// The player's stat table: a stat's value at its stored level plus the skins' bonus, 0 for a stat the
// table lacks, and the stamina it sets up.
#include <gtest/gtest.h>

#include "Core/BaseProfile.h"
#include "Game/Character/Stats/StatsManager.h"
#include "eng/test/Harness.h"

namespace {

using Game::Character::Stats::StatsList;
using Game::Character::Stats::StatsManager;

TEST(StatsManagerTest, AStatIsItsValueAtTheStoredLevelPlusTheBonusAndZeroWhenTheTableLacksIt) {
  eng::test::Harness h;
  StatsManager stats;
  stats.upgradeValues = {{"Stamina", StatsList::Stamina, {100, 120, 140, 160, 180, 200}, 0, 0},
                         {"Melee speed", StatsList::MeleeWeaponAttackSpeed, {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f}, 0, 0.05f}};
  BaseProfile::StoreValue(2, "Stamina");
  BaseProfile::StoreValue(9, "MeleeWeaponAttackSpeed");  // past the table: its last value
  stats.TimeForFullStaminaRegeneration = 40;
  stats.Init();
  EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::Stamina), 140);
  EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed), 1.55f);
  EXPECT_FLOAT_EQ(stats.GetPlayerStat(StatsList::SuperFlySpeedMult), 0);
  EXPECT_FLOAT_EQ(stats.stamina.Max, 140);
  EXPECT_FLOAT_EQ(stats.stamina.Current, 140);
  EXPECT_FLOAT_EQ(stats.stamina.RegenPerSecond, 3.5f);
  EXPECT_EQ(StatsManager::GetStat(StatsList::Health), 0) << "nothing stored: level 0";
  EXPECT_FALSE(BaseProfile::HasKey("Health")) << "...and nothing is stored by asking";
}

}  // namespace
