#pragma once
// A weighted list of templates (which kind of person walks where), and the city object that places one.
#include <string>
#include <vector>

#include "eng/core/Engine.h"

namespace Game::Traffic {

struct PrefabDistribution {
  struct Chance {
    eng::Ref<eng::GameObject> Prefab;
    float Percent = 0;  // shares need not add up to 100
  };

  std::vector<Chance> Chances;

  // r uniform in 0..sum; the first chance whose running sum exceeds r, else the last; none when empty.
  eng::GameObject* GetRandomPrefab() const;
  // One line "<percent>% - <template>\n" per chance.
  std::string GetStatusForLog() const;
};

// Places a pedestrian mix in the city, below the traffic manager's CiviliansWeightPoints.
class CivilianWeightObject : public eng::Behaviour {
  ENG_TYPE(CivilianWeightObject, eng::Behaviour)

 public:
  bool IsDebug = false;
  PrefabDistribution Distribution;

  static void Reflect(eng::TypeBuilder<CivilianWeightObject>& t);
};

}  // namespace Game::Traffic

// Scene data: {"Chances": [{"Prefab": {"asset": "Prefabs/NPC/Civilian"}, "Percent": 70}, ...]}
template <>
struct eng::FieldTraits<Game::Traffic::PrefabDistribution> {
  using D = Game::Traffic::PrefabDistribution;
  static void Read(D& v, const Json& j, LoadContext& ctx);
  static Json Write(const D& v);
  static void Copy(const D& src, D& dst, const CloneMap& map);
};
template <>
struct eng::FieldTraits<Game::Traffic::PrefabDistribution::Chance> {
  using C = Game::Traffic::PrefabDistribution::Chance;
  static void Read(C& v, const Json& j, LoadContext& ctx);
  static Json Write(const C& v);
  static void Copy(const C& src, C& dst, const CloneMap& map);
};
