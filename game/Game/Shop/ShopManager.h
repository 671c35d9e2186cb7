#pragma once
// The shop and the stored bought-item tables: item IDs and bought counts, one pair of arrays for coin
// purchases and one for gem purchases. The coin table also keeps the ammunition reserves under the
// ammunition items' IDs. When it wakes it brings the item side of the game up once: so far the item
// database, the stored loadout (the first-start one when none is stored) with its weapons equipped, the
// ability slots, and the bought tables.
#include <memory>
#include <string>
#include <vector>

#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"
#include "eng/graphjson/Binding.h"

namespace eng {
class Sprite;
}
namespace Game::Items {
class GameItem;
}

namespace Game::Shop {

struct ShopIcons {
  std::shared_ptr<eng::Sprite> LockedSlotSprite;  // a weapon slot still to be bought

  static void DescribeFields(eng::RecordFields<ShopIcons>& d);
};

class ShopManager : public eng::Behaviour {
  ENG_TYPE(ShopManager, eng::Behaviour)

 public:
  static constexpr const char* BoughtItemsKeys = "BoughtItemsKeys";
  static constexpr const char* BoughtItemsValues = "BoughtItemsValues";
  static constexpr const char* GemsBoughtItemsKeys = "GemsBoughtItemsKeys";
  static constexpr const char* GemsBoughtItemsValues = "GemsBoughtItemsValues";

  using Table = eng::graphjson::Dictionary<int, int>;
  // Item ID to bought count, for the whole run; replaced only by a load.
  static inline Table BoughtItemsCoins;
  static inline Table BoughtItemsGems;

  bool ShowDebug = false;
  Shop::ShopIcons ShopIcons;
  // The weapon item ID per weapon slot that a first start equips; 0 leaves the slot empty.
  std::vector<int> FirstStartWeapons;

  static void Reflect(eng::TypeBuilder<ShopManager>& t);

  // The registered shop; before one registers, the first in the loaded scenes (nullptr when none).
  static ShopManager* Instance();

  // Clears the stored item IDs of coin purchases and, unless coinsOnly, of gem purchases. The count
  // arrays stay as they are.
  static void ClearBI(bool coinsOnly);

  // The item's ID is in the table of its currency.
  static bool BoughtAlredy(const Items::GameItem* gameItem);
  static bool BoughtAlredy(int gameItemID);
  // The count for the ID, 0 when absent; until the start-up has run, the tables are read from the store
  // first, every time.
  static int GetBIValue(int ID, bool inGems);
  // Whether the table holds the ID at all (read like GetBIValue).
  static bool HasBIValue(int ID, bool inGems);
  // Sets the count in the coin table (adding the entry) and stores all four arrays.
  static void SetBIValue(int ID, int value);

  // The start-up chain; later calls return at once.
  void Init();
  bool Inited() const { return inited; }

  void Awake() override { Init(); }
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<ShopManager, SingletonRegistration::FirstWins, SingletonMissing::Search>;
  static void LoadBI();
  static void SaveBI();
  static void LoadIfStarting();
  // Every stored "WeaponSlot" key of the loadout goes into its slot of the default player's weapons.
  static void EquipStoredWeapons();

  static inline bool anyInited = false;  // a started shop keeps the tables; until then they are reread
  bool inited = false;
};

}  // namespace Game::Shop
