#pragma once
// One-time training hints; the names of the finished ones are a stored string array.
#include "eng/core/Component.h"

namespace Game::GlobalComponent::Training {

class TrainingManager : public eng::Behaviour {
  ENG_TYPE(TrainingManager, eng::Behaviour)

 public:
  static constexpr const char* CompletedTrainingsArrayName = "CompletedTrainingsArray";

  // The hints' part of the progress reset: forgets which hints were finished.
  static void ClearCompletedTrainingsInfo();
};

}  // namespace Game::GlobalComponent::Training
