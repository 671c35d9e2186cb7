/*
 * Starts the item side of the game and answers which items are bought and how many. Init runs the
 * chain in a fixed order: items, loadout, weapons, abilities, bought tables. The tables are
 * static, so the lookups work without a shop object: before a shop has started they reread the
 * store, afterwards they use memory. Writes go to the coin table and are stored at once.
 */
#include "Game/Shop/ShopManager.h"

#include <optional>
#include <vector>

#include "Core/BaseProfile.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/Superpowers/PlayerAbilityManager.h"
#include "Game/Items/GameItem.h"
#include "Game/Items/ItemsManager.h"
#include "Game/Shop/Loadout.h"
#include "Game/Shop/PlayerStoreProfile.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/render/AssetFields.h"

namespace Game::Shop {

void ShopIcons::DescribeFields(eng::RecordFields<ShopIcons>& d) {
  d.Member("LockedSlotSprite", &ShopIcons::LockedSlotSprite);
}

void ShopManager::Reflect(eng::TypeBuilder<ShopManager>& t) {
  t.Field("ShowDebug", &ShopManager::ShowDebug)
      .Field("ShopIcons", &ShopManager::ShopIcons)
      .Field("FirstStartWeapons", &ShopManager::FirstStartWeapons);
}

ShopManager* ShopManager::Instance() { return Singleton::Get(); }

// Only a shop that finished Init resets the shared flag, so destroying one that never started
// leaves the lookups on the tables in memory.
void ShopManager::OnDestroy() {
  Singleton::Unregister(this);
  if (inited) anyInited = false;
}

// Removing the IDs is enough to empty a table at the next load, since LoadBI takes no counts
// without IDs. The tables in memory are not touched here.
void ShopManager::ClearBI(bool coinsOnly) {
  BaseProfile::ClearArray(BoughtItemsKeys);
  if (!coinsOnly) BaseProfile::ClearArray(GemsBoughtItemsKeys);
}

void ShopManager::Init() {
  if (inited) return;
  Singleton::Register(this);
  // Until the chain ends, lookups made by its steps reread the store instead of relying on tables
  // left from an earlier shop.
  anyInited = false;
  if (Items::ItemsManager* items = Items::ItemsManager::Instance()) items->Init();
  // Tests for the key, not for a readable value: a loadout that is stored but unreadable is
  // replaced by an empty one, without the first-start weapons.
  const bool firstStart = !BaseProfile::HasKey(PlayerStoreProfile::loadoutSavingKey);
  PlayerStoreProfile::LoadLoadout();
  // The index is the slot number: {0, 7} sets only "WeaponSlot1", to 7. This must come before the
  // equipping below, which reads CurrentLoadout.
  if (firstStart)
    for (size_t i = 0; i < FirstStartWeapons.size(); ++i)
      if (FirstStartWeapons[i] != 0)
        PlayerStoreProfile::CurrentLoadout.Weapons.Set(Loadout::KeyFromWeaponSlot(static_cast<int>(i)), FirstStartWeapons[i]);
  EquipStoredWeapons();
  Character::Superpowers::PlayerAbilityManager::LoadAbilities();
  Character::Superpowers::PlayerAbilityManager::EnableEbilities();
  LoadBI();
  inited = anyInited = true;
}

// Walks the controller's slots rather than the stored keys, so a key for a slot the controller
// lacks is ignored. Without a player or item manager nothing is equipped and the loadout stays as
// it is.
void ShopManager::EquipStoredWeapons() {
  auto* players = Character::CharacterController::PlayerManager::Instance();
  Weapons::WeaponController* weapons = players ? players->DefaultWeaponController.get() : nullptr;
  Items::ItemsManager* items = Items::ItemsManager::Instance();
  if (!weapons || !items) return;
  const int slots = static_cast<int>(weapons->WeaponSet.Slots.size());
  for (int i = 0; i < slots; ++i) {
    const int* id = PlayerStoreProfile::CurrentLoadout.Weapons.Find(Loadout::KeyFromWeaponSlot(i));
    if (!id || *id == 0) continue;
    // The cast gives null both for a null item and for an item that is no weapon, so both end in
    // the warning and the slot is skipped.
    auto* item = dynamic_cast<Items::GameItemWeapon*>(items->GetItem(*id));
    if (!item) {
      eng::Log::Warning("Trying to proceed unknown item as weapon.");
      continue;
    }
    weapons->EquipWeapon(item, i, false);
  }
}

// ---- bought-item tables ----

void ShopManager::LoadBI() {
  // Pairs the two arrays by index, with 0 for a missing count: IDs {5, 9} with counts {2} give 5:2
  // and 9:0. Without stored IDs the table ends up empty.
  auto fill = [](Table& table, const char* keysName, const char* valuesName) {
    table = Table();
    std::optional<std::vector<int>> keys = BaseProfile::ResolveArray<int>(keysName);
    if (!keys) return;
    std::vector<int> values = BaseProfile::ResolveArray<int>(valuesName).value_or(std::vector<int>());
    for (size_t i = 0; i < keys->size(); ++i) table.Set((*keys)[i], i < values.size() ? values[i] : 0);
  };
  fill(BoughtItemsCoins, BoughtItemsKeys, BoughtItemsValues);
  fill(BoughtItemsGems, GemsBoughtItemsKeys, GemsBoughtItemsValues);
}

void ShopManager::SaveBI() {
  // One loop fills both arrays, which keeps each ID and its count at the same index, as LoadBI
  // expects.
  auto store = [](const Table& table, const char* keysName, const char* valuesName) {
    std::vector<int> keys, values;
    for (const auto& [id, count] : table) {
      keys.push_back(id);
      values.push_back(count);
    }
    BaseProfile::StoreArray(keys, keysName);
    BaseProfile::StoreArray(values, valuesName);
  };
  store(BoughtItemsCoins, BoughtItemsKeys, BoughtItemsValues);
  store(BoughtItemsGems, GemsBoughtItemsKeys, GemsBoughtItemsValues);
}

void ShopManager::LoadIfStarting() {
  if (!anyInited) LoadBI();
}

bool ShopManager::BoughtAlredy(const Items::GameItem* gameItem) {
  if (!gameItem) return false;
  // Presence decides, not the count: an entry holding 0 still counts as bought.
  return HasBIValue(gameItem->ID, gameItem->ShopVariables.gemPrice);
}

bool ShopManager::BoughtAlredy(int gameItemID) {
  Items::ItemsManager* items = Items::ItemsManager::Instance();
  return BoughtAlredy(items ? items->GetItem(gameItemID) : nullptr);
}

int ShopManager::GetBIValue(int ID, bool inGems) {
  LoadIfStarting();
  const int* count = (inGems ? BoughtItemsGems : BoughtItemsCoins).Find(ID);
  return count ? *count : 0;
}

bool ShopManager::HasBIValue(int ID, bool inGems) {
  LoadIfStarting();
  return (inGems ? BoughtItemsGems : BoughtItemsCoins).ContainsKey(ID);
}

void ShopManager::SetBIValue(int ID, int value) {
  // SaveBI writes both tables whole, so they must be loaded first; otherwise a call before the
  // start-up would overwrite the stored entries with nearly empty tables.
  LoadIfStarting();
  BoughtItemsCoins.Set(ID, value);
  SaveBI();
}

}  // namespace Game::Shop
