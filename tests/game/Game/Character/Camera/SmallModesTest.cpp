// The death, shop and empty modes, the underwater look and the crosshatch pass.
#include <gtest/gtest.h>

#include <cmath>

#include "CameraRig.h"
#include "Core/BaseProfile.h"
#include "Game/Character/UnderwaterEffect.h"
#include "Game/PostEffect/PostEffectDrawingCrosshatch.h"
#include "eng/math/Mathf.h"
#include "eng/render/Light.h"
#include "eng/render/Texture.h"

using namespace camtest;
using eng::Mathf;

namespace {

// The angle is measured from +z toward +x in radians, so +z gives 0 and +x gives pi/2. It jumps
// from pi to -pi behind -z, so two headings are compared with DeltaAngle and not by plain
// subtraction.
float Heading(const eng::Vector3& f) { return std::atan2(f.x, f.z); }

// At 0.5 rad/s a full turn takes 2 pi / 0.5 = 12.57 s. With frames of 0.02 s a quarter is 157
// frames, or 89.95 degrees, and four of them make 359.8, which is why the heading checks allow
// half a degree.
TEST(DeadModeTest, OrbitsOnceIn2PiOverTheSpeedAtAFixedDistanceAndPitch) {
  eng::test::Harness h;
  Rig rig(h);
  rig.dead->GetComponent<C::Config::DeadConfig>()->SetBool("Default", "Collision", false);
  rig.Start(rig.dead);
  // About 10.2 units. The orbit must keep this starting distance and not take over the "Distance"
  // of 2 from the built-in dead set.
  float distance = std::sqrt(2.0f * 2.0f + 10.0f * 10.0f);  // where the camera was when the mode began
  // The mode places the camera during a frame, so the starting heading is read only after one.
  h.Frame();
  float start = Heading(rig.cam()->forward());
  const float period = 2 * Mathf::PI / 0.5f;
  int quarter = static_cast<int>(period / 4 / h.frameDt() + 0.5f);
  h.Frames(quarter);
  // The difference is signed: +90 also fixes the direction of the orbit, which a distance between
  // headings would not.
  EXPECT_NEAR(Mathf::DeltaAngle(start * Mathf::Rad2Deg, Heading(rig.cam()->forward()) * Mathf::Rad2Deg), 90.0f, 0.5f);
  h.Frames(3 * quarter);
  EXPECT_NEAR(Mathf::DeltaAngle(start * Mathf::Rad2Deg, Heading(rig.cam()->forward()) * Mathf::Rad2Deg), 0.0f, 0.5f);
  EXPECT_NEAR(eng::Vector3::Distance(rig.cam()->position(), rig.dead->CameraTargetPoint()), distance, 1e-3f);
  // The 50 degrees are the "Angle" of the built-in dead set, looking down, hence the minus sign.
  EXPECT_NEAR(-std::asin(rig.cam()->forward().y) * Mathf::Rad2Deg, 50.0f, 0.01f);
}

// Each frame leaves 99% of the gap, so 60 frames leave 0.99^60 = 0.547 of it at either frame time.
// Easing scaled by time would give two different ratios, and one of the two passes would fail.
TEST(ShopModeTest, EasesAFixedShareOfTheWayPerFrameWhateverTheFrameTime) {
  for (float dt : {1.0f / 60, 1.0f / 30}) {
    eng::test::Harness h(dt);
    Rig rig(h);
    eng::Transform* weapon = h.Create("Weapon").transform();
    weapon->SetPosition({0, 1, 5});
    rig.target->SetPosition({0, 1, 5});
    rig.Start(rig.shop);
    eng::GameObject* finder = rig.shop->PositionFinder();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->name(), "Position Finder");
    EXPECT_EQ(finder->transform()->position(), eng::Vector3(-2, 1, 5));
    // Taken before the first frame, so that exactly 60 easing steps lie between the two distances.
    float d0 = eng::Vector3::Distance(rig.cam()->position(), finder->transform()->position());
    h.Frames(60);
    float d = eng::Vector3::Distance(rig.cam()->position(), finder->transform()->position());
    EXPECT_NEAR(d / d0, std::pow(0.99f, 60.0f), 1e-3f) << dt;

    weapon->SetPosition({0, 1, 20});
    // No frame runs between this call and the check: a new target must move the finder at once,
    // keeping its offset of -2 along x.
    rig.manager->SetCameraTarget(weapon);
    EXPECT_EQ(finder->transform()->position(), eng::Vector3(-2, 1, 20));
    EXPECT_FALSE(rig.shop->SetCameraConfigMode("Default"));
  }
}

TEST(EmptyModeTest, LooksAtTheTargetOnceAndLeavesTheCameraAlone) {
  eng::test::Harness h;
  Rig rig(h);
  rig.Start(rig.empty);
  h.Frame();
  eng::Vector3 toTarget = (rig.target->position() - rig.cam()->position()).normalized();
  EXPECT_NEAR(eng::Vector3::Dot(rig.cam()->forward(), toTarget), 1.0f, 1e-5f);
  // The camera is moved from outside the mode; exact equality five frames later shows that nothing
  // wrote its position in between.
  rig.cam()->SetPosition({7, 7, 7});
  h.Frames(5);
  EXPECT_EQ(rig.cam()->position(), eng::Vector3(7, 7, 7));
  EXPECT_FALSE(rig.empty->SetCameraConfigMode("Aim"));
  EXPECT_FALSE(rig.empty->SetCameraConfigMode("Default"));
}

// Fog lives in static render settings shared by the whole process, so it is reset before and after
// each test. The harness is declared ahead of the rig because members are built in that order and
// the rig takes it.
class UnderwaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::RenderSettings::Reset();
    // Set before the effect wakes up: this is the colour expected back once the camera leaves the
    // water.
    eng::RenderSettings::fogColor = eng::Color(0.7f, 0.8f, 0.9f, 1);
    // The empty mode leaves the camera where the tests put it, so its height alone decides whether
    // it is under water.
    rig.Start(rig.empty);
    eng::GameObject& go = h.Create("Underwater");
    // The object stays inactive until the colour and distance are filled in, so the effect does
    // not start with its defaults.
    go.SetActive(false);
    water = go.AddComponent<C::UnderwaterEffect>();
    water->FogColor = eng::Color(0, 0.3f, 0.4f, 1);
    water->FogStartDistance = 20;
    go.SetActive(true);
    rig.cam()->SetPosition({0, 0, 0});
    h.Frame();
  }
  void TearDown() override { eng::RenderSettings::Reset(); }
  eng::test::Harness h;
  Rig rig{h};
  C::UnderwaterEffect* water = nullptr;
};

// The reported value acts as the height of the surface. With the camera at 0, a surface at 0.05 is
// too close to count and one at 0.2 turns the look on.
TEST_F(UnderwaterTest, TurnsOnBelowTheSurfaceMarginAndOffWhenNoLongerReported) {
  water->SetDepth(0.05f);
  h.Frame();
  EXPECT_FALSE(water->EffectEnabled());
  water->SetDepth(0.2f);
  h.Frame();
  EXPECT_TRUE(water->EffectEnabled());
  EXPECT_EQ(eng::RenderSettings::fogColor, water->FogColor);
  EXPECT_EQ(eng::RenderSettings::fogEndDistance, 20.0f);
  // Fog starts at a quarter of its end distance: 20 / 4 = 5.
  EXPECT_EQ(eng::RenderSettings::fogStartDistance, 5.0f);
  EXPECT_EQ(rig.camera->clearFlags, eng::CameraClearFlags::SolidColor);
  EXPECT_EQ(rig.camera->backgroundColor, water->FogColor);
  h.Frame();  // the sensor stopped reporting: the last height holds while the camera is below it
  EXPECT_TRUE(water->EffectEnabled());
  // 0.2 - 0.15 leaves the camera 0.05 under the last height, the same gap that was too small at
  // the start.
  rig.cam()->SetPosition({0, 0.15f, 0});
  h.Frame();
  EXPECT_FALSE(water->EffectEnabled());
  EXPECT_EQ(water->Depth(), C::UnderwaterEffect::NoWater);
  EXPECT_EQ(eng::RenderSettings::fogColor, eng::Color(0.7f, 0.8f, 0.9f, 1));
  EXPECT_EQ(rig.camera->clearFlags, eng::CameraClearFlags::Skybox);
  EXPECT_FALSE(eng::RenderSettings::fog);  // nothing stored: the lowest quality level
  // Even far down the look stays off, because the old height was dropped on leaving and nothing
  // has reported a new one.
  rig.cam()->SetPosition({0, -5, 0});
  h.Frame();
  EXPECT_FALSE(water->EffectEnabled());
  EXPECT_EQ(C::UnderwaterEffect::Instance(), water);
}

// Fog settings come from the stored profile on leaving: the far clip of 400 becomes the end and a
// quarter of it, 100, the start. The camera must spend a frame under water first, or there is
// nothing to leave.
TEST_F(UnderwaterTest, LeavingTheWaterGivesTheQualityLevelsFogBack) {
  BaseProfile::StoreValue(2, "QualityLevel");
  BaseProfile::StoreValue(400.0f, "FarClipPlane");
  water->SetDepth(1);
  h.Frame();
  rig.cam()->SetPosition({0, 2, 0});
  h.Frame();
  EXPECT_TRUE(eng::RenderSettings::fog);
  EXPECT_EQ(eng::RenderSettings::fogMode, eng::FogMode::Linear);
  EXPECT_EQ(eng::RenderSettings::fogEndDistance, 400.0f);
  EXPECT_EQ(eng::RenderSettings::fogStartDistance, 100.0f);
}

class CrosshatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& cam = h.Create("Cam");
    a = cam.AddComponent<Game::PostEffect::PostEffectDrawingCrosshatch>();
    b = h.Create("Other").AddComponent<Game::PostEffect::PostEffectDrawingCrosshatch>();
    h.Frame();
  }
  eng::test::Harness h;
  Game::PostEffect::PostEffectDrawingCrosshatch *a = nullptr, *b = nullptr;
  // Width and height differ so that swapping them in "_ScreenResolution" would be noticed.
  eng::RenderTexture source{64, 32}, destination{64, 32};
};

TEST_F(CrosshatchTest, FeedsTheShaderAndWrapsItsTime) {
  ASSERT_NE(a->ScShader, nullptr);
  a->timeX = 99.0f;
  a->OnRenderImage(&source, &destination);  // a frame's time on
  eng::Material* m = a->Material();
  EXPECT_NEAR(m->GetFloat("_TimeX"), 99.02f, 1e-3f);
  EXPECT_EQ(m->GetFloat("_Distortion"), 2.0f);
  EXPECT_EQ(m->GetVector("_ScreenResolution"), eng::Vector4(64, 32, 0, 0));
  // 99.99 + 0.02 passes 100, and the time then restarts at exactly 0 without carrying over the
  // 0.01. The material pointer from the first call is read again below, so both calls must use the
  // same material.
  a->timeX = 99.99f;
  a->OnRenderImage(&source, &destination);
  EXPECT_EQ(a->timeX, 0.0f);
  EXPECT_EQ(m->GetFloat("_TimeX"), 0.0f);
}

TEST_F(CrosshatchTest, TheSharedWidthReachesEveryInstanceNextFrame) {
  Game::PostEffect::PostEffectDrawingCrosshatch::ChangeWidth = 5;
  h.Frame();
  EXPECT_EQ(a->Width, 5.0f);
  EXPECT_EQ(b->Width, 5.0f);
  // The width is static and outlives the test, so it is put back for those that follow. The EXPECT
  // checks above do not return early, so this line runs even when they fail.
  Game::PostEffect::PostEffectDrawingCrosshatch::ChangeWidth = 2;
}

TEST_F(CrosshatchTest, WithoutTheShaderTheFramePassesThroughAndDisablingDropsTheMaterial) {
  a->OnRenderImage(&source, &destination);
  EXPECT_TRUE(a->HasMaterial());
  a->SetEnabled(false);
  EXPECT_FALSE(a->HasMaterial());
  b->ScShader = nullptr;
  float t = b->timeX;
  // Without a shader no material is created and the time stands still, which is why the exact
  // comparison holds.
  b->OnRenderImage(&source, &destination);
  EXPECT_FALSE(b->HasMaterial());
  EXPECT_EQ(b->timeX, t);
}

}  // namespace
