/*
 * Resets the record of taken collectibles by clearing the array stored under CollectionsKey.
 */
#include "Game/PickUps/CollectionPickUpsManager.h"

#include "Core/BaseProfile.h"

namespace Game::PickUps {

void CollectionPickUpsManager::ClearTakenCollections() { BaseProfile::ClearArray(CollectionsKey); }

}  // namespace Game::PickUps
