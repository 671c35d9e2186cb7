#include "Game/Shop/ShopManager.h"

#include "Core/BaseProfile.h"

namespace Game::Shop {

void ShopManager::ClearBI(bool coinsOnly) {
  BaseProfile::ClearArray(BoughtItemsKeys);
  if (!coinsOnly) BaseProfile::ClearArray(GemsBoughtItemsKeys);
}

}  // namespace Game::Shop
