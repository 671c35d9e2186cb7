#pragma once
// The player's stat table: each upgradeable stat's value at its stored upgrade level, plus the bonus of the
// equipped skins, and the stamina those values set up. A plain object the player holds.
#include <string>
#include <vector>

#include "Game/Character/Stats/CharacterStat.h"
#include "Game/Character/Stats/StatsList.h"

namespace Game::Character::Stats {

// One row of the upgrade table.
struct StatsMas {
  std::string name;  // a label for the row
  StatsList stat = StatsList::none;
  std::vector<float> values = std::vector<float>(6);  // at upgrade levels 0 to 5
  int SpentPoints = 0;                                // the stored upgrade level
  float bonusvalue = 0;                               // the equipped skins' share

  // The entry at the current level (the last one past the table's end) plus the bonus.
  float ActualValue() const;

  // Scene data: {"name": "Melee speed", "stat": 7, "values": [1, 1.1, 1.2, 1.3, 1.4, 1.5]}
  static void DescribeFields(eng::RecordFields<StatsMas>& d);
};

class StatsManager {
 public:
  int TimeForFullStaminaRegeneration = 60;
  CharacterStat stamina;
  std::vector<StatsMas> upgradeValues;  // the upgrade table (scene data until the shop's asset exists)

  StatsManager();

  // Reloads the stored levels and sets the stamina up full.
  void Init();
  // The stat's current value; 0 for a stat the table has no row for.
  float GetPlayerStat(StatsList stat) const;
  bool HasStat(StatsList stat) const;
  void UpdateStats(bool resetCurrent);
  void UpdateSpentPoints();
  // The stored level, 0 when none is stored.
  static int GetStat(StatsList stat);
  // The stat's name as stored ("Stamina"); empty for a value outside the list.
  static std::string StatName(StatsList stat);

  // Scene data: {"TimeForFullStaminaRegeneration": 60, "upgradeValues": [...]}
  static void DescribeFields(eng::RecordFields<StatsManager>& d);
};

}  // namespace Game::Character::Stats
