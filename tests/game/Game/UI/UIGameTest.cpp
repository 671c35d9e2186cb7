// What the scene flow needs of the game UI root: it resumes a paused game when it wakes, tells the pause
// panel's listeners before pausing, and takes screenshots on its key.
#include "Game/UI/UIGame.h"

#include <gtest/gtest.h>

#include "Core/GameplayUtils.h"
#include "Game/Managers/SoundManager.h"
#include "eng/core/Time.h"
#include "eng/input/InputSystem.h"
#include "eng/test/Harness.h"

namespace {

using Game::UI::UIGame;

TEST(UIGameTest, WakesRunningPausesAfterTellingListenersAndShootsOnItsKey) {
  eng::test::Harness h;
  Game::Managers::SoundManager::ResetInstance();
  GameplayUtils::_currentTimeScale = 1;
  GameplayUtils::PauseGame();  // left paused by the menu
  auto& ui = h.CreateWith<UIGame>("UI");
  EXPECT_EQ(UIGame::Instance(), &ui);
  EXPECT_FALSE(GameplayUtils::OnPause());

  bool pausedWhenTold = true;
  ui.OnPausePanelOpen.Add([&] { pausedWhenTold = GameplayUtils::OnPause(); });
  ui.Pause();
  EXPECT_FALSE(pausedWhenTold);
  EXPECT_TRUE(GameplayUtils::OnPause());
  ui.Resume();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);

  ui.HDScreenshots = true;
  eng::input::InputSystem::Of(h.engine()).device().KeyDown(eng::KeyCode::Keypad0);
  h.Frame();
  EXPECT_TRUE(h.log().Contains("Screenshot saved to location: " + h.folder().string() + "/screen-2560x1440-"));
  eng::Destroy(ui.gameObject());
  h.Frame();
  EXPECT_EQ(UIGame::Instance(), nullptr);
  Game::Managers::SoundManager::ResetInstance();
}

}  // namespace
