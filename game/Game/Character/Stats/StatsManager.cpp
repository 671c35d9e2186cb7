/*
 * Turns stored upgrade levels into stat values. Levels are read from the profile into the rows,
 * each row picks its value by level, and the stamina is set up from its row. UpdateSpentPoints
 * therefore has to run before UpdateStats, as Init does, or the stamina is built from old levels.
 */
#include "Game/Character/Stats/StatsManager.h"

#include <algorithm>

#include "Core/BaseProfile.h"
#include "eng/core/Fields.h"
#include "eng/graphjson/Binding.h"

namespace Game::Character::Stats {

std::string StatsManager::StatName(StatsList stat) {
  for (const eng::graphjson::Enumerator& e : eng::graphjson::TypeOf<StatsList>().enumerators)
    if (e.value == static_cast<int64_t>(stat)) return e.name;
  return {};
}

float StatsMas::ActualValue() const {
  if (values.empty()) return bonusvalue;
  // With six values a level of 9 reads entry 5 and a level of -1 reads entry 0. The empty table
  // has to be handled first, since its upper bound would be -1.
  size_t level = static_cast<size_t>(std::clamp(SpentPoints, 0, static_cast<int>(values.size()) - 1));
  return values[level] + bonusvalue;
}

StatsManager::StatsManager() { stamina.Name = "Stamina"; }

void StatsManager::Init() {
  UpdateSpentPoints();
  UpdateStats(true);
}

float StatsManager::GetPlayerStat(StatsList stat) const {
  // The first matching row wins; a later duplicate is never read.
  for (const StatsMas& row : upgradeValues)
    if (row.stat == stat) return row.ActualValue();
  return 0;
}

bool StatsManager::HasStat(StatsList stat) const {
  for (const StatsMas& row : upgradeValues)
    if (row.stat == stat) return true;
  return false;
}

void StatsManager::UpdateStats(bool resetCurrent) {
  float max = GetPlayerStat(StatsList::Stamina);
  // Without a reset the current stamina is kept as it is. A maximum of 0, as from a missing row,
  // is ignored by Setup, which keeps the old one.
  stamina.Setup(resetCurrent ? max : stamina.Current, max);
  // A maximum of 120 over 60 seconds gives 2 per second; a time of 0 or less turns regeneration
  // off.
  stamina.RegenPerSecond = TimeForFullStaminaRegeneration > 0 ? max / static_cast<float>(TimeForFullStaminaRegeneration) : 0;
}

void StatsManager::UpdateSpentPoints() {
  for (StatsMas& row : upgradeValues) row.SpentPoints = GetStat(row.stat);
}

int StatsManager::GetStat(StatsList stat) {
  std::string key = StatName(stat);
  if (key.empty() || !BaseProfile::HasKey(key)) return 0;
  return BaseProfile::ResolveValueWitoutDefault<int>(key).value_or(0);
}

void StatsMas::DescribeFields(eng::RecordFields<StatsMas>& d) {
  d.Member("name", &StatsMas::name)
      .Member("stat", &StatsMas::stat)
      .Member("values", &StatsMas::values)
      .Member("bonusvalue", &StatsMas::bonusvalue);
}

void StatsManager::DescribeFields(eng::RecordFields<StatsManager>& d) {
  d.Member("TimeForFullStaminaRegeneration", &StatsManager::TimeForFullStaminaRegeneration)
      .Member("upgradeValues", &StatsManager::upgradeValues);
}

}  // namespace Game::Character::Stats
