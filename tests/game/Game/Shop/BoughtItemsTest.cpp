// The bought-item tables in their stored form (four arrays), the ammunition counts kept in the coin table,
// and the help offers with their cooldown.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Core/BaseProfile.h"
#include "Game/GlobalComponent/HelpfulAds/HelpfullAdsManager.h"
#include "Game/Items/GameItem.h"
#include "Game/Items/ItemsManager.h"
#include "Game/Shop/ShopManager.h"
#include "eng/core/Time.h"
#include "eng/test/Harness.h"

namespace {

using Game::Shop::ShopManager;
namespace Ads = Game::GlobalComponent::HelpfulAds;

class BoughtItemsTest : public ::testing::Test {
 protected:
  // Both tables are static and outlive a test, so they are emptied here; otherwise one test's
  // counts would show up in the next.
  BoughtItemsTest() {
    ShopManager::BoughtItemsCoins = {};
    ShopManager::BoughtItemsGems = {};
  }
  eng::test::Harness h;
};

TEST_F(BoughtItemsTest, CountsAreStoredInTheFourArraysAndReadBackBeforeTheShopStarts) {
  // The gem arrays are seeded straight into the store. Nothing below writes gems through
  // ShopManager, so finding {1, 5} again shows that coin writes leave them alone.
  BaseProfile::StoreArray(std::vector<int>{7, 202}, "GemsBoughtItemsKeys");
  BaseProfile::StoreArray(std::vector<int>{1, 5}, "GemsBoughtItemsValues");
  ShopManager::SetBIValue(202, 60);
  ShopManager::SetBIValue(201, 36);
  ShopManager::SetBIValue(202, 90);  // replaced, the coin table only
  // Keys and values are parallel arrays in order of first insertion: the second write to 202 turns
  // 60 into 90 at index 0 and neither adds a key nor moves it behind 201.
  EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), (std::vector<int>{202, 201}));
  EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsValues"), (std::vector<int>{90, 36}));
  EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsValues"), (std::vector<int>{1, 5}));
  // Another writer of the store: until a shop has started, every read goes to the store.
  BaseProfile::StoreArray(std::vector<int>{202}, "BoughtItemsKeys");
  BaseProfile::StoreArray(std::vector<int>{12}, "BoughtItemsValues");
  EXPECT_EQ(ShopManager::GetBIValue(202, false), 12);
  // The replaced arrays no longer hold 201. A missing key reads as a count of 0, and HasBIValue
  // tells it apart from a stored zero.
  EXPECT_EQ(ShopManager::GetBIValue(201, false), 0);
  EXPECT_FALSE(ShopManager::HasBIValue(201, false));
  // The second argument picks the gem table, where 202 sits at index 1 and so has the count 5.
  EXPECT_EQ(ShopManager::GetBIValue(202, true), 5);

  // ID 7 exists in the gem table only, so switching gemPrice alone flips the answer.
  auto* item = h.Create("Slot").AddComponent<Game::Items::GameItemBonus>();
  item->ID = 7;
  EXPECT_FALSE(ShopManager::BoughtAlredy(item)) << "a coin item: the coin table";
  item->ShopVariables.gemPrice = true;
  EXPECT_TRUE(ShopManager::BoughtAlredy(item));
  // One call empties both tables: the gem count of item 7 and the 12 coins-table count of 202 are
  // both gone.
  ShopManager::ClearBI(false);
  EXPECT_FALSE(ShopManager::BoughtAlredy(item));
  EXPECT_EQ(ShopManager::GetBIValue(202, false), 0);
}

TEST_F(BoughtItemsTest, TheItemDatabaseSetsItsItemsUpAsTheyJoin) {
  eng::GameObject& db = h.Create("Items");
  auto* items = db.AddComponent<Game::Items::ItemsManager>();
  auto* ammo = h.Create("Ammo", &db).AddComponent<Game::Items::GameItemAmmo>();
  ammo->ID = 201;
  ammo->AmmoType = Game::Weapons::AmmoTypes::mm9;
  // The ammo item has to be a child with its ID set before this call, since the lookup by ID is
  // checked right after it. An ID nobody has gives null.
  items->Init();
  EXPECT_EQ(items->GetItem(201), ammo);
  EXPECT_EQ(items->GetItem(0), nullptr);
}

TEST_F(BoughtItemsTest, AnOfferIsMadeOncePerCooldownAndAnUnknownKindThrows) {
  auto& ads = h.CreateWith<Ads::HelpfullAdsManager>("Ads");
  ads.HelpTimerLength = 1;
  ads.Helps = {{Ads::HelpfullAdsType::Ammo, "Ammo?", 1}};
  int yes = 0, no = 0;
  // AnswerSource stands in for the player's reply. The first offer is shown and refused; the
  // second counts as a no without being shown, which makes two refusals for one offer. The third
  // shows that a null callback is accepted.
  ads.AnswerSource = [](const Ads::HelpfullAds&) { return false; };
  auto answer = [&](bool ok) { ++(ok ? yes : no); };
  ads.OfferAssistance(Ads::HelpfullAdsType::Ammo, answer);
  ads.OfferAssistance(Ads::HelpfullAdsType::Ammo, answer);  // within the cooldown: no at once
  ads.OfferAssistance(Ads::HelpfullAdsType::Ammo, nullptr);
  EXPECT_EQ(ads.OffersShown(), 1);
  EXPECT_EQ(no, 2);
  // 60 frames of 0.02 s are 1.2 s, just past the cooldown of 1.
  h.Frames(60, 0.02f);
  ads.AnswerSource = [](const Ads::HelpfullAds&) { return true; };
  ads.OfferAssistance(Ads::HelpfullAdsType::Ammo, answer);
  EXPECT_EQ(yes, 1);
  // The cooldown is waited out again, so that it cannot be what answers the unknown kind.
  h.Frames(60, 0.02f);
  try {
    ads.OfferAssistance(Ads::HelpfullAdsType::Heal, nullptr);
    ADD_FAILURE() << "no throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "HelpfullAds for Heal type not found!");
  }
}

}  // namespace
