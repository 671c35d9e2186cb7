// The shipped scenes in one process: first scene, menu, Enter into the game, earnings there, the back key
// to the menu, quit, and a second start on the same player folder that finds the counters.
#include <gtest/gtest.h>

#include "Core/LoadSceneController.h"
#include "Core/PlayerInfoManager.h"
#include "eng/core/Prefs.h"
#include "eng/core/Scene.h"
#include "eng/input/InputSystem.h"
#include "eng/test/Harness.h"

namespace {

using eng::KeyCode;

// An absent active scene yields an empty string, so a comparison with a scene name simply fails
// instead of dereferencing null.
std::string Active() {
  eng::Scene* s = eng::SceneManager::GetActiveScene();
  return s ? s->name() : std::string();
}

// Active() is tested before every frame, so no frame runs when the scene is already there. The
// last comparison tells an arrival on the final frame from running out of frames.
bool RunUntil(eng::test::Harness& h, const std::string& scene, int maxFrames) {
  for (int i = 0; i < maxFrames && Active() != scene; ++i) h.Frame();
  return Active() == scene;
}

// One frame runs with the key held. The release comes after it, so a later Press of the same key
// is a new stroke.
void Press(eng::test::Harness& h, KeyCode key) {
  eng::input::InputSystem::Of(h.engine()).device().KeyDown(key);
  h.Frame();
  eng::input::InputSystem::Of(h.engine()).device().KeyUp(key);
}

// The player folder is opened before the first scene is requested, so that what the scenes read at
// load comes from that folder.
void Start(eng::test::Harness& h, const std::filesystem::path& folder) {
  ASSERT_TRUE(h.engine().LoadBuildList());
  ASSERT_TRUE(h.engine().prefs().Open(folder));
  h.engine().RequestLoad(h.engine().buildList().front().name, eng::LoadSceneMode::Single);
  ASSERT_TRUE(RunUntil(h, "Menu", 200));
}

TEST(SceneFlowRun, FromTheFirstSceneIntoTheGameAndBackKeepsTheCountersAcrossARestart) {
  // The hook is shared by the whole process. An empty function takes the place of the real hold,
  // and the last line of the test clears it again.
  LoadSceneController::BlockMainThread() = [](int) {};
  eng::test::Harness first;
  Start(first, first.folder());
  Press(first, KeyCode::Return);
  ASSERT_TRUE(RunUntil(first, "Game", 200));

  PlayerInfoManager& counters = PlayerInfoManager::Instance();
  PlayerInfoManager::SetVipLevel(2);
  // At VIP level 2 the 55 becomes 66, a fifth more. The gems below are added without the bonus and
  // stay 4.
  counters.ChangeInfoValue(PlayerInfoType::Money, 55, true);  // a pickup with the VIP bonus
  counters.ChangeInfoValue(PlayerInfoType::Gems, 4, false);
  Press(first, KeyCode::Escape);
  ASSERT_TRUE(RunUntil(first, "Menu", 10));
  // Equal addresses show that the counters outlived two scene changes and were not rebuilt.
  EXPECT_EQ(&PlayerInfoManager::Instance(), &counters);
  first.engine().Shutdown();
  first.engine().prefs().Close();
  EXPECT_EQ(first.log().ErrorCount(), 0);

  eng::test::Harness second;
  // The second harness opens the first one's folder, not its own, so these counters can only come
  // from what the first run stored.
  Start(second, first.folder());
  EXPECT_EQ(PlayerInfoManager::Money(), 66);
  EXPECT_EQ(PlayerInfoManager::Gems(), 4);
  EXPECT_EQ(PlayerInfoManager::VipLevel(), 2);
  EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 4);
  EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 66);
  EXPECT_EQ(second.log().ErrorCount(), 0);
  second.engine().Shutdown();
  LoadSceneController::BlockMainThread() = nullptr;
}

}  // namespace
