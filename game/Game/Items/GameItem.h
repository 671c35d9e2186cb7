#pragma once
// An item of the shop, the loadout and the rewards: a component below the item database's object. So far
// the kinds the ability slots and the weapons need: the base item, the skins abilities bring along,
// abilities, weapons, ammunition, bonuses (a weapon slot's unlock) and vehicles.
#include <memory>
#include <string>
#include <vector>

#include "Game/Weapons/WeaponTypes.h"
#include "eng/core/Component.h"
#include "eng/core/Fields.h"

namespace Game::Weapons {
class Weapon;
}

namespace Game::Items {

enum class ItemsTypes : int32_t {
  None = -1, Weapon = 0, PatronContainer = 1, Clothes = 2, Accessory = 3, Ability = 4, Pack = 5, Bonus = 6,
  PowerUp = 7, Vehicle = 8, Money = 9,
};

// The shop's data of an item.
struct ShopVariables {
  bool isDivision = false;
  bool HideInShop = false;
  int price = 0;
  bool gemPrice = false;  // priced in gems; also picks the gems bought-item table
  bool InstantEquip = false;
  std::string Name;
  int MaxAmount = 1;       // 1: bought once; 0: no limit; more: the stack limit
  int PerStackAmount = 1;  // added to the bought count per purchase
  std::string Description;
  int playerLvl = 1;
  int VipLvl = 0;

  static void DescribeFields(eng::RecordFields<ShopVariables>& d);
};

class GameItem : public eng::Behaviour {
  ENG_TYPE(GameItem, eng::Behaviour)

 public:
  int ID = 0;  // 0 stands for no item in the loadout, so no item uses it
  ItemsTypes Type = ItemsTypes::None;
  Items::ShopVariables ShopVariables;

  static void Reflect(eng::TypeBuilder<GameItem>& t);

  // Once, when the database is built.
  virtual void Init() {}
};

class GameItemSkin : public GameItem {
  ENG_TYPE(GameItemSkin, GameItem)

 public:
  static void Reflect(eng::TypeBuilder<GameItemSkin>&) {}
};

class GameItemAbility : public GameItem {
  ENG_TYPE(GameItemAbility, GameItem)

 public:
  bool IsActive = false;  // an active ability goes into the active slots, a passive one into the passive slots
  std::vector<eng::Ref<GameItemSkin>> RelatedSkins;  // equipped together with the ability

  static void Reflect(eng::TypeBuilder<GameItemAbility>& t);

  // What the ability switches on the player; the kinds fill them in.
  virtual void Enable() {}
  virtual void Disable() {}
};

class GameItemWeapon : public GameItem {
  ENG_TYPE(GameItemWeapon, GameItem)

 public:
  eng::Ref<Weapons::Weapon> Weapon;  // the weapon template

  GameItemWeapon() { Type = ItemsTypes::Weapon; }
  static void Reflect(eng::TypeBuilder<GameItemWeapon>& t);
};

class GameItemAmmo : public GameItem {
  ENG_TYPE(GameItemAmmo, GameItem)

 public:
  Weapons::AmmoTypes AmmoType = Weapons::AmmoTypes::None;

  GameItemAmmo() { Type = ItemsTypes::PatronContainer; }
  static void Reflect(eng::TypeBuilder<GameItemAmmo>& t);
  // Makes the ammunition manager's container of this kind.
  void Init() override;
};

enum class BonusTypes : int32_t { VIP = 0, Money = 1, WeaponSlot = 2 };

class GameItemBonus : public GameItem {
  ENG_TYPE(GameItemBonus, GameItem)

 public:
  BonusTypes BonusType = BonusTypes::WeaponSlot;
  int BonusValue = 0;

  GameItemBonus() { Type = ItemsTypes::Bonus; }
  static void Reflect(eng::TypeBuilder<GameItemBonus>& t);
};

// A vehicle the player may choose for the garage.
class GameItemVehicle : public GameItem {
  ENG_TYPE(GameItemVehicle, GameItem)

 public:
  eng::Ref<eng::GameObject> VehiclePrefab;  // the vehicle template

  GameItemVehicle() { Type = ItemsTypes::Vehicle; }
  static void Reflect(eng::TypeBuilder<GameItemVehicle>& t);
};

}  // namespace Game::Items
