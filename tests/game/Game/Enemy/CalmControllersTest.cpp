// The calm behaviours: the simple walker standing without a point, its turn law and its hit reaction, and
// the pedestrian's routes (never straight back, the lane rule), its turn back after 4 s blocked, and the
// city's own people walking by the NPC graph's root motion.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Traffic/TrafficManager.h"
#include "NpcBehaviourScene.h"
#include "eng/anim/Animator.h"
#include "eng/core/Random.h"

using namespace npctest;
using Game::Traffic::TrafficManager;

namespace {

class CalmControllersTest : public NpcBehaviourScene {
 protected:
  static float Degrees(const eng::Vector3& a, const eng::Vector3& b) { return eng::Vector3::Angle(a, b); }
};

TEST_F(CalmControllersTest, ASimpleWalkerWithoutAMovePointStandsWhereItWasPut) {
  walker->GetComponent<BaseNPC>()->NPCAnimator = walker->AddComponent<eng::Animator>();
  BaseNPC& npc = SpawnWalker({4, 0, 7});
  npc.NPCAnimator->SetControllerPath("Animation/Controllers/NPC");
  h.Frames(30);
  auto* simple = Running<SimpleHumanoidController>(npc);
  EXPECT_FALSE(simple->IsMoving());
  EXPECT_FALSE(npc.NPCAnimator->GetBool("Walk"));
  EXPECT_LT((npc.transform()->position() - eng::Vector3(4, 0, 7)).magnitude(), 0.01f);
}

struct TurnCase {
  const char* name;
  float degrees;     // from the character's forward to the point
  float expectLeft;  // angle left after one turn step of 0.02 s at rate 1
};

class TurnTest : public NpcBehaviourScene, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, OneStepTurnsByRateTimesDtOverKAndFacesThePointOnceKIsWithinIt) {
  BaseNPC& npc = SpawnWalker({0, 0, 0});
  auto* simple = Running<SimpleHumanoidController>(npc);
  simple->RotateSpeed = 1;
  const float a = GetParam().degrees * eng::Mathf::Deg2Rad;
  const eng::Vector3 point(10 * std::sin(a), 3, 10 * std::cos(a));  // its height does not count
  simple->Turn(point, 0.02f);
  const eng::Vector3 towards = eng::Vector3(point.x, 0, point.z).normalized();
  EXPECT_NEAR(eng::Vector3::Angle(npc.transform()->forward(), towards), GetParam().expectLeft, 0.05f);
}

// k = 0.5 - 0.5 cos(angle); t = min(1, 0.02 / k) of the way.
INSTANTIATE_TEST_SUITE_P(Angles, TurnTest,
                         ::testing::Values(TurnCase{"Facing", 0, 0}, TurnCase{"Within", 16, 0},
                                           TurnCase{"Quarter", 90, 90 * (1 - 0.04f)},
                                           TurnCase{"Behind", 180, 180 * (1 - 0.02f)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalmControllersTest, ThePedestrianNeverTurnsStraightBackUnlessTheOnlyLinkLeadsBack) {
  // A - B - C along a block, and D a dead end off B.
  auto points = Chain({{0, 0, 0}, {0, 0, 30}, {0, 0, 60}});
  auto dead = Chain({{20, 0, 60}, {20, 0, 80}});
  for (int seed = 0; seed < 40; ++seed) {
    eng::Random::InitState(static_cast<uint32_t>(seed));
    PointPtr from = points[0], to = points[1];
    int line = 1;
    TrafficManager::GetNextRoute(from, to, line);
    EXPECT_EQ(from, points[1]);
    EXPECT_EQ(to, points[2]);
    PointPtr f = dead[0], t = dead[1];
    TrafficManager::GetNextRoute(f, t, line);
    EXPECT_EQ(t, dead[0]);  // back, the only way
  }
}

struct LaneCase {
  const char* name;
  int reachedLanes, reachedLinks, nextLanes, line;
  int low, high;  // the lanes it may take
};

class LaneTest : public NpcBehaviourScene, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneTest, TheLaneStaysAlongAPlainStretchCappedAtTheNextPointsLanesAndIsDrawnElsewhere) {
  const LaneCase& c = GetParam();
  auto points = Chain({{0, 0, 0}, {0, 0, 30}, {0, 0, 60}});
  points[1]->LineCount = c.reachedLanes;
  points[2]->LineCount = c.nextLanes;
  for (int k = 2; k < c.reachedLinks; ++k) Link(points[1], Chain({{30.0f * static_cast<float>(k), 0, 30}})[0]);
  bool sawLow = false, sawHigh = false;
  for (int seed = 0; seed < 60; ++seed) {
    eng::Random::InitState(static_cast<uint32_t>(seed));
    PointPtr from = points[0], to = points[1];
    int line = c.line;
    TrafficManager::GetNextRoute(from, to, line);
    if (to != points[2]) continue;
    EXPECT_GE(line, c.low);
    EXPECT_LE(line, c.high);
    sawLow = sawLow || line == c.low;
    sawHigh = sawHigh || line == c.high;
  }
  EXPECT_TRUE(sawLow && sawHigh);
}

INSTANTIATE_TEST_SUITE_P(Routes, LaneTest,
                         ::testing::Values(LaneCase{"ThreeToTwoLanes", 3, 2, 2, 3, 2, 2},
                                           LaneCase{"KeepsItsLane", 2, 2, 2, 1, 1, 1},
                                           LaneCase{"WiderNextPoint", 2, 2, 3, 1, 1, 3},
                                           LaneCase{"AtACrossing", 2, 4, 2, 2, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalmControllersTest, APedestrianBlockedForFourSecondsTurnsBackAlongItsLink) {
  auto points = Chain({{0, 0, 0}, {0, 0, 30}});
  traffic->SetSidewalkPoints(points);
  BaseNPC& npc = SpawnWalker({0, 0, 0});
  npc.ChangeController(Type::Pedestrian);
  auto* walker = Running<PedestrianHumanoidController>(npc);
  ASSERT_EQ(walker->CurrentFromPoint(), points[0].get());
  ASSERT_EQ(walker->CurrentToPoint(), points[1].get());
  eng::GameObject& wall = h.Create("Wall");
  wall.transform()->SetPosition({0, 1, 1.1f});
  wall.AddComponent<eng::BoxCollider>()->SetSize({3, 1, 0.4f});
  h.Frames(190);  // 3.8 s
  EXPECT_EQ(walker->CurrentToPoint(), points[1].get());
  h.Frames(80);  // past 4 s of standing, counted every 0.5 s
  EXPECT_EQ(walker->CurrentToPoint(), points[0].get());
  EXPECT_EQ(walker->CurrentFromPoint(), points[1].get());
  // Its new point lies on the other side of the same link, near where it came from.
  EXPECT_LT(walker->GetMovePoint().z, 1.0f);
}

TEST_F(CalmControllersTest, APointWithoutLinksLeavesThePedestrianStanding) {
  auto lonely = Chain({{0, 0, 0}});
  traffic->SetSidewalkPoints(lonely);
  BaseNPC& npc = SpawnWalker({0.5f, 0, 0});
  npc.ChangeController(Type::Pedestrian);
  h.Frames(100);
  auto* walker = Running<PedestrianHumanoidController>(npc);
  EXPECT_EQ(walker->CurrentToPoint(), nullptr);
  EXPECT_FALSE(walker->IsMoving());
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

struct HitCase {
  const char* name;
  Type calm;
  Faction attacker;
  bool hunted;  // a friendly attacker is filtered out by the fighter
};

class HitTest : public NpcBehaviourScene, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, AnyHitByAnyoneTurnsACalmWalkerIntoAFighterHuntingTheAttacker) {
  BaseNPC& npc = SpawnWalker({0, 0, 0});
  npc.ChangeController(GetParam().calm);
  auto& attacker = MakeBystander("Attacker", {3, 0, 0}, GetParam().attacker);
  Hit(*npc.StatusNpc, &attacker, 5);
  auto* smart = Running<SmartHumanoidController>(npc);
  ASSERT_NE(smart, nullptr);
  EXPECT_TRUE(smart->BackToDummyArmed());
  EXPECT_EQ(smart->PersonalTargets().size(), GetParam().hunted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Attackers, HitTest,
                         ::testing::Values(HitCase{"SimpleByGang", Type::Simple, Faction::Gang, true},
                                           HitCase{"PedestrianByGang", Type::Pedestrian, Faction::Gang, true},
                                           HitCase{"PedestrianByCivilian", Type::Pedestrian, Faction::Civilian, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped civilian: its root, the shipped controller templates and the NPC graph's walk.
TEST_F(CalmControllersTest, TheCitysCivilianWalksToItsPointByRootMotionAndStopsThere) {
  eng::GameObject* civilian = h.engine().LoadTemplate("Prefabs/Characters/Civilian");
  ASSERT_NE(civilian, nullptr);
  auto& npc = *pool->GetFromPool(civilian, {0, 0, 0}, eng::Quaternion::identity())->GetComponent<BaseNPC>();
  auto* simple = Running<SimpleHumanoidController>(npc);
  ASSERT_NE(simple, nullptr);
  ASSERT_NE(simple->ObstacleSensor, nullptr);
  simple->SetMovePoint({3, 0, 4});  // 5 m away, off to the right
  h.Frames(60);
  EXPECT_TRUE(npc.NPCAnimator->GetBool("Walk"));
  h.Frames(300);
  const eng::Vector3 at = npc.transform()->position();
  EXPECT_LT(eng::Vector3::Distance({at.x, 0, at.z}, {3, 0, 4}), 1.5f);
  EXPECT_GT(eng::Vector3::Distance({at.x, 0, at.z}, {0, 0, 0}), 3.5f);
  EXPECT_FALSE(npc.NPCAnimator->GetBool("Walk"));
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

}  // namespace
