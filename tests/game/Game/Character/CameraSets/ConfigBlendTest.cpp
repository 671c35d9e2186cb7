// Switching config modes and the eased blend of the working values; getters and setters.
#include "CameraSetsFixture.h"

#include <stdexcept>

#include "eng/core/Application.h"
#include "eng/ui/GUI.h"
#include "Game/Character/Config/CollisionConfig.h"
#include "Game/Character/Config/FlyConfig.h"
#include "Game/Character/Config/ThirdPersonConfigBIG.h"

namespace camsets_test {

using Game::Character::Config::CollisionConfig;
using Game::Character::Config::Config;
using Game::Character::Config::FlyConfig;
using Game::Character::Config::ThirdPersonConfigBIG;

class ConfigBlendTest : public ::testing::Test {
 protected:
  eng::test::Harness h{0.125f};
  ThirdPersonConfigBIG& cfg = MakeConfig<ThirdPersonConfigBIG>(h);
  BlendDriver& driver = h.CreateWith<BlendDriver>("Mode");
  void SetUp() override { driver.config = &cfg; }
};

TEST_F(ConfigBlendTest, AimBlendsWithTheEaseOutCurveAndLands) {
  ASSERT_EQ(cfg.GetCurrentMode(), "Default");
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 60);
  ASSERT_TRUE(cfg.SetCameraMode("Aim"));
  // Nothing moves before the first blend step.
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 60);

  h.Frame();  // 0.125 s of 0.25 s: w = 0.625
  EXPECT_FLOAT_EQ(cfg.GetTransitionTime("Aim"), 0.5f);
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 47.5f);
  EXPECT_FLOAT_EQ(cfg.GetFloat("FollowCoef"), 0.375f);
  h.Frame();
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 40);
  EXPECT_FLOAT_EQ(cfg.GetFloat("FollowCoef"), 0);
  h.Frames(3);
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 40);
  EXPECT_FLOAT_EQ(cfg.GetTransitionTime("Aim"), 1);
}

TEST_F(ConfigBlendTest, SwitchingBackHalfWayStartsFromTheShownValues) {
  ASSERT_TRUE(cfg.SetCameraMode("Aim"));
  h.Frame();
  ASSERT_FLOAT_EQ(cfg.GetFloat("FOV"), 47.5f);
  ASSERT_TRUE(cfg.SetCameraMode("Default"));
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 47.5f);
  h.Frame();
  // 47.5 toward 60 with w = 0.625, not 40 toward 60.
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 47.5f + 12.5f * 0.625f);
  EXPECT_FLOAT_EQ(cfg.GetFloat("FollowCoef"), 0.375f + 0.625f * 0.625f);
  h.Frame();
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 60);
}

TEST_F(ConfigBlendTest, OnlyTheOwningModeDrivesTheBlend) {
  driver.config = nullptr;
  ASSERT_TRUE(cfg.SetCameraMode("Aim"));
  h.Frames(4);
  // The engine's frame callbacks never run the blend of a parameter set.
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 60);
  EXPECT_FLOAT_EQ(cfg.TransitionElapsed(), 0);
}

TEST_F(ConfigBlendTest, SwitchesThatChangeNothingAreRefused) {
  std::vector<std::string> starts;
  cfg.TransitionStartCallback = [&](const std::string& a, const std::string& b) { starts.push_back(a + ">" + b); };
  EXPECT_FALSE(cfg.SetCameraMode("Default"));
  EXPECT_FALSE(cfg.SetCameraMode("Bike"));  // only the vehicle camera's set has it
  EXPECT_TRUE(cfg.SetCameraMode("Aim"));
  h.Frame();
  EXPECT_FALSE(cfg.SetCameraMode("Aim"));  // no restart
  EXPECT_FLOAT_EQ(cfg.TransitionElapsed(), 0.125f);
  EXPECT_EQ(starts, std::vector<std::string>{"Default>Aim"});
  EXPECT_EQ(cfg.GetCurrentMode(), "Aim");
}

TEST_F(ConfigBlendTest, TransitCallbackSeesTheBlendWhileItRuns) {
  std::vector<float> ts;
  cfg.TransitCallback = [&](const std::string& mode, float t) {
    EXPECT_EQ(mode, "Crouch");
    ts.push_back(t);
  };
  h.SetFrameDt(0.1f);
  ASSERT_TRUE(cfg.SetCameraMode("Crouch"));
  h.Frames(4);
  ASSERT_EQ(ts.size(), 2u);  // 0.4, 0.8; then 1 ends it
  EXPECT_NEAR(ts[0], 0.4f, 1e-5f);
  EXPECT_NEAR(ts[1], 0.8f, 1e-5f);
  // Crouch holds the same values as Default.
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 60);
  EXPECT_FLOAT_EQ(cfg.GetFloat("Distance"), 2);
}

TEST_F(ConfigBlendTest, StoredKindsFollowTheSwitchAtOnce) {
  cfg.SetBool("Aim", "Orthographic", true);
  ASSERT_TRUE(cfg.SetCameraMode("Aim"));
  EXPECT_TRUE(cfg.GetBool("Orthographic"));
  EXPECT_TRUE(cfg.IsBool("Orthographic"));

  auto& col = MakeConfig<CollisionConfig>(h);
  col.SetString("Transformer", "IgnoreCollisionTag", "Robot");
  col.SetSelection("Transformer", "CollisionAlgorithm", 2);
  EXPECT_EQ(col.GetSelection("CollisionAlgorithm"), "Simple");
  ASSERT_TRUE(col.SetCameraMode("Transformer"));
  EXPECT_EQ(col.GetString("IgnoreCollisionTag"), "Robot");
  EXPECT_EQ(col.GetSelection("CollisionAlgorithm"), "Volumetric");
}

TEST_F(ConfigBlendTest, ZeroTransitionSwitchesAtOnce) {
  cfg.Transitions.Set("Aim", 0);
  ASSERT_TRUE(cfg.SetCameraMode("Aim"));
  EXPECT_FLOAT_EQ(cfg.GetTransitionTime("Aim"), 1);  // no 0/0 while nothing has run yet
  h.Frame();
  EXPECT_FLOAT_EQ(cfg.GetFloat("FOV"), 40);
}

TEST_F(ConfigBlendTest, EditsOfTheCurrentModeReachTheWorkingValues) {
  cfg.SetFloat("Default", "Distance", 3.5f);
  EXPECT_FLOAT_EQ(cfg.GetFloat("Distance"), 2);
  h.Frame();  // the blend clock runs from waking, so the edit eases in over the first 0.25 s
  EXPECT_FLOAT_EQ(cfg.GetFloat("Distance"), 2 + 1.5f * 0.625f);
  h.Frame();
  EXPECT_FLOAT_EQ(cfg.GetFloat("Distance"), 3.5f);
  cfg.SetFloat("Default", "Distance", 4);
  h.Frame();
  EXPECT_FLOAT_EQ(cfg.GetFloat("Distance"), 4);
  EXPECT_FLOAT_EQ(cfg.GetFloatMin("Distance"), 0);  // min and max kept
  EXPECT_FLOAT_EQ(cfg.GetFloatMax("Distance"), 10);
}

TEST_F(ConfigBlendTest, ReadsOfNamesNotHeldGiveTheirDefaults) {
  auto& fly = MakeConfig<FlyConfig>(h);
  EXPECT_FLOAT_EQ(fly.GetFloat("Default", "DefaultYRotation"), -1);
  EXPECT_FLOAT_EQ(cfg.GetFloat("Nope", "FOV"), -1);
  EXPECT_FLOAT_EQ(cfg.GetFloatMin("Default", "Nope"), -1);
  EXPECT_FLOAT_EQ(cfg.GetFloatMax("Default", "Nope"), -1);
  EXPECT_EQ(cfg.GetVector2("Default", "Nope"), eng::Vector2::zero());
  EXPECT_EQ(cfg.GetVector3("Default", "Nope"), eng::Vector3::zero());
  EXPECT_FALSE(cfg.GetBool("Default", "Nope"));
  EXPECT_FALSE(cfg.GetString("Default", "Nope").has_value());
  EXPECT_FALSE(cfg.GetSelection("Default", "FOV").has_value());  // wrong kind reads as not held
  EXPECT_FALSE(cfg.IsFloat("Nope"));
  EXPECT_TRUE(cfg.IsFloat("FOV"));
  EXPECT_TRUE(cfg.IsVector3("TargetOffset"));
  EXPECT_FALSE(cfg.IsBool("FOV"));
  // The key-only blended reads are for names every set holds.
  EXPECT_THROW(cfg.GetFloat("Nope"), std::out_of_range);
  EXPECT_THROW(cfg.GetVector2("FOV"), std::out_of_range);
  EXPECT_THROW(cfg.GetVector3Direct("Nope"), std::out_of_range);
  // Setters on names not held change nothing.
  cfg.SetFloat("Default", "Nope", 1);
  cfg.SetFloat("Nope", "FOV", 1);
  EXPECT_FALSE(cfg.Params.Find("Default")->Contains("Nope"));
}

TEST_F(ConfigBlendTest, SelectionByTextTakesOnlyAnOption) {
  auto& col = MakeConfig<CollisionConfig>(h);
  col.SetSelection("Default", "CollisionAlgorithm", std::string_view("Sideways"));
  EXPECT_EQ(col.GetSelection("CollisionAlgorithm"), "Simple");
  col.SetSelection("Default", "CollisionAlgorithm", std::string_view("Spherical"));
  EXPECT_EQ(col.GetSelection("CollisionAlgorithm"), "Spherical");
  col.SetSelection("Default", "CollisionAlgorithm", 7);  // an index past the options reads as none
  EXPECT_FALSE(col.GetSelection("CollisionAlgorithm").has_value());
}

TEST_F(ConfigBlendTest, AddedModesCopyDefaultAndDeletedOnesGoWithTheirTime) {
  cfg.ModeIndex = 3;
  cfg.AddMode("Swim");
  ASSERT_TRUE(cfg.Params.Contains("Swim"));
  EXPECT_FLOAT_EQ(*cfg.Transitions.Find("Swim"), 0.25f);
  EXPECT_FLOAT_EQ(cfg.GetFloat("Swim", "FOV"), 60);
  cfg.DeleteMode("Swim");
  EXPECT_FALSE(cfg.Params.Contains("Swim"));
  EXPECT_FALSE(cfg.Transitions.Contains("Swim"));
  EXPECT_EQ(cfg.ModeIndex, 0);

  auto& col = MakeConfig<CollisionConfig>(h);
  col.AddMode("Tiny");
  // A copied mode keeps the options of its selections, so it stays readable.
  EXPECT_EQ(col.GetSelection("Tiny", "CollisionAlgorithm"), "Simple");
}

TEST_F(ConfigBlendTest, LiveWindowDrawsOnlyWhenAskedForAndOnlyInDebugBuilds) {
  h.Frames(2);
  int quiet = eng::GUI::drawCalls();
  cfg.EnableLiveGUI(true);
  h.Frames(2);
  // A tuning tool of debug builds: release builds never show it.
  if (eng::Application::isDebugBuild()) EXPECT_GT(eng::GUI::drawCalls(), quiet);
  else EXPECT_EQ(eng::GUI::drawCalls(), quiet);
  EXPECT_EQ(h.log().ErrorCount(), 0);
  // Drawing edits nothing by itself.
  EXPECT_FLOAT_EQ(cfg.GetFloat("Default", "FOV"), 60);
}

}  // namespace camsets_test
