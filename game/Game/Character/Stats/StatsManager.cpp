#include "Game/Character/Stats/StatsManager.h"

#include <algorithm>

#include "Core/BaseProfile.h"
#include "Game/GlobalComponent/SceneDataFields.h"
#include "eng/graphjson/Binding.h"

namespace Game::Character::Stats {

namespace {
std::string StatName(StatsList stat) {
  for (const eng::graphjson::Enumerator& e : eng::graphjson::TypeOf<StatsList>().enumerators)
    if (e.value == static_cast<int64_t>(stat)) return e.name;
  return {};
}
}  // namespace

float StatsMas::ActualValue() const {
  if (values.empty()) return bonusvalue;
  size_t level = static_cast<size_t>(std::clamp(SpentPoints, 0, static_cast<int>(values.size()) - 1));
  return values[level] + bonusvalue;
}

StatsManager::StatsManager() { stamina.Name = "Stamina"; }

void StatsManager::Init() {
  UpdateSpentPoints();
  UpdateStats(true);
}

float StatsManager::GetPlayerStat(StatsList stat) const {
  for (const StatsMas& row : upgradeValues)
    if (row.stat == stat) return row.ActualValue();
  return 0;
}

void StatsManager::UpdateStats(bool resetCurrent) {
  float max = GetPlayerStat(StatsList::Stamina);
  stamina.Setup(resetCurrent ? max : stamina.Current, max);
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

}  // namespace Game::Character::Stats

using Game::GlobalComponent::SceneData::ReadMember;
using Game::GlobalComponent::SceneData::WriteMember;

void eng::FieldTraits<Game::Character::Stats::StatsMas>::Read(S& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("a stat row is an object");
    return;
  }
  ReadMember(v.name, j, "name", ctx);
  ReadMember(v.stat, j, "stat", ctx);
  ReadMember(v.values, j, "values", ctx);
  ReadMember(v.bonusvalue, j, "bonusvalue", ctx);
}

eng::Json eng::FieldTraits<Game::Character::Stats::StatsMas>::Write(const S& v) {
  Json j = Json::object();
  WriteMember(v.name, j, "name");
  WriteMember(v.stat, j, "stat");
  WriteMember(v.values, j, "values");
  WriteMember(v.bonusvalue, j, "bonusvalue");
  return j;
}

void eng::FieldTraits<Game::Character::Stats::StatsManager>::Read(S& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("a stat table is an object");
    return;
  }
  ReadMember(v.TimeForFullStaminaRegeneration, j, "TimeForFullStaminaRegeneration", ctx);
  ReadMember(v.upgradeValues, j, "upgradeValues", ctx);
}

eng::Json eng::FieldTraits<Game::Character::Stats::StatsManager>::Write(const S& v) {
  Json j = Json::object();
  WriteMember(v.TimeForFullStaminaRegeneration, j, "TimeForFullStaminaRegeneration");
  WriteMember(v.upgradeValues, j, "upgradeValues");
  return j;
}
