// The sidewalk graph on the traffic manager: its lanes, the nearest point of a sector, the first link of a
// route, reading the shipped graph, and the pedestrian spawn step (out of the camera's view, up to the
// limit, free lanes only, hostile people as fighters).
#include <gtest/gtest.h>

#include "../Enemy/NpcBehaviourScene.h"
#include "Game/Traffic/PrefabDistribution.h"
#include "Game/Traffic/TrafficManager.h"
#include "eng/core/Random.h"

using namespace npctest;
using Game::Traffic::TrafficManager;

namespace {

void ExpectNear(const eng::Vector3& a, const eng::Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class SidewalkTest : public NpcBehaviourScene {
 protected:
  // A straight east-west link with a point beyond each end, so both ends have two links.
  std::vector<PointPtr> Street() { return Chain({{-100, 0, 0}, {0, 0, 0}, {100, 0, 0}, {200, 0, 0}}); }
};

TEST_F(SidewalkTest, LanesLieOnTheRightOfTheWayAndStopShortOfACrossing) {
  auto s = Street();
  eng::Vector3 start, end;
  traffic->CalcTargetSidewalkPoint(*s[1], *s[2], 1, start, end);
  ExpectNear(start, {0, 0, -0.15f});
  ExpectNear(end, {100, 0, -0.15f});
  traffic->CalcTargetSidewalkPoint(*s[1], *s[2], 2, start, end);
  ExpectNear(end, {100, 0, -0.45f});
  // The other way on the other side; a median adds its width.
  s[1]->RoadLinks[1].SpacerLineWidth = s[2]->RoadLinks[0].SpacerLineWidth = 0.5f;
  traffic->CalcTargetSidewalkPoint(*s[2], *s[1], 1, start, end);
  ExpectNear(start, {100, 0, 0.65f});
  ExpectNear(end, {0, 0, 0.65f});
  // A crossing (four links) ahead: its lanes end LineCount × lane width before it.
  Link(s[2], Chain({{100, 0, 100}})[0]);
  Link(s[2], Chain({{100, 0, -100}})[0]);
  traffic->CalcTargetSidewalkPoint(*s[1], *s[2], 1, start, end);
  EXPECT_NEAR(end.x, 100 - 2 * 0.3f, 1e-3f);
}

TEST_F(SidewalkTest, TheClosestPointIsSoughtInThePositionsSectorOnly) {
  h.CreateWith<Game::Traffic::SectorManager>("SectorManager");  // 100 m sectors about the origin
  auto near = Chain({{10, 0, 10}, {40, 0, 10}});
  auto far = Chain({{110, 0, 10}});
  std::vector<PointPtr> all = near;
  all.push_back(far[0]);
  traffic->SetSidewalkPoints(all);
  EXPECT_EQ(traffic->FindClosestPedestrianPoint({35, 0, 20}), near[1]);
  EXPECT_EQ(traffic->FindClosestPedestrianPoint({98, 0, 10}), near[1]);  // 12 m off one next door at 110
  EXPECT_EQ(traffic->FindClosestPedestrianPoint({10, 0, 150}), nullptr);
}

TEST_F(SidewalkTest, TheFirstLinkIsNoneWithoutLinksTheOnlyOneOrAnyOfSeveral) {
  auto lonely = Chain({{0, 0, 0}});
  EXPECT_EQ(TrafficManager::BestDestinationPoint(*lonely[0]), nullptr);
  auto pair = Chain({{0, 0, 0}, {0, 0, 10}});
  EXPECT_EQ(TrafficManager::BestDestinationPoint(*pair[0]), pair[1]);
  auto s = Street();
  bool west = false, east = false;
  for (int seed = 0; seed < 20; ++seed) {
    eng::Random::InitState(static_cast<uint32_t>(seed));
    PointPtr to = TrafficManager::BestDestinationPoint(*s[1]);
    west = west || to == s[0];
    east = east || to == s[2];
  }
  EXPECT_TRUE(west && east);
}

TEST_F(SidewalkTest, TheShippedGraphReadsAndFilesEveryPointWithTwoOrThreeLanes) {
  h.CreateWith<Game::Traffic::SectorManager>("SectorManager");
  traffic->SerializedMapForPedestrian = "Traffic/SerializedMapForPedestrian";
  ASSERT_TRUE(traffic->ReadSidewalks());
  ASSERT_GT(traffic->SidewalkPoints().size(), 100u);
  bool three = false;
  for (const PointPtr& p : traffic->SidewalkPoints()) {
    EXPECT_TRUE(p->LineCount == 2 || p->LineCount == 3);
    three = three || p->LineCount == 3;
    EXPECT_GE(p->RoadLinks.size(), 2u);
  }
  EXPECT_TRUE(three);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(SidewalkTest, AMissingOrBrokenGraphIsLoggedAndNothingIsFiled) {
  traffic->SerializedMapForPedestrian = "";
  EXPECT_TRUE(traffic->ReadSidewalks());
  EXPECT_TRUE(h.log().Contains("Missing SerializedMapForPedestrian", eng::LogLevel::Error));
  traffic->SerializedMapForPedestrian = "Config/CarConfig";  // JSON, but no points
  EXPECT_FALSE(traffic->ReadSidewalks());
  EXPECT_TRUE(traffic->SidewalkPoints().empty());
}

class SpawnTest : public SidewalkTest {
 protected:
  SpawnTest() {
    // The camera at the origin looks north; sidewalks run south of it, out of its view, and north.
    MakeCamera({0, 2, 0});
    south = Chain({{-20, 0, -30}, {0, 0, -30}, {20, 0, -30}});
    north = Chain({{-20, 0, 40}, {0, 0, 40}, {20, 0, 40}});
    eng::GameObject& mixes = h.Create("CiviliansWeightPoints");
    people = h.Create("People", &mixes).AddComponent<Game::Traffic::CivilianWeightObject>();
    people->Distribution.Chances.push_back({walker, 100});
    traffic->CiviliansWeightPoints = &mixes;
    traffic->MaxCountPedestrians = 2;
    traffic->CollisionDetectionLayes = eng::LayerMask::GetMask({"Character"});
    traffic->AwakeDeferred();  // no stored graph here ("Missing SerializedMapForPedestrian"): these instead
    std::vector<PointPtr> all = south;
    all.insert(all.end(), north.begin(), north.end());
    traffic->SetSidewalkPoints(all);
  }
  bool OnSouthSidewalk(const eng::Vector3& p) const { return std::abs(p.z + 30) < 1.0f; }

  std::vector<PointPtr> south, north;
  Game::Traffic::CivilianWeightObject* people = nullptr;
};

TEST_F(SpawnTest, PedestriansComeOutOfViewUpToTheLimitWalkingTheirLaneAndRefillWhenOneGoes) {
  h.FixedSteps(150);  // 3 s: six spawn steps
  std::vector<BaseNPC*> spawned = traffic->SpawnedNpcs();
  ASSERT_EQ(spawned.size(), 2u);
  EXPECT_EQ(traffic->currentPedestrianCount, 2);
  for (BaseNPC* npc : spawned) {
    EXPECT_TRUE(OnSouthSidewalk(npc->transform()->position()));
    EXPECT_EQ(npc->CurrentControllerType(), Type::Pedestrian);
    EXPECT_EQ(npc->QuietControllerType, Type::Pedestrian);
    auto* walker = Running<PedestrianHumanoidController>(*npc);
    ASSERT_NE(walker->CurrentFromPoint(), nullptr);
    EXPECT_TRUE(OnSouthSidewalk(walker->CurrentFromPoint()->Point));
    EXPECT_GE(walker->CurrentLine(), 1);
    EXPECT_LE(walker->CurrentLine(), 2);
  }
  pool->ReturnToPool(spawned[0]->gameObject());
  EXPECT_EQ(traffic->currentPedestrianCount, 1);
  EXPECT_EQ(traffic->SpawnedNpcs().size(), 1u);
  h.FixedSteps(30);
  EXPECT_EQ(traffic->currentPedestrianCount, 2);
}

TEST_F(SpawnTest, ABlockedLaneIsSkippedAndAPointWithEveryLaneBlockedGetsNobody) {
  // Characters standing on every lane start of the south side.
  for (const PointPtr& p : south)
    for (const auto& link : p->RoadLinks)
      for (int line = 1; line <= 2; ++line) {
        eng::Vector3 start, end;
        traffic->CalcTargetSidewalkPoint(*p, *link.Link, line, start, end);
        eng::GameObject& blocker = h.Create("Blocker");
        blocker.SetLayer(Layer("Character"));
        blocker.transform()->SetPosition(start);
        blocker.AddComponent<eng::SphereCollider>()->SetRadius(0.2f);
      }
  h.FixedSteps(150);
  EXPECT_TRUE(traffic->SpawnedNpcs().empty());
  EXPECT_EQ(traffic->currentPedestrianCount, 0);
}

TEST_F(SpawnTest, PeopleOfAFactionHostileToThePlayerComeAsFightersAfterThePlayer) {
  CC::Player& player = StandByPlayer();
  player.Faction_ = Faction::Player;
  CC::FactionsManager::Instance().ChangePlayerRelations(Faction::Gang, CC::Relations::Hostile);
  people->Distribution.Chances[0].Prefab = WalkerTemplate("Gangster", Faction::Gang);
  traffic->MaxCountPedestrians = 1;
  h.FixedSteps(30);
  ASSERT_EQ(traffic->SpawnedNpcs().size(), 1u);
  BaseNPC* npc = traffic->SpawnedNpcs()[0];
  auto* smart = Running<SmartHumanoidController>(*npc);
  ASSERT_NE(smart, nullptr);
  ASSERT_EQ(smart->TargetsInSight().size(), 1u);
  EXPECT_EQ(smart->TargetsInSight()[0].get(), &player);
  EXPECT_TRUE(smart->BackToDummyArmed());
}

}  // namespace
