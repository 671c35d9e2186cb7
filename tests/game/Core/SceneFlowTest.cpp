// Delayed scene changes with and without the loading screen, the spinner, level records and game flags.
#include "SceneFlowFixture.h"

#include "Core/AsyncSceneLoader.h"
#include "Core/BaseProfile.h"
#include "Core/LevelsProfile.h"
#include "Core/LoadSceneTrigger.h"
#include "Core/MApplication.h"
#include "Game/Managers/GameManager.h"
#include "eng/core/Time.h"
#include "eng/ui/GUI.h"

namespace {

using Scenes = Constants::Scenes;
using MenuState = Constants::MenuState;

// Every test starts in the menu scene with a controller of that scene, so replacing the scene also
// destroys the controller.
class LoadSceneControllerTest : public SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    // The menu state is static and outlives scenes and tests. Without the reset, a value left by
    // one test would show up in the next.
    MApplication::SetMenuState(MenuState::None);
    Load("Menu");
    controller = &h.CreateWith<LoadSceneController>("Controller");
  }
  LoadSceneController* controller = nullptr;
};

// The route without a loader: wait for Delay, block the main thread once for 500 ms, set the menu
// state, replace the scene. The fixture collects the requested blocking times in holds instead of
// sleeping.
TEST_F(LoadSceneControllerTest, WithoutALoaderHoldsHalfASecondAfterTheDelayThenReplacesTheScene) {
  controller->SceneToLoad = Scenes::Game;
  controller->Delay = 2;
  controller->MenuState = MenuState::Levels;
  controller->Load();
  // A frame is 0.25 s here, so seven frames stop one short of the two-second delay and the eighth
  // reaches it.
  h.Frames(7);  // 1.75 s
  EXPECT_TRUE(holds.empty());
  EXPECT_EQ(Active(), "Menu");
  h.Frame();  // 2 s
  EXPECT_EQ(holds, std::vector<int>{500});
  EXPECT_EQ(Active(), "Game");
  // The controller belonged to the menu scene, so its absence shows a replacement and not an added
  // scene.
  EXPECT_EQ(eng::GameObject::Find("Controller"), nullptr);
  EXPECT_EQ(MApplication::MenuState(), MenuState::Levels);
}

// With a loader set, the controller hands the load over: the main thread is not blocked, and the
// controller's own MenuState is not applied, so the static state stays None.
TEST_F(LoadSceneControllerTest, WithALoaderGoesThroughTheLoadingScreenAndKeepsTheMenuState) {
  auto& loader = h.CreateWith<AsyncSceneLoader>("Loader");
  // The raw reference dangles once the menu scene is gone. The Ref reads as null then, which is
  // what the last check relies on.
  eng::Ref<AsyncSceneLoader> loaderRef(&loader);
  controller->SceneToLoad = Scenes::Game;
  controller->MenuState = MenuState::Levels;
  controller->Loader = &loader;
  controller->Load();
  h.Frame();
  EXPECT_TRUE(loader.loading);
  for (int i = 0; i < 10 && Active() != "Game"; ++i) h.Frame();
  EXPECT_EQ(Active(), "Game");
  EXPECT_TRUE(holds.empty());
  EXPECT_EQ(MApplication::MenuState(), MenuState::None);
  // The loading screen went with the menu scene.
  EXPECT_EQ(loaderRef.get(), nullptr);
}

TEST_F(LoadSceneControllerTest, AScenePastTheEnumerationIsRefusedWithALine) {
  // The cast makes a number that names no scene, as a damaged scene file could. The refusal must
  // come before the hold, hence the empty holds.
  controller->SceneToLoad = static_cast<Scenes>(7);
  controller->Load();
  h.Frames(2);
  EXPECT_EQ(Active(), "Menu");
  EXPECT_TRUE(holds.empty());
  EXPECT_TRUE(h.log().Contains("no scene numbered 7", eng::LogLevel::Error));
}

TEST_F(LoadSceneControllerTest, ATriggerLoadsOnceOnItsKeyOrAtStart) {
  controller->SceneToLoad = Scenes::PerformanceDetecting;
  auto& trigger = h.CreateWith<LoadSceneTrigger>("Trigger");
  trigger.Controller = controller;
  // Two calls in a row must give one load: a second one would put another 500 into holds.
  trigger.Trigger();
  trigger.Trigger();
  h.Frames(2);
  EXPECT_EQ(holds, std::vector<int>{500});
  EXPECT_EQ(Active(), "PerformanceDetecting");
  // Without a controller: a line, and nothing else.
  auto& lonely = h.CreateWith<LoadSceneTrigger>("Lonely");
  // OnStart is set before the object's first frame, so the trigger fires by itself in that frame
  // and finds no controller.
  lonely.OnStart = true;
  h.Frame();
  EXPECT_TRUE(h.log().Contains("no scene controller is set", eng::LogLevel::Error));
}

// A game scene that does not load leaves the menu as it was, and its key starts the load again.
TEST_F(LoadSceneControllerTest, AfterAFailedLoadTheTriggerStartsAgain) {
  const auto game = h.folder() / "data/Scenes/Game.json";
  // Both routes must recover alike, so each pass reloads the menu and builds a new controller and
  // trigger.
  for (bool withLoader : {false, true}) {
    SCOPED_TRACE(withLoader ? "through the loading screen" : "plain");
    Load("Menu");
    auto& c = h.CreateWith<LoadSceneController>("Controller");
    c.SceneToLoad = Scenes::Game;
    if (withLoader) c.Loader = &h.CreateWith<AsyncSceneLoader>("Loader");
    auto& trigger = h.CreateWith<LoadSceneTrigger>("Trigger");
    trigger.Controller = &c;
    // The file is broken on disk just before the trigger, so the failure happens in the load
    // itself and not in the choice of the scene.
    Write(game, "{ not a scene");
    trigger.Trigger();
    h.Frames(8);
    EXPECT_EQ(Active(), "Menu");
    // Once Loading() is false again, the same trigger and controller can be used a second time,
    // which the repaired file below then proves.
    EXPECT_FALSE(c.Loading());
    EXPECT_TRUE(h.log().Contains("Scenes/Game.json unreadable", eng::LogLevel::Error));
    Write(game, R"({"objects":[{"name":"World"}]})");
    trigger.Trigger();
    h.Frames(8);
    EXPECT_EQ(Active(), "Game");
    EXPECT_NE(eng::GameObject::Find("World"), nullptr);
  }
}

class AsyncSceneLoaderTest : public SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    // 1/64 has an exact binary form, so 32 frames add up to exactly 0.5 s.
    h.SetFrameDt(1.0f / 64);  // exact sums: the spinner's steps fall between frames
    Load("Menu");
    loader = &h.CreateWith<AsyncSceneLoader>("Loader");
  }
  AsyncSceneLoader* loader = nullptr;
};

TEST_F(AsyncSceneLoaderTest, TheSpinnerWaitsHalfASecondThenTurnsFiveDegreesATenthHeldByAPause) {
  // A scene that is not on the list keeps the loader on screen only until the load is refused.
  loader->LoadScene("Nowhere");
  struct Check {
    int frames;  // since LoadScene
    float angle;
  };
  // The first turn falls at 0.5 s (frame 32) and the second at 0.6 s (38.4, so seen at frame 39).
  // Frame 93 is 1.453 s, with ten turns from 0.5 to 1.4 s, hence -50. Steps counted from the frame
  // of the previous turn would take 7 whole frames each and give only -45 there, so the table also
  // catches drift.
  const Check table[] = {{31, 0}, {33, -5}, {38, -5}, {39, -10}, {93, -50}};
  int ran = 0;
  for (const Check& c : table) {
    // The table counts frames from LoadScene, so only the difference to the previous row is run.
    h.Frames(c.frames - ran);
    ran = c.frames;
    EXPECT_EQ(loader->angle, c.angle) << "after " << c.frames << " frames";
  }
  EXPECT_FALSE(loader->loading);
  EXPECT_TRUE(h.log().Contains("Nowhere", eng::LogLevel::Error));
  // The time scale is global. It is set back to 1 below so that later tests do not run in stopped
  // time.
  eng::Time::SetTimeScale(0);
  h.Frames(64);
  EXPECT_EQ(loader->angle, -50);
  eng::Time::SetTimeScale(1);
}

TEST_F(AsyncSceneLoaderTest, TheBarFollowsTheLoadUntilTheNewSceneReplacesTheLoader) {
  eng::Ref<AsyncSceneLoader> ref(loader);
  loader->LoadScene("Big");
  loader->LoadScene("Big");  // a second tap loads nothing more
  EXPECT_TRUE(h.log().Contains("already loading", eng::LogLevel::Warning));
  // 31 frames are 0.484 s, just under the half second before the load begins, so the bar has not
  // moved.
  h.Frames(31);
  EXPECT_EQ(loader->progress, 0);
  std::vector<float> seen;
  // The limit of 20 samples ends the loop if the loader never goes. The Ref is tested again after
  // the frame because that frame may have destroyed the loader.
  while (ref.get() && seen.size() < 20) {
    h.Frame();
    if (ref.get()) seen.push_back(ref->progress);
  }
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(Active(), "Big");
  // This stops the test before the lines below index into a list that is too short.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_GT(seen[1], seen[0]);
  // Loading stands at 0.9 at most while the old scene lives; the rest belongs to the switch, which
  // takes the loader with it.
  EXPECT_LE(seen.back(), 0.9f);
  EXPECT_EQ(eng::SceneManager::sceneCount(), 1);
}

TEST(AsyncSceneLoaderLayout, BarAlongTheBottomAndASpinnerSizedByTheScreenWidth) {
  // For 1280 x 720 the track starts at a tenth of the width and 0.8 of the height, 0.8 wide and
  // 0.05 high. The bar is a quarter of 1024, so 256. The spinner is 1280 / 10 = 128 square with
  // its left edge at 640 - 64 = 576, and the pivot is its centre, 576 + 64 and 360 + 64.
  AsyncSceneLoader::Layout l = AsyncSceneLoader::LayoutFor(1280, 720, 0.25f);
  EXPECT_EQ(l.back, eng::Rect(128, 576, 1024, 36));
  EXPECT_EQ(l.bar, eng::Rect(128, 576, 256, 36));
  EXPECT_EQ(l.spinner, eng::Rect(576, 360, 128, 128));
  EXPECT_EQ(l.pivot, eng::Vector2(640, 424));
  // Integer divisions: 1299 / 2 - 1299 / 20 = 649 - 64, and 1299 / 10 = 129.
  l = AsyncSceneLoader::LayoutFor(1299, 700, 1);
  EXPECT_EQ(l.spinner, eng::Rect(585, 350, 129, 129));
  EXPECT_FLOAT_EQ(l.bar.width, l.back.width);
}

TEST_F(AsyncSceneLoaderTest, DrawsTrackBarAndSpinnerOnlyWhileLoading) {
  // Both sprites cut a part out of one 64 x 32 texture, so a copy of the whole texture would fail
  // the size checks below.
  loader->Spinner = eng::Sprite::Create(std::make_shared<eng::Texture2D>(64, 32, eng::Color32(255, 0, 0, 255)),
                                        eng::Rect(0, 0, 32, 32));
  loader->Back = eng::Sprite::Create(loader->Spinner->texture, eng::Rect(32, 0, 32, 8));
  eng::Ref<AsyncSceneLoader> ref(loader);
  loader->LoadScene("Big");
  // The copies are the sprites' own size; a missing sprite gives no picture and draws nothing.
  ASSERT_NE(loader->spinner, nullptr);
  EXPECT_EQ(loader->spinner->width(), 32);
  EXPECT_EQ(loader->back->height(), 8);
  EXPECT_EQ(loader->bar, nullptr);
  h.Frames(2);  // the first drawing call opens the layer for the next frame
  // Two calls are the track and the spinner; the bar has no sprite.
  EXPECT_EQ(eng::GUI::drawCalls(), 2);
  for (int i = 0; i < 60 && ref; ++i) h.Frame();
  EXPECT_EQ(Active(), "Big");
  h.Frame();
  EXPECT_EQ(eng::GUI::drawCalls(), 0);
}

TEST_F(SceneFlowFixture, LevelRecordsStoreTheirDefaultsOnFirstRead) {
  // The odd spelling is part of the stored key. Correcting it would lose the records players
  // already have.
  EXPECT_EQ(LevelsProfile::GetLevelId(3, LevelsProfile::LevelInfo_isAvaiable), "LevelInfo_3_LevelInfo.isAvaiable");
  LevelInfo fresh = LevelsProfile::GetLevelInfo(3);
  EXPECT_FALSE(fresh.IsAvailable());
  EXPECT_EQ(fresh.StarsCount(), 0);
  // GetValue finds the entry because GetLevelInfo has just written the default under that key.
  EXPECT_FALSE(BaseProfile::GetValue<bool>("LevelInfo_3_LevelInfo.isAvaiable"));
  EXPECT_EQ(BaseProfile::GetValue<int>("LevelInfo_3_LevelInfo.StarsCount"), 0);

  LevelInfo won;
  won.SetIsAvailable(true);
  won.SetStarsCount(2);
  LevelsProfile::SetLevelInfo(3, won);
  EXPECT_TRUE(LevelsProfile::GetLevelInfo(3).IsAvailable());
  EXPECT_EQ(LevelsProfile::GetLevelInfo(3).StarsCount(), 2);

  // A damaged record reads as its default and is stored again.
  BaseProfile::StoreValue(std::string("lots"), "LevelInfo_4_LevelInfo.StarsCount");
  EXPECT_EQ(LevelsProfile::GetLevelInfo(4).StarsCount(), 0);
  EXPECT_EQ(BaseProfile::GetValue<int>("LevelInfo_4_LevelInfo.StarsCount"), 0);
}

// Instance() must not keep a pointer past its scene: it is null before any manager exists, the
// first of two while they live, and null again after the scene is replaced.
TEST_F(SceneFlowFixture, TheGameManagerIsTheFirstRegisteredOrTheFirstFoundAndDiesWithItsScene) {
  using Game::Managers::GameManager;
  Load("Menu");
  EXPECT_EQ(GameManager::Instance(), nullptr);
  auto& first = h.CreateWith<GameManager>("Flags");
  h.CreateWith<GameManager>("MoreFlags");
  EXPECT_EQ(GameManager::Instance(), &first);
  EXPECT_FALSE(GameManager::ShowDebugs);
  Load("Game");
  EXPECT_EQ(GameManager::Instance(), nullptr);
}

}  // namespace
