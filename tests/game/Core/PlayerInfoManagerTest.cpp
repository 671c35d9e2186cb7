// The counters' bounds, VIP bonus and threshold saving, which the conversion and the reset rely on.
#include "Core/PlayerInfoManager.h"

#include <gtest/gtest.h>

#include "Core/BaseProfile.h"
#include "eng/core/Prefs.h"
#include "eng/test/Harness.h"

namespace {

class PlayerInfoManagerTest : public ::testing::Test {
 protected:
  eng::test::Harness h;
  PlayerInfoManager* counters = nullptr;

  // The prefs are opened before the manager exists, because creating it already stores the start
  // values that the first test reads back.
  void SetUp() override {
    ASSERT_TRUE(h.engine().prefs().Open(h.folder()));
    counters = &h.CreateWith<PlayerInfoManager>("Counters");
  }
  // Reads the stored value, not the manager's live one, so a test can tell a change from a save.
  int Saved(PlayerInfoType t) { return BaseProfile::GetValue<int>(PlayerInfoManager::Key(t)); }
};

TEST_F(PlayerInfoManagerTest, AFreshInstallStoresEveryStartValue) {
  EXPECT_EQ(PlayerInfoManager::Key(PlayerInfoType::Money), "MoneyPlayerInfo");
  EXPECT_EQ(Saved(PlayerInfoType::LvL), 1);
  EXPECT_EQ(Saved(PlayerInfoType::TotalTimeInGame), 0);
}

// At VIP level 2 money gains 20 percent, 55 + 11 = 66, and experience 40 percent, 55 + 22 = 77.
// The bonus applies only when the last argument asks for it.
TEST_F(PlayerInfoManagerTest, BoundsAndTheVipBonus) {
  PlayerInfoManager::SetVipLevel(2);
  counters->ChangeInfoValue(PlayerInfoType::Money, 55, true);
  EXPECT_EQ(PlayerInfoManager::Money(), 66);
  counters->ChangeInfoValue(PlayerInfoType::Experience, 55, true);
  EXPECT_EQ(PlayerInfoManager::Experience(), 77);
  EXPECT_EQ(counters->GetVipMult(PlayerInfoType::Money), 20.0f);

  PlayerInfoManager::SetMoney(-5);
  EXPECT_EQ(PlayerInfoManager::Money(), 0);
  PlayerInfoManager::SetLevel(50);
  counters->ChangeInfoValue(PlayerInfoType::LvL, 1, false);
  EXPECT_EQ(PlayerInfoManager::Level(), 50);
  // The level stays at its cap of 50, yet the last change records the requested 1, not the 0 that
  // took effect.
  EXPECT_EQ(counters->InfoItems.at(PlayerInfoType::LvL).lastValueChange, 1);
  PlayerInfoManager::SetMoney(PlayerInfoManager::MoneyMaxValue);
  counters->ChangeInfoValue(PlayerInfoType::Money, 1000000, false);
  EXPECT_EQ(PlayerInfoManager::Money(), PlayerInfoManager::MoneyMaxValue);
  counters->AddSpendMoney(-2000000);
  // Spent money may go negative, unlike money itself, but stops at -1000000.
  EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), -1000000);
}

// The rise is measured from the last saved value: 999 stays unsaved, one more makes 1000 and is
// written. A fall to 500 is not written until everything is saved explicitly.
TEST_F(PlayerInfoManagerTest, MoneySavesOnceItHasRisenByTheThreshold) {
  counters->ChangeInfoValue(PlayerInfoType::Money, 999, false);
  EXPECT_EQ(Saved(PlayerInfoType::Money), 0);
  counters->ChangeInfoValue(PlayerInfoType::Money, 1, false);
  EXPECT_EQ(Saved(PlayerInfoType::Money), 1000);
  counters->ChangeInfoValue(PlayerInfoType::Money, -500, false);
  EXPECT_EQ(Saved(PlayerInfoType::Money), 1000);
  counters->SaveAllInfoValues();
  EXPECT_EQ(Saved(PlayerInfoType::Money), 500);
  // Gems save on every rise; subscribers hear every change.
  std::vector<int> heard;
  counters->AddOnValueChangedEvent(PlayerInfoType::Gems, [&](int v) { heard.push_back(v); });
  PlayerInfoManager::SetGems(3);
  EXPECT_EQ(Saved(PlayerInfoType::Gems), 3);
  EXPECT_EQ(heard, std::vector<int>{3});
}

TEST_F(PlayerInfoManagerTest, StoredValuesAreClampedWhenRead) {
  BaseProfile::StoreValue(99, "VipLvLPlayerInfo");
  BaseProfile::StoreValue(std::string("oops"), "GemsPlayerInfo");
  // Reads the store again: VIP level 99 comes back as 10, and text where a number belongs comes
  // back as 0.
  counters->InitInfoDictionary();
  EXPECT_EQ(PlayerInfoManager::VipLevel(), 10);
  EXPECT_EQ(PlayerInfoManager::Gems(), 0);
  EXPECT_EQ(Saved(PlayerInfoType::Gems), 0);
  // A second manager in a later scene removes itself.
  h.CreateWith<PlayerInfoManager>("Second");
  // The frame lets the second object's removal finish before it is looked up by name.
  h.Frame();
  EXPECT_EQ(&PlayerInfoManager::Instance(), counters);
  EXPECT_EQ(eng::GameObject::Find("Second"), nullptr);
}

}  // namespace
