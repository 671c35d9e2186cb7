// The obstacle probe ahead of a character and the two wall probes of the wall climbing.
#include <gtest/gtest.h>

#include "Game/Character/CharacterController/ObstacleHelper.h"
#include "Game/Character/ClimbingSensors.h"
#include "SensorScene.h"

using namespace sensortest;
using Game::Character::ClimbingSensors;
using Game::Character::CharacterController::ObstacleHelper;
using Game::Character::CharacterController::ObstacleType;

namespace {

// One box for the probe: the suffix of the test's name, the height of the box's top above the
// ground in metres, and the class that height must give.
struct ProbeCase {
  const char* name;
  float height;
  ObstacleType expected;
};

class ObstacleProbeTest : public ::testing::TestWithParam<ProbeCase> {
 protected:
  // The fourth argument of Slab is the height of the top face, so the ground's surface is at y = 0
  // whatever its thickness.
  ObstacleProbeTest() { Slab(h, "Ground", {0, 0, 0}, 0, {40, 1, 40}); }
  eng::test::Harness h;
};

TEST_P(ObstacleProbeTest, ClassesABoxAheadByTheHeightOfItsTop) {
  const ProbeCase& c = GetParam();
  // The box is as tall as its top is high, so it stands on the ground. Its depth of 1 puts the
  // front face at z = 2.5 - 0.5 = 2, the distance expected below.
  Slab(h, "Box", {0, 0, 2.5f}, c.height, {3, c.height, 1}, "SimpleStaticObject");
  auto o = ObstacleHelper::FindObstacle({0, 0, 0}, eng::Vector3::forward(), 3, 3, eng::LayerMask::kAllLayers);
  EXPECT_EQ(o.Type, c.expected);
  EXPECT_NEAR(o.Distance, 2.0f, 1e-3f);
  EXPECT_NEAR(o.WallNormal.z, -1.0f, 1e-3f);
  EXPECT_NEAR(o.WallPoint.y, c.height, 1e-3f);
  // The point on the top is taken 0.25 m behind the front face at z = 2.
  EXPECT_NEAR(o.WallPoint.z, 2.25f, 1e-3f);
  // Height is measured downwards, so it shrinks as the box grows: a top at 1.2 gives 3.5 - 1.2 =
  // 2.3, one at 3.2 only 0.3. It is filled in even where the type is None.
  EXPECT_NEAR(o.Height, 0.5f + 3 - c.height, 1e-3f);  // from the probe's start above the face
}

INSTANTIATE_TEST_SUITE_P(Heights, ObstacleProbeTest,
                         ::testing::Values(ProbeCase{"Low", 0.9f, ObstacleType::ObstacleLow},
                                           ProbeCase{"Medium", 1.2f, ObstacleType::ObstacleMedium},
                                           ProbeCase{"High", 2.0f, ObstacleType::ObstacleHigh},
                                           ProbeCase{"TooHigh", 3.2f, ObstacleType::None}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ObstacleHelperTest, NoObstacleUnderALowCeilingOnAGentleSlopeOrBehindATrigger) {
  eng::test::Harness h;
  Slab(h, "Ground", {0, 0, 0}, 0, {40, 1, 40});
  // A 1.2 m ledge under a thick overhang 1.5 m above its top.
  Slab(h, "Ledge", {0, 0, 2.5f}, 1.2f, {3, 1.2f, 1});
  // Its underside is at 6 - 3.3 = 2.7, and along z it reaches from 1 to 5, covering the ledge and
  // the space in front of it.
  Slab(h, "Overhang", {0, 0, 3}, 6, {3, 3.3f, 4});
  auto o = ObstacleHelper::FindObstacle({0, 0, 0}, eng::Vector3::forward(), 3, 3, eng::LayerMask::kAllLayers);
  // With open space above, a top at 1.2 m is ObstacleMedium, so the ceiling alone rules it out.
  // The point on the top is still reported.
  EXPECT_EQ(o.Type, ObstacleType::None);
  EXPECT_NEAR(o.WallPoint.y, 1.2f, 1e-3f);

  // A ramp whose face normal rises 0.3 out of the horizontal.
  eng::GameObject& ramp = Slab(h, "Ramp", {10, 0, 3}, 1, {3, 2, 2});
  ramp.transform()->SetRotation(eng::Quaternion::Euler(std::asin(0.3f) * eng::Mathf::Rad2Deg, 0, 0));
  auto slope = ObstacleHelper::FindObstacle({10, 0, 0}, eng::Vector3::forward(), 3, 3, eng::LayerMask::kAllLayers);
  EXPECT_EQ(slope.Type, ObstacleType::None);
  // A slope is dropped without filling in the distance, unlike the ledge above, which keeps its
  // wall point.
  EXPECT_EQ(slope.Distance, 0);

  // A trigger ahead is seen through.
  eng::GameObject& zone = Slab(h, "Zone", {-10, 0, 1.5f}, 2, {3, 2, 1});
  // The zone's front face is at z = 1 and the wall's at z = 2, so the distance of 2 below shows
  // that the trigger was passed over.
  zone.GetComponent<eng::BoxCollider>()->SetIsTrigger(true);
  Slab(h, "Wall", {-10, 0, 2.5f}, 0.9f, {3, 0.9f, 1});
  auto behind = ObstacleHelper::FindObstacle({-10, 0, 0}, eng::Vector3::forward(), 3, 3, eng::LayerMask::kAllLayers);
  EXPECT_EQ(behind.Type, ObstacleType::ObstacleLow);
  EXPECT_NEAR(behind.Distance, 2.0f, 1e-3f);
}

TEST(ObstacleHelperTest, RayHitComparerPutsTheNearestFirst) {
  eng::RaycastHit a, b;
  a.distance = 1;
  b.distance = 2;
  ObstacleHelper::RayHitComparer less;
  EXPECT_TRUE(less(a, b));
  EXPECT_FALSE(less(b, a));
}

// The near face of the wall is at z = 0.8 - 0.1 = 0.7, and the wall rises from the ground to 5 m,
// so at first both probes, at 1.7 m and 0.6 m, have it in front of them.
class ClimbingSensorsTest : public ::testing::Test {
 protected:
  ClimbingSensorsTest() {
    eng::GameObject& body = h.Create("Climber");
    top = h.Create("Top", &body).transform();
    top->SetLocalPosition({0, 1.7f, 0});
    bottom = h.Create("Bottom", &body).transform();
    bottom->SetLocalPosition({0, 0.6f, 0});
    sensors = body.AddComponent<ClimbingSensors>();
    sensors->TopPoint = top;
    sensors->BottomPoint = bottom;
    sensors->playerTransform = body.transform();
    sensors->HookLayerMask = eng::LayerMask::GetMask({"SimpleStaticObject"});
    wall = &Slab(h, "Wall", {0, 0, 0.8f}, 5, {4, 5, 0.2f}, "SimpleStaticObject");
  }
  // Returns whether a wall is reported and keeps the edge flag in `lastToTop`. Each call counts
  // towards the checks that bridge a lost wall, so an extra one changes later results.
  bool Check() {
    bool hasWall = false, toTop = false;
    sensors->CheckWall(hasWall, toTop);
    lastToTop = toTop;
    return hasWall;
  }
  eng::test::Harness h;
  eng::Transform* top = nullptr;
  eng::Transform* bottom = nullptr;
  ClimbingSensors* sensors = nullptr;
  eng::GameObject* wall = nullptr;
  bool lastToTop = false;
};

TEST_F(ClimbingSensorsTest, ALostWallIsBridgedForTenChecksThenLapses) {
  h.Frame();
  EXPECT_TRUE(Check());
  EXPECT_FALSE(lastToTop);
  wall->SetActive(false);
  std::vector<bool> seen;
  for (int i = 0; i < 12; ++i) {
    h.Frame();
    seen.push_back(Check());
  }
  // Ten checks one frame apart take 0.2 s, less than the half second the memory lasts, so it is
  // the number of checks that ends the bridging here.
  std::vector<bool> expected(10, true);
  expected.insert(expected.end(), {false, false});
  EXPECT_EQ(seen, expected);
}

TEST_F(ClimbingSensorsTest, TheEdgeIsReachedWhenOnlyTheLowerProbeTouches) {
  // The wall is 5 m tall, so its top is at -1.3 + 2.5 = 1.2: the probe at 0.6 m still meets it and
  // the one at 1.7 m passes over.
  wall->transform()->SetPosition({0, -1.3f, 0.8f});  // its top at 1.2 m, between the probes
  h.Frame();
  Check();
  EXPECT_TRUE(lastToTop);
}

TEST_F(ClimbingSensorsTest, MemoryLapsesAfterHalfASecondAndJumpsOffSwitchTheProbesOff) {
  h.Frame();
  ASSERT_TRUE(Check());
  wall->SetActive(false);
  h.Frames(30);  // 0.6 s later: nothing to remember
  // This is the first check since the wall went, so none of the ten is used up and only the
  // elapsed time can have ended the memory.
  EXPECT_FALSE(Check());

  wall->SetActive(true);
  h.Frame();
  ASSERT_TRUE(Check());
  sensors->disableTime = 0.5f;
  sensors->DisableSensorsForJumpOffTheWall();
  // The wall is still there and was seen a moment ago, so switching off suppresses both the probes
  // and the remembered wall.
  EXPECT_FALSE(Check());
  h.Frames(20);
  EXPECT_TRUE(sensors->Disabled());
  // 20 frames are 0.4 s, still within the 0.5 s. These 10 bring it to 0.6 s, and the probes return
  // without any further call.
  h.Frames(10);
  EXPECT_FALSE(sensors->Disabled());
  EXPECT_TRUE(Check());
}

}  // namespace
