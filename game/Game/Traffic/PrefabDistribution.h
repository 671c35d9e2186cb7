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

    static void DescribeFields(eng::RecordFields<Chance>& d);
  };

  std::vector<Chance> Chances;

  // r uniform in 0..sum; the first chance whose running sum exceeds r, else the last; none when empty.
  eng::GameObject* GetRandomPrefab() const;
  // One line "<percent>% - <template>\n" per chance.
  std::string GetStatusForLog() const;

  // Scene data: {"Chances": [{"Prefab": {"asset": "Prefabs/Characters/Civilian"}, "Percent": 70}, ...]}
  static void DescribeFields(eng::RecordFields<PrefabDistribution>& d);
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

