// The debug tools: the cheat panel and its handlers, the teleport onto the map mark, the test helper's
// shortcuts and their errors, and wiping the stored settings.
#include <gtest/gtest.h>

#include "../Player/PlayerScene.h"
#include "Core/BaseProfile.h"
#include "Core/PlayerInfoManager.h"
#include "Game/Character/Cheats/CheatManager.h"
#include "Game/Character/Cheats/ClearPrefsButton.h"
#include "Game/GlobalComponent/HelpfulAds/HelpfullAdsManager.h"
#include "Game/Managers/GameManager.h"
#include "Game/Tools/TestsHelper.h"
#include "Game/UI/MiniMap.h"
#include "eng/core/Application.h"
#include "eng/input/InputSystem.h"

using namespace playertest;

namespace {

using Game::Character::Cheats::CheatManager;
using Game::GlobalComponent::Qwest::BaseTask;
using Game::GlobalComponent::Qwest::GameEventManager;
using Game::GlobalComponent::Qwest::Qwest;

// Runs the debug tools in a player scene and checks what each shortcut changes in the player, the
// stored money and gems, the quests and the log. The fixture places a hero, the player info and a
// cheat manager wired to its panel, then runs one frame. Tests call the handlers directly, or
// press keys through the input device, and compare the state before and after. Failures are read
// from the log, so tests that count errors depend on what was logged earlier in the same scene.
class DebugToolsTest : public PlayerScene {
 protected:
  void SetUp() override {
    hero = &ScenePlayer({0, 0, 0});
    Manager();
    h.CreateWith<PlayerInfoManager>("PlayerInfoManager");
    panel = &h.Create("CheatPanel");
    eng::GameObject& go = h.Create("Cheats");
    // The object stays inactive while the component is added and given its panel, so that
    // activation finds the panel already set.
    go.SetActive(false);
    cheats = go.AddComponent<CheatManager>();
    cheats->cheatPanel = panel;
    go.SetActive(true);
    // One frame lets the manager decide about the panel before a test looks at it.
    h.Frame();
  }

  CC::Player* hero = nullptr;
  eng::GameObject* panel = nullptr;
  CheatManager* cheats = nullptr;
};

TEST_F(DebugToolsTest, ThePanelShowsOnlyInADebugBuildWhereF1ClosesAndOpensIt) {
  // The scene had it shown; a release build hides it all the same.
  EXPECT_EQ(panel->activeSelf(), eng::Application::isDebugBuild());
  auto& device = eng::input::InputSystem::Of(h.engine()).device();
  // Pressed and released before the frame runs: the tap must still be noticed although the key is
  // up again by then.
  device.KeyDown(eng::KeyCode::F1);
  device.KeyUp(eng::KeyCode::F1);
  h.Frame();
  // Holds in both builds: a debug build has just closed the panel, and a release build never
  // showed it.
  EXPECT_FALSE(panel->activeSelf());
  device.KeyDown(eng::KeyCode::F1);
  device.KeyUp(eng::KeyCode::F1);
  h.Frame();
  EXPECT_EQ(panel->activeSelf(), eng::Application::isDebugBuild());
}

TEST_F(DebugToolsTest, TheHandlersFillHealthStaminaMoneyGemsAndExperience) {
  // Lowered first, so that a refill can be told from a stamina that was full all along.
  hero->stats.stamina.Current = 5;
  // Money and gems are checked as differences, which keeps the test independent of the starting
  // totals.
  const int money = PlayerInfoManager::Money();
  const int gems = PlayerInfoManager::Gems();
  cheats->AddHealth();
  EXPECT_EQ(hero->Health.Current, 1000000.0f);
  EXPECT_EQ(hero->Health.Max, 1000000.0f);
  cheats->ResetStamina();
  EXPECT_EQ(hero->stats.stamina.Current, hero->stats.stamina.Max);
  cheats->AddMoney();
  cheats->GetWeapon();  // money as well
  EXPECT_EQ(PlayerInfoManager::Money(), money + 2000000);
  cheats->AddGems();
  EXPECT_EQ(PlayerInfoManager::Gems(), gems + 10000);
  cheats->AddExperience();
  EXPECT_EQ(Game::Character::Stats::LevelManager::Instance().gatheredExperience, 1000000);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(DebugToolsTest, CompleteTaskMovesTheMarkedQuestOnAndWithoutOneChangesNothing) {
  GameEventManager& events = GameEventManager::Instance();
  BaseTask first, second;
  // A chain of two tasks: the marked quest moves from first to second, and then to no task at all,
  // which counts as completed.
  first.NextTask = &second;
  Qwest quest;
  quest.currentTask = &first;
  // The flag is static and would carry over into other tests, so it is on for this one call only.
  Game::Managers::GameManager::ShowDebugs = true;
  cheats->CompleteTask();
  Game::Managers::GameManager::ShowDebugs = false;
  EXPECT_EQ(quest.GetCurrentTask(), &first);
  EXPECT_TRUE(h.log().Contains("no marked qwest"));
  events.MarkedQwest = &quest;
  cheats->CompleteTask();
  EXPECT_EQ(quest.GetCurrentTask(), &second);
  cheats->CompleteTask();
  EXPECT_EQ(quest.GetCurrentTask(), nullptr);
  EXPECT_TRUE(quest.Completed());
  // The quest and its tasks are locals of this test, so the event manager must not keep a pointer
  // to them.
  events.MarkedQwest = nullptr;
}

TEST_F(DebugToolsTest, TeleportPutsThePlayerOnWhatLiesUnderTheMapMark) {
  eng::GameObject& roof = h.Create("Roof");
  roof.transform()->SetPosition({30, 10, 0});
  // Centred at y 10 and 2 high, the roof has its top at y 11. It spans x 25 to 35 and z -5 to 5,
  // so the mark at (31, 1) is above it.
  roof.AddComponent<eng::BoxCollider>()->SetSize({10, 2, 10});
  auto& map = h.CreateWith<Game::UI::MiniMap>("MiniMap");
  eng::GameObject& mark = h.Create("UserMark");
  map.UserMark = &mark;
  // The mark itself is at y 0, below the roof, so the landing height of 11 can only come from the
  // collider.
  mark.transform()->SetPosition({31, 0, 1});
  h.FixedSteps(1);
  cheats->Teleport();
  const eng::Vector3 onRoof = hero->transform()->position();
  EXPECT_LT(eng::Vector3::Distance(onRoof, {31, 11, 1}), 1e-3f);
  EXPECT_TRUE(h.log().Contains("Teleported Hero onto Roof"));
  // Out over the void: the player stays where it is.
  mark.transform()->SetPosition({1000, 0, 1000});
  cheats->Teleport();
  EXPECT_EQ(hero->transform()->position(), onRoof);
  EXPECT_EQ(h.log().Count("nothing under the map mark"), 1);
}

TEST_F(DebugToolsTest, TheTestHelperHitsAndRagdollsItsEntityAndLogsWhatItCannotDo) {
  auto& helper = h.CreateWith<Game::Tools::TestsHelper>("TestsHelper");
  ASSERT_EQ(helper.CurrentHitEntity.get(), hero);  // the player by default
  const float before = hero->Health.Current;
  // Sent by name, so this also covers finding the method from its string.
  helper.SendMessage("SetDamage");
  EXPECT_EQ(hero->Health.Current, before - 100);
  helper.ChangeOnRagdoll();
  h.Frame();
  EXPECT_NE(hero->CurrentRagdoll(), nullptr);
  helper.HelpfulAds();
  EXPECT_TRUE(h.log().Contains("HelpfullAdsManager is not initialized"));
  auto& ads = h.CreateWith<Game::GlobalComponent::HelpfulAds::HelpfullAdsManager>("Ads");
  // A starting value other than 0 makes the helper's reset visible.
  ads.HelpTimerLength = 120;
  helper.HelpfulAds();
  EXPECT_EQ(ads.HelpTimerLength, 0);

  // Emptied so that the error count at the end covers just the calls below.
  h.log().Clear();
  // A plain hit entity has health but is no humanoid, so the ragdoll request has to be refused
  // with a message.
  helper.CurrentHitEntity = &h.CreateWith<CC::HitEntity>("Barrel");
  helper.ChangeOnRagdoll();
  EXPECT_TRUE(h.log().Contains("Can't change on ragdoll"));
  helper.CurrentHitEntity.Reset();
  helper.SetDamage();
  helper.ChangeOnRagdoll();
  EXPECT_TRUE(h.log().Contains("Don't have hit entity for set damage"));
  EXPECT_TRUE(h.log().Contains("Don't have hit entity for change on ragdoll"));
  // One error from the barrel and one from each of the two calls without an entity.
  EXPECT_EQ(h.log().ErrorCount(), 3);
}

TEST_F(DebugToolsTest, ClearingTheSettingsBringsBackTheDefaults) {
  // Both values differ from the defaults, so what is read after the click shows that the stored
  // ones are gone.
  BaseProfile::SetSoundVolume(0.25f);
  BaseProfile::StoreValue(true, "PerformanceDetected");
  h.CreateWith<Game::Character::Cheats::ClearPrefsButton>("Clear").Click();
  EXPECT_FALSE(BaseProfile::HasKey("PerformanceDetected"));  // the detection runs again
  EXPECT_EQ(BaseProfile::SoundVolume(), 1.0f);
}

}  // namespace
