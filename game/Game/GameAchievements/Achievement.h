#pragma once
// Base of the achievements: components under the event hub that hear every game event while unfinished.
#include "Game/GlobalComponent/Qwest/IEvent.h"
#include "eng/core/Component.h"
#include "eng/graphjson/Binding.h"

namespace Game::GameAchievements {

class Achievement : public eng::Behaviour, public GlobalComponent::Qwest::EventReceiver {
  ENG_TYPE(Achievement, eng::Behaviour)

 public:
  // The stored progress record, under the achievement's name.
  struct SaveLoadAchievmentStruct {
    bool isDone = false;
    int achiveCounter = 0;
    // Progress needed; 0 shows no progress bar.
    int achiveTarget = 0;

    SaveLoadAchievmentStruct() = default;
    SaveLoadAchievmentStruct(bool complite, int counter, int target)
        : isDone(complite), achiveCounter(counter), achiveTarget(target) {}

    static void DescribeGraph(eng::graphjson::RecordDescriber<SaveLoadAchievmentStruct>& d) {
      d.Name("Achievement+SaveLoadAchievmentStruct")
          .Struct()
          .Member("isDone", &SaveLoadAchievmentStruct::isDone)
          .Member("achiveCounter", &SaveLoadAchievmentStruct::achiveCounter)
          .Member("achiveTarget", &SaveLoadAchievmentStruct::achiveTarget);
    }
  };
};

}  // namespace Game::GameAchievements
