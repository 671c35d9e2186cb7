#pragma once
// What the player has equipped: the weapon item per weapon slot, the item per body slot and the items in
// the active and passive ability slots. Stored whole under "Loadout".
#include <string>
#include <vector>

#include "eng/graphjson/Binding.h"

namespace Game::Shop {

class Loadout {
 public:
  // Weapon-slot key ("WeaponSlot" and the slot number) to weapon item ID.
  eng::graphjson::Dictionary<std::string, int> Weapons;
  // Body-slot key to item ID, 0 for an empty slot; a new loadout has every key at 0.
  eng::graphjson::Dictionary<std::string, int> Skin;
  std::vector<int> ActiveSuperpowers = std::vector<int>(3, 0);
  std::vector<int> PasiveSuperpowers = std::vector<int>(5, 0);

  static constexpr const char* WeaponsKeyPrefix = "WeaponSlot";
  // The body-slot keys in table order.
  static const std::vector<std::string>& SkinKeys();
  // "WeaponSlot" and the slot number in decimal.
  static std::string KeyFromWeaponSlot(int slotIndex) { return WeaponsKeyPrefix + std::to_string(slotIndex); }

  Loadout();

  static void DescribeGraph(eng::graphjson::RecordDescriber<Loadout>& d) {
    d.Name("Game.Shop.Loadout")
        .Member("Weapons", &Loadout::Weapons)
        .Member("Skin", &Loadout::Skin)
        .Member("ActiveSuperpowers", &Loadout::ActiveSuperpowers)
        .Member("PasiveSuperpowers", &Loadout::PasiveSuperpowers);
  }
};

}  // namespace Game::Shop
