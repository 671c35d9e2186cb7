/*
 * Empties the stored list of finished hints through the profile, under the class's own key.
 */
#include "Game/GlobalComponent/Training/TrainingManager.h"

#include "Core/BaseProfile.h"

namespace Game::GlobalComponent::Training {

void TrainingManager::ClearCompletedTrainingsInfo() { BaseProfile::ClearArray(CompletedTrainingsArrayName); }

}  // namespace Game::GlobalComponent::Training
