// The counters across scenes: lifetime totals while the menu or the game runs, subscribers dropped and
// everything saved when those scenes end, and the saves on pause, the pause panel and quit.
#include "Core/BaseProfile.h"
#include "Core/PlayerInfoManager.h"
#include "Game/UI/UIGame.h"
#include "SceneFlowFixture.h"

namespace {

using T = PlayerInfoType;

class PlayerInfoScenesTest : public SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    Load("Menu");
    counters = &h.CreateWith<PlayerInfoManager>("Counters");
  }
  static int Saved(T t) { return BaseProfile::GetValue<int>(PlayerInfoManager::Key(t)); }
  PlayerInfoManager* counters = nullptr;
};

TEST_F(PlayerInfoScenesTest, LifetimeTotalsCountOnlyEarningsAndOnlyInTheMenuAndTheGame) {
  // The manager woke after the menu's load: its totals start with the next scene.
  Load("Game");
  counters->ChangeInfoValue(T::Gems, 5, false);
  counters->ChangeInfoValue(T::Gems, -3, false);
  counters->ChangeInfoValue(T::Money, 100, false);
  counters->ChangeInfoValue(T::Money, -50, false);
  EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 5);
  EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 100);
  EXPECT_EQ(Saved(T::AllReceivedGems), 5);

  // Subscribed once per scene, not once per load seen.
  Load("Menu");
  Load("Game");
  counters->ChangeInfoValue(T::Gems, 1, false);
  EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 6);

  Load("PerformanceDetecting");
  counters->ChangeInfoValue(T::Gems, 1, false);
  counters->ChangeInfoValue(T::Money, 10, false);
  EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 6);
  EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 100);
}

TEST_F(PlayerInfoScenesTest, LeavingASceneDropsItsSubscribersAndSavesEverything) {
  std::vector<int> heard;
  counters->AddOnValueChangedEvent(T::Money, [&](int v) { heard.push_back(v); });
  counters->ChangeInfoValue(T::Money, 300, false);
  EXPECT_EQ(Saved(T::Money), 0);  // below the threshold
  Load("Game");
  EXPECT_EQ(Saved(T::Money), 300);
  counters->ChangeInfoValue(T::Money, 1, false);
  EXPECT_EQ(heard, std::vector<int>{300});
  // The manager outlived the menu; a copy in the game scene removed itself.
  h.CreateWith<PlayerInfoManager>("Copy");
  h.Frame();
  EXPECT_EQ(&PlayerInfoManager::Instance(), counters);
}

TEST_F(PlayerInfoScenesTest, SavesWhenThePausePanelOpensAndWhenTheAppGoesToTheBackground) {
  Load("Game");
  Game::UI::UIGame* ui = Game::UI::UIGame::Instance();
  ASSERT_NE(ui, nullptr);
  counters->ChangeInfoValue(T::Money, 200, false);
  ui->Pause();
  EXPECT_EQ(Saved(T::Money), 200);
  ui->Resume();

  counters->ChangeInfoValue(T::Experience, 40, false);
  h.engine().SetApplicationPause(false);
  EXPECT_EQ(Saved(T::Experience), 0);
  h.engine().SetApplicationPause(true);
  EXPECT_EQ(Saved(T::Experience), 40);
}

TEST_F(PlayerInfoScenesTest, QuitSavesEveryCounter) {
  counters->ChangeInfoValue(T::Money, 999, false);
  h.engine().Shutdown();
  EXPECT_EQ(Saved(T::Money), 999);
}

}  // namespace
