#pragma once
// Base of the achievements: components under the event hub that hear every game event while unfinished.
#include "Game/GlobalComponent/Qwest/IEvent.h"
#include "eng/core/Component.h"

namespace Game::GameAchievements {

class Achievement : public eng::Behaviour, public GlobalComponent::Qwest::EventReceiver {
  ENG_TYPE(Achievement, eng::Behaviour)
};

}  // namespace Game::GameAchievements
