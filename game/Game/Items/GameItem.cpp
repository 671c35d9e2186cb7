/*
 * Binds the item kinds' members to the names used in their data and lets ammunition set itself up.
 * Each Reflect lists just the members its own class declares, while the nested shop record
 * describes itself separately. The quoted names are the link to the data, so a renamed member
 * should keep its string.
 */
#include "Game/Items/GameItem.h"

#include "Game/Weapons/AmmoManager.h"
#include "Game/Weapons/Weapon.h"
#include "eng/core/Fields.h"

namespace Game::Items {

void ShopVariables::DescribeFields(eng::RecordFields<ShopVariables>& d) {
  d.Member("isDivision", &ShopVariables::isDivision)
      .Member("HideInShop", &ShopVariables::HideInShop)
      .Member("price", &ShopVariables::price)
      .Member("gemPrice", &ShopVariables::gemPrice)
      .Member("InstantEquip", &ShopVariables::InstantEquip)
      .Member("Name", &ShopVariables::Name)
      .Member("MaxAmount", &ShopVariables::MaxAmount)
      .Member("PerStackAmount", &ShopVariables::PerStackAmount)
      .Member("Description", &ShopVariables::Description)
      .Member("playerLvl", &ShopVariables::playerLvl)
      .Member("VipLvl", &ShopVariables::VipLvl);
}

// Type is a reflected field too, so data can replace the value a kind's constructor chose.
void GameItem::Reflect(eng::TypeBuilder<GameItem>& t) {
  t.Field("ID", &GameItem::ID).Field("Type", &GameItem::Type).Field("ShopVariables", &GameItem::ShopVariables);
}

void GameItemAbility::Reflect(eng::TypeBuilder<GameItemAbility>& t) {
  t.Field("IsActive", &GameItemAbility::IsActive).Field("RelatedSkins", &GameItemAbility::RelatedSkins);
}

void GameItemWeapon::Reflect(eng::TypeBuilder<GameItemWeapon>& t) { t.Field("Weapon", &GameItemWeapon::Weapon); }

void GameItemAmmo::Reflect(eng::TypeBuilder<GameItemAmmo>& t) { t.Field("AmmoType", &GameItemAmmo::AmmoType); }

// ItemsManager calls this after the item has joined its table, so the ID is settled by then. With
// no ammunition manager present, no container is made and the call ends quietly.
void GameItemAmmo::Init() {
  if (::AmmoManager* ammo = ::AmmoManager::Instance()) ammo->CreateContainer(this);
}

void GameItemBonus::Reflect(eng::TypeBuilder<GameItemBonus>& t) {
  t.Field("BonusType", &GameItemBonus::BonusType).Field("BonusValue", &GameItemBonus::BonusValue);
}

void GameItemVehicle::Reflect(eng::TypeBuilder<GameItemVehicle>& t) {
  t.Field("VehiclePrefab", &GameItemVehicle::VehiclePrefab);
}

}  // namespace Game::Items
