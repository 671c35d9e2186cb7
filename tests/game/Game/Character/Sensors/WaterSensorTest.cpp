// Water volumes, the downward surface probe, drowning and splash, and the underwater look fed by the
// player's sensor.
#include <gtest/gtest.h>

#include "../Camera/CameraRig.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterWaterSensor.h"
#include "Game/Character/PlayerSurfaceSensor.h"
#include "Game/Character/SurfaceSensor.h"
#include "Game/Character/UnderwaterEffect.h"
#include "Game/Managers/GameManager.h"
#include "SensorScene.h"
#include "eng/render/Light.h"

using namespace sensortest;
using Game::Character::CharacterWaterSensor;
using Game::Character::PlayerSurfaceSensor;
using Game::Character::SurfaceSensor;
using Game::Character::WaterSensor;
using Game::Character::CharacterController::HitEntity;

namespace {

// Writing the position alone reports nothing: the fixed step that follows lets physics find the
// volumes the sphere has entered or left.
void MoveTo(eng::test::Harness& h, eng::Component& c, const eng::Vector3& p) {
  c.transform()->SetPosition(p);
  h.FixedSteps(1);
}

// A spans x from -3 to 3 with its surface at 1, and B spans 1 to 3 with its surface at 1.5, so B
// lies over the right part of A and a sensor can be in one or in both.
TEST(WaterSensorTest, CountsVolumesInAndOutAndKeepsTheHeightOfTheLastEntered) {
  eng::test::Harness h;
  WaterVolume(h, "A", {0, 1, 0}, 6);
  WaterVolume(h, "B", {2, 1.5f, 0}, 2);
  // At x = -10 the sensor is well outside A's edge at -3, so the first check shows the default
  // height, before any entry.
  auto& sensor = SensorBody<WaterSensor>(h, {-10, 0, 0});
  sensor.DebugLog = true;
  h.FixedSteps(1);
  EXPECT_EQ(sensor.CurrWaterSurfaceHeight(), WaterSensor::defaultSurfaceHeight);

  struct Step {
    eng::Vector3 at;
    int count;
    float height;
  };
  // At x = -2 only A is touched: count 1, height 1. At x = 2 both are: count 2, height 1.5. Back
  // at -2 the count falls to 1 but the height stays 1.5, because leaving B does not bring A's
  // height back. At -10 the count is 0 and the height still holds.
  const Step steps[] = {{{-2, 0, 0}, 1, 1.0f}, {{2, 0, 0}, 2, 1.5f}, {{-2, 0, 0}, 1, 1.5f}, {{-10, 0, 0}, 0, 1.5f}};
  for (const Step& s : steps) {
    MoveTo(h, sensor, s.at);
    h.FixedSteps(1);  // the flag follows the count on the next check
    EXPECT_EQ(sensor.WaterTriggersCount(), s.count) << s.at.x;
    EXPECT_EQ(sensor.InWater(), s.count > 0);
    EXPECT_EQ(sensor.CurrWaterSurfaceHeight(), s.height);
  }
  // The number in the line is the count after the entry, followed by the volume's name, so
  // entering B while inside A gives 2.
  EXPECT_TRUE(h.log().Contains("Вошел в триггер: 2 B"));
  EXPECT_FALSE(h.log().Contains("Вышел из триггера"));  // exits log only with the game's debug switch on
}

TEST(WaterSensorTest, ReenteringTheLastVolumeCountsOnceAndASurplusExitStaysAtZero) {
  eng::test::Harness h;
  eng::GameObject& a = WaterVolume(h, "A", {0, 1, 0});
  auto& sensor = SensorBody<WaterSensor>(h, {0, 0, 0});
  h.FixedSteps(2);
  ASSERT_EQ(sensor.WaterTriggersCount(), 1);
  // A collider switched off and on inside a volume reports a new entry and no exit.
  auto* own = sensor.GetComponent<eng::SphereCollider>();
  own->SetEnabled(false);
  h.FixedSteps(1);
  own->SetEnabled(true);
  h.FixedSteps(2);
  EXPECT_EQ(sensor.WaterTriggersCount(), 1);
  auto* volume = a.GetComponent<eng::Collider>();
  // The exits are sent by hand, two for a single entry: the first takes the count from 1 to 0, and
  // the second must leave it there rather than at -1. A negative count would swallow the next real
  // entry.
  sensor.OnTriggerExit(volume);
  sensor.OnTriggerExit(volume);
  EXPECT_EQ(sensor.WaterTriggersCount(), 0);
  // Exits keep the last height, so it takes Reset to bring the default back.
  sensor.Reset();
  EXPECT_EQ(sensor.CurrWaterSurfaceHeight(), WaterSensor::defaultSurfaceHeight);
}

TEST(WaterSensorTest, WakeLineAndExitLineNeedTheDebugSwitchToo) {
  eng::test::Harness h;
  // The switch is static and outlives the harness, so it is put back to false before the test
  // ends. Left on, it would let exit lines into the log of the first test's scene, which expects
  // none.
  Game::Managers::GameManager::ShowDebugs = true;
  eng::GameObject& a = WaterVolume(h, "A", {0, 1, 0});
  eng::GameObject& g = h.Create("Sensor");
  // The object is off while the sensor is added, so DebugLog can be set before the sensor wakes.
  // On an active object the wake line would be decided before the flag was there.
  g.SetActive(false);
  auto* sensor = g.AddComponent<WaterSensor>();
  sensor->DebugLog = true;
  g.SetActive(true);
  sensor->OnTriggerEnter(a.GetComponent<eng::Collider>());
  sensor->OnTriggerExit(a.GetComponent<eng::Collider>());
  Game::Managers::GameManager::ShowDebugs = false;
  EXPECT_TRUE(h.log().Contains("Сенсор воды проснулся."));
  EXPECT_TRUE(h.log().Contains("Вышел из триггера: 0"));
}

// Ground at 0.5 and two water surfaces at 1.2 and 1.0 under the sensor; optionally inside a volume at 1.5.
class SurfaceProbeTest : public ::testing::Test {
 protected:
  // At x = 0.2 a line straight down passes through High (-1 to 1), Low (-0.5 to 1.5) and the
  // ground (-2 to 2). Around is wide enough to hold the whole column and reaches from 1.5 down to
  // -2.5.
  SurfaceSensor& Column(float sensorY, bool insideVolume) {
    Slab(h, "Ground", {0, 0, 0}, 0.5f, {4, 1, 4});
    WaterVolume(h, "High", {0, 1.2f, 0}, 2, 1);
    WaterVolume(h, "Low", {0.5f, 1.0f, 0}, 2, 1);
    if (insideVolume) WaterVolume(h, "Around", {0, 1.5f, 0}, 6, 4);
    auto& sensor = SensorBody<SurfaceSensor>(h, {0.2f, sensorY, 0}, 0.05f);
    // The mask leaves out "Player", the layer SensorBody puts the sensor on, so the sensor's own
    // sphere is not among the surfaces looked for.
    sensor.SurfaceLayerMask = eng::LayerMask::GetMask({"Terrain", "Water"});
    return sensor;
  }
  eng::test::Harness h;
};

TEST_F(SurfaceProbeTest, TakesTheHighestGroundAndWaterBelowAndKeepsThemWhenNothingIsHit) {
  SurfaceSensor& s = Column(2.5f, false);
  s.Init();  // valid before the first step
  EXPECT_FALSE(s.InWater());
  EXPECT_TRUE(s.AboveGround());
  EXPECT_FLOAT_EQ(s.CurrGroundSurfaceHeight(), 0.5f);
  EXPECT_TRUE(s.AboveWater());
  EXPECT_FLOAT_EQ(s.CurrWaterSurfaceHeight(), 1.2f);
  s.transform()->SetPosition({30, 2.5f, 0});  // off the edge
  h.FixedSteps(1);
  // x = 30 is far past the ground's edge at 2, so both flags drop while both heights keep their
  // last values. A height therefore means something current only together with its flag.
  EXPECT_FALSE(s.AboveGround());
  EXPECT_FALSE(s.AboveWater());
  EXPECT_FLOAT_EQ(s.CurrWaterSurfaceHeight(), 1.2f);
  EXPECT_FLOAT_EQ(s.CurrGroundSurfaceHeight(), 0.5f);
}

// With radius 0.05 at 1.4 the sphere reaches from 1.35 to 1.45: inside Around, but clear of High
// at 1.2. Though High and Low lie below it, the sensor reports the entered 1.5 and not 1.2, while
// the ground is still probed.
TEST_F(SurfaceProbeTest, InsideAVolumeTheEnteredHeightHolds) {
  SurfaceSensor& s = Column(1.4f, true);
  h.FixedSteps(3);
  EXPECT_TRUE(s.InWater());
  EXPECT_FALSE(s.AboveWater());
  EXPECT_TRUE(s.AboveGround());
  EXPECT_FLOAT_EQ(s.CurrGroundSurfaceHeight(), 0.5f);
  EXPECT_FLOAT_EQ(s.CurrWaterSurfaceHeight(), 1.5f);
}

// An entity that records its drowning calls.
class Drownee : public HitEntity {
  ENG_TYPE(Drownee, HitEntity)

 public:
  int drownings = 0;
  float lastHeight = 0;
  // The base version is not called, so a drowning is only counted here and takes no health.
  void Drowning(float waterHeight, float factor) override {
    ++drownings;
    lastHeight = waterHeight;
    EXPECT_EQ(factor, 1.0f);
  }
};

TEST(CharacterWaterSensorTest, DrownsFromItsDepthAndSplashesFromAFifthOfAMetre) {
  struct Case {
    float belowSurface;
    bool drowns;
    bool splashes;
  };
  // The cases stand in pairs 0.01 apart around two limits, 1.6 for drowning and 0.2 for the
  // splash. Both limits count as reached when met exactly.
  const Case cases[] = {{1.6f, true, true}, {1.59f, false, true}, {0.2f, false, true}, {0.19f, false, false}};
  for (const Case& c : cases) {
    eng::test::Harness h;
    eng::GameObject& water = WaterVolume(h, "Pond", {0, 0, 0}, 10, 5);
    eng::GameObject& body = h.Create("Body");
    body.transform()->SetPosition({1, -c.belowSurface, 2});
    // The body stays off until the sensor has its WaterEffect, since waking is when the sensor
    // stops the splash.
    body.SetActive(false);
    auto* entity = body.AddComponent<Drownee>();
    auto* splash = h.Create("Splash").AddComponent<eng::ParticleSystem>();  // plays on its own wake
    auto* sensor = body.AddComponent<CharacterWaterSensor>();
    sensor->WaterEffect = splash;
    body.SetActive(true);
    EXPECT_FALSE(splash->isEmitting());  // stopped when the sensor wakes
    sensor->Init(entity);
    // Set to true by hand, so that the shallow cases show the check clearing the flag and not
    // merely leaving it false.
    entity->IsInWater = true;
    sensor->OnTriggerEnter(water.GetComponent<eng::Collider>());
    h.FixedSteps(1);  // the periodic check runs at once
    EXPECT_EQ(entity->drownings, c.drowns ? 1 : 0) << c.belowSurface;
    EXPECT_EQ(entity->IsInWater, c.drowns) << c.belowSurface;
    EXPECT_EQ(splash->isEmitting(), c.splashes) << c.belowSurface;
    if (c.drowns) {
      // The height handed over is not the surface at 0 but -1.6, which in this case is both 1.6
      // below the surface and the body's own height.
      EXPECT_FLOAT_EQ(entity->lastHeight, -1.6f);
    }
    if (c.splashes) {
      // The splash takes x and z from the body and y from the water surface: (1, 0, 2) for a body
      // at (1, -1.6, 2).
      EXPECT_EQ(splash->transform()->position(), eng::Vector3(1, 0, 2));
    }
    // 13 steps of 0.02 s make 0.26 s, just past one interval, so one more check has run and a
    // drowning body is at 2.
    h.FixedSteps(13);  // every 0.25 s
    EXPECT_EQ(entity->drownings, c.drowns ? 2 : 0);
  }
}

TEST(PlayerSurfaceSensorTest, FeedsTheUnderwaterLookOnlyWhileAtWater) {
  eng::test::Harness h;
  // Render settings are static, so they are reset before the test and again at its end to keep the
  // fog out of other tests.
  eng::RenderSettings::Reset();
  camtest::Rig rig(h);
  rig.Start(rig.empty);
  auto* look = h.Create("Underwater").AddComponent<Game::Character::UnderwaterEffect>();
  look->FogColor = eng::Color(0, 0.3f, 0.4f, 1);
  look->FogStartDistance = 20;
  WaterVolume(h, "Pond", {0, 1, 0}, 6, 3);
  Slab(h, "Bank", {20, 0, 0}, 0, {10, 1, 10});
  auto& sensor = SensorBody<PlayerSurfaceSensor>(h, {0, 0.5f, 0});
  sensor.SurfaceLayerMask = eng::LayerMask::GetMask({"Terrain", "Water"});
  rig.cam()->SetPosition({0, 0.8f, 0});
  h.Frames(3);
  EXPECT_TRUE(sensor.InWater());
  EXPECT_TRUE(look->EffectEnabled());  // 0.2 below the reported surface
  EXPECT_FLOAT_EQ(look->Depth(), 1.0f);

  // The bank covers x from 15 to 25 and the pond ends at 3, so here the sensor has ground below it
  // and no water.
  sensor.transform()->SetPosition({20, 1, 0});  // out on the bank: no more reports
  rig.cam()->SetPosition({20, 1.5f, 0});
  h.Frames(2);
  EXPECT_FALSE(sensor.InWater());
  EXPECT_FALSE(look->EffectEnabled());
  // Only the camera returns below the pond's surface; the sensor stays on the bank. The look would
  // come on again if it had kept the height 1, and the depth of NoWater shows that it has not.
  rig.cam()->SetPosition({0, 0.8f, 0});  // the old height is not used again
  h.Frames(2);
  EXPECT_FALSE(look->EffectEnabled());
  EXPECT_EQ(look->Depth(), Game::Character::UnderwaterEffect::NoWater);
  eng::RenderSettings::Reset();
}

}  // namespace
