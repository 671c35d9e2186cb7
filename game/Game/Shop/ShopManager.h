#pragma once
// The shop and the stored bought-item tables: item IDs and bought counts, one pair of arrays for coin
// purchases and one for gem purchases. When it wakes it brings the item side of the game up once: so far
// the item database, the stored loadout and the ability slots.
#include "eng/core/Component.h"

namespace Game::Shop {

class ShopManager : public eng::Behaviour {
  ENG_TYPE(ShopManager, eng::Behaviour)

 public:
  static constexpr const char* BoughtItemsKeys = "BoughtItemsKeys";
  static constexpr const char* BoughtItemsValues = "BoughtItemsValues";
  static constexpr const char* GemsBoughtItemsKeys = "GemsBoughtItemsKeys";
  static constexpr const char* GemsBoughtItemsValues = "GemsBoughtItemsValues";

  // Clears the stored item IDs of coin purchases and, unless coinsOnly, of gem purchases. The count
  // arrays stay as they are.
  static void ClearBI(bool coinsOnly);

  static void Reflect(eng::TypeBuilder<ShopManager>&) {}

  // The start-up chain; later calls return at once.
  void Init();
  bool Inited() const { return inited; }

  void Awake() override { Init(); }

 private:
  bool inited = false;
};

}  // namespace Game::Shop
