/*
 * Picks a template at random in proportion to its share and prints the shares for the log; the
 * Describe and Reflect functions bind the fields to their data names.
 */
#include "Game/Traffic/PrefabDistribution.h"

#include <cstdio>

#include "eng/core/Fields.h"
#include "eng/core/Random.h"

namespace Game::Traffic {

void CivilianWeightObject::Reflect(eng::TypeBuilder<CivilianWeightObject>& t) {
  t.Field("IsDebug", &CivilianWeightObject::IsDebug).Field("Distribution", &CivilianWeightObject::Distribution);
}

void PrefabDistribution::Chance::DescribeFields(eng::RecordFields<Chance>& d) {
  d.Member("Prefab", &Chance::Prefab).Member("Percent", &Chance::Percent);
}

void PrefabDistribution::DescribeFields(eng::RecordFields<PrefabDistribution>& d) { d.Member("Chances", &PrefabDistribution::Chances); }

eng::GameObject* PrefabDistribution::GetRandomPrefab() const {
  if (Chances.empty()) return nullptr;
  float sum = 0;
  for (const Chance& c : Chances) sum += c.Percent;
  // Shares 70, 20 and 10 give a sum of 100; r = 75 passes 70 and stops at the running 90, the
  // second chance.
  float r = eng::Random::Range(0.0f, sum);
  float running = 0;
  for (const Chance& c : Chances) {
    running += c.Percent;
    if (running > r) return c.Prefab.get();
  }
  // Reached when no running sum exceeds r, as with shares that are all 0.
  return Chances.back().Prefab.get();
}

std::string PrefabDistribution::GetStatusForLog() const {
  std::string out;
  for (const Chance& c : Chances) {
    char percent[32];
    std::snprintf(percent, sizeof percent, "%g", static_cast<double>(c.Percent));
    out += std::string(percent) + "% - " + (c.Prefab ? c.Prefab->name() : std::string("none")) + "\n";
  }
  return out;
}

}  // namespace Game::Traffic
