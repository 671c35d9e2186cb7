#include "Game/Shop/ShopManager.h"

#include "Core/BaseProfile.h"
#include "Game/Character/Superpowers/PlayerAbilityManager.h"
#include "Game/Items/ItemsManager.h"
#include "Game/Shop/PlayerStoreProfile.h"

namespace Game::Shop {

void ShopManager::ClearBI(bool coinsOnly) {
  BaseProfile::ClearArray(BoughtItemsKeys);
  if (!coinsOnly) BaseProfile::ClearArray(GemsBoughtItemsKeys);
}

void ShopManager::Init() {
  if (inited) return;
  if (Items::ItemsManager* items = Items::ItemsManager::Instance()) items->Init();
  PlayerStoreProfile::LoadLoadout();
  Character::Superpowers::PlayerAbilityManager::LoadAbilities();
  Character::Superpowers::PlayerAbilityManager::EnableEbilities();
  inited = true;
}

}  // namespace Game::Shop
