#pragma once
// The shop and the stored bought-item tables: item IDs and bought counts, one pair of arrays for coin
// purchases and one for gem purchases.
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
};

}  // namespace Game::Shop
