// A mesh per agent type: people on every walkable area, cars on the roads only; queries and agents name their
// type; off-mesh links for jumps.
#include <gtest/gtest.h>

#include "eng/core/Assets.h"
#include "eng/nav/NavMesh.h"
#include "eng/nav/NavMeshAgent.h"
#include "eng/nav/NavMeshModifier.h"
#include "eng/nav/NavMeshSurface.h"
#include "eng/test/Harness.h"

using namespace eng;

namespace {

// These lookups run during static initialisation, before any Harness exists, so area and agent
// type names have to resolve without an engine.
const int kRoad = nav::NavWorld::GetAreaFromName("Road");
const int kSidewalk = nav::NavWorld::GetAreaFromName("Sidewalk");
const int kCar = nav::NavWorld::GetAgentTypeIDFromName("Car");

// A road loop round a block (down one side, along the bottom, up the other) and a sidewalk straight across
// the block's middle: 52 m on foot, about 150 m by car.
std::vector<NavMeshBuildSource> Block() {
  // Each quad is a centre, a width in x and a depth in z. The bottom road covers z -4 to 4, the
  // side roads start at z 4 and run to 100, and the sidewalk fills x -22 to 22 between them. The
  // pieces share edges, so the mesh joins up without gaps, and there is no road across the top.
  return {NavMeshBuildSource::Quad({0, 0, 0}, 60, 8, kRoad),     NavMeshBuildSource::Quad({-26, 0, 52}, 8, 96, kRoad),
          NavMeshBuildSource::Quad({26, 0, 52}, 8, 96, kRoad),   NavMeshBuildSource::Quad({0, 0, 50}, 44, 8, kSidewalk)};
}

// Both points lie mid-road, level with the sidewalk. On foot that is 52 m straight across; by road
// it is roughly 50 down, 52 along and 50 up, less what is saved by cutting corners.
const Vector3 kLeft{-26, 0, 50}, kRight{26, 0, 50};

// One world with a mesh for each of the two types, both built from the same sources. The world
// belongs to the harness's engine, so h must stay declared before w, which is initialised from it.
struct Town {
  test::Harness h;
  nav::NavWorld& w;
  Town() : w(nav::NavWorld::Of(h.engine())) {
    // EXPECT instead of ASSERT, because gtest's fatal checks return from the function and cannot
    // be used in a constructor.
    EXPECT_TRUE(w.Build(Block(), nav::NavWorld::GetSettingsByID(0)));
    EXPECT_TRUE(w.Build(Block(), nav::NavWorld::GetSettingsByID(kCar)));
  }
};

}  // namespace

TEST(AgentTypes, TypesHaveNamesAndTheirOwnSizes) {
  EXPECT_EQ(nav::NavWorld::GetAgentTypeIDFromName("Humanoid"), 0);
  EXPECT_EQ(kCar, 1);
  // Type 0 is a valid answer, so an unknown name is told apart by -1 and not by zero.
  EXPECT_EQ(nav::NavWorld::GetAgentTypeIDFromName("Boat"), -1);
  EXPECT_EQ(nav::NavWorld::AgentTypeName(1), "Car");
  NavMeshBuildSettings car = nav::NavWorld::GetSettingsByID(kCar);
  EXPECT_GT(car.agentRadius, nav::NavWorld::GetSettingsByID(0).agentRadius);
  EXPECT_EQ(car.agentTypeID, kCar);
  EXPECT_EQ(car.areaMask, 1 << kRoad) << "cars keep to the roads";
}

// Both queries pass AllAreas, so the difference between the routes comes from the meshes: the
// car's settings leave the sidewalk out when its mesh is built.
TEST(AgentTypes, ACarKeepsToTheRoadWhileAPersonCrossesOnTheSidewalk) {
  Town t;
  ASSERT_TRUE(t.w.hasMesh(0));
  ASSERT_TRUE(t.w.hasMesh(kCar)) << "the second mesh does not replace the first";
  NavMeshPath walk, drive;
  ASSERT_TRUE(t.w.CalculatePath(kLeft, kRight, NavMesh::AllAreas, walk, 0));
  ASSERT_TRUE(t.w.CalculatePath(kLeft, kRight, NavMesh::AllAreas, drive, kCar));
  EXPECT_EQ(walk.status, NavMeshPathStatus::PathComplete);
  EXPECT_EQ(drive.status, NavMeshPathStatus::PathComplete);
  EXPECT_LT(walk.Length(), 60.0f);
  EXPECT_GT(drive.Length(), 130.0f);
  // Every metre of the drive lies on road; the walk crosses the sidewalk.
  for (size_t i = 1; i < drive.corners.size(); ++i)
    for (float u = 0; u <= 1; u += 0.05f) {
      Vector3 p = Vector3::Lerp(drive.corners[i - 1], drive.corners[i], u);
      // Asks the person's mesh, which holds both areas, so a point on the sidewalk would show up
      // as such. The car's mesh has no sidewalk to report.
      EXPECT_EQ(t.w.AreaAt(p, NavMesh::AllAreas, 0), kRoad) << p.x << "," << p.z;
    }
  EXPECT_EQ(t.w.AreaAt({0, 0, 50}, NavMesh::AllAreas, 0), kSidewalk);
  EXPECT_EQ(t.w.AreaAt({0, 0, 50}, NavMesh::AllAreas, kCar), -1);
  // The car's mesh keeps its wider radius from the road's edge; a person's its own.
  NavMeshHit edge;
  // The point is 0.1 m inside the road's outer edge at x -30. The mesh starts about one agent
  // radius in from that edge, so the distance to the nearest mesh point is roughly the radius less
  // 0.1 and shows which radius was used.
  ASSERT_TRUE(t.w.SamplePosition({-29.9f, 0, 70}, 3, NavMesh::AllAreas, edge, kCar));
  EXPECT_GT(edge.distance, 1.0f);
  ASSERT_TRUE(t.w.SamplePosition({-29.9f, 0, 70}, 3, NavMesh::AllAreas, edge, 0));
  EXPECT_LT(edge.distance, 0.8f);
}

TEST(AgentTypes, AgentsWalkOrDriveTheMeshOfTheirType) {
  Town t;
  auto& person = t.h.Create("Pedestrian");
  person.transform()->SetPosition(kLeft);
  auto* walker = person.AddComponent<NavMeshAgent>();
  walker->Speed = 10;
  auto& car = t.h.Create("Car");
  car.transform()->SetPosition(kLeft);
  auto* driver = car.AddComponent<NavMeshAgent>();
  driver->AgentTypeID = kCar;
  driver->Speed = 10;
  ASSERT_TRUE(walker->SetDestination(kRight));
  ASSERT_TRUE(driver->SetDestination(kRight));
  // Starts above any z on the route, so the first frame replaces it.
  float lowestZ = 100;
  // Ends when the driver arrives; the 1000 frames only keep a stuck agent from looping forever.
  // The walker has the shorter way at the same speed, so it is there by then as well.
  for (int i = 0; i < 1000 && driver->remainingDistance() > 0.1f; ++i) {
    t.h.Frames(1);
    lowestZ = std::min(lowestZ, car.transform()->position().z);
  }
  EXPECT_LT(Vector3::Distance(person.transform()->position(), kRight), 0.5f);
  EXPECT_LT(Vector3::Distance(car.transform()->position(), kRight), 0.5f);
  EXPECT_LT(lowestZ, 5.0f) << "the car went round by the bottom road";
}

TEST(AgentTypes, AQueryForATypeWithoutAMeshIsLoggedOnceAndFindsNothing) {
  Town t;
  NavMeshPath p;
  NavMeshHit hit;
  EXPECT_FALSE(t.w.CalculatePath(kLeft, kRight, NavMesh::AllAreas, p, 7));
  EXPECT_FALSE(t.w.SamplePosition(kLeft, 2, NavMesh::AllAreas, hit, 7));
  EXPECT_EQ(t.w.AreaAt(kLeft, NavMesh::AllAreas, 7), -1);
  // Three queries for type 7 leave a single warning. The type has no name, so "?" stands in its
  // place.
  EXPECT_EQ(t.h.log().Count("agent type ? (7), which has no navigation mesh", LogLevel::Warning), 1);
  auto& boat = t.h.Create("Boat");
  boat.transform()->SetPosition(kLeft);
  auto* agent = boat.AddComponent<NavMeshAgent>();
  agent->AgentTypeID = 7;
  t.h.Frames(2);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination(kRight));
  // Clearing one type leaves the other.
  t.w.Clear(kCar);
  EXPECT_FALSE(t.w.hasMesh(kCar));
  EXPECT_TRUE(t.w.hasMesh(0));
}

TEST(AgentTypes, EachTypesMeshIsBakedToItsOwnFileAndLoadsBackBesideTheOther) {
  Town t;
  NavMeshPath before, after;
  ASSERT_TRUE(t.w.CalculatePath(kLeft, kRight, NavMesh::AllAreas, before, kCar));
  auto people = t.h.folder() / "people.navmesh", cars = t.h.folder() / "cars.navmesh";
  ASSERT_TRUE(t.w.SaveToFile(people, 0));
  ASSERT_TRUE(t.w.SaveToFile(cars, kCar));
  EXPECT_FALSE(t.w.SaveToFile(t.h.folder() / "boats.navmesh", 7));
  // Without an argument every type's mesh goes, so what is found below can only come from the
  // files.
  t.w.Clear();
  // No type is passed when loading: the file itself says which type it belongs to. That is why
  // loading the people afterwards leaves the car mesh in place.
  ASSERT_TRUE(t.w.LoadFromFile(cars));
  EXPECT_FALSE(t.w.hasMesh(0));
  ASSERT_TRUE(t.w.LoadFromFile(people));
  ASSERT_TRUE(t.w.hasMesh(kCar));
  ASSERT_TRUE(t.w.CalculatePath(kLeft, kRight, NavMesh::AllAreas, after, kCar));
  EXPECT_NEAR(before.Length(), after.Length(), 1e-3f);
  EXPECT_EQ(t.w.settings(kCar).agentRadius, nav::NavWorld::GetSettingsByID(kCar).agentRadius);
}

TEST(AgentTypes, SurfacesOfTwoTypesBuildTwoMeshesAndEachLeavesWithItsSurface) {
  test::Harness h;
  nav::NavWorld::SetGeometryGatherer([](uint32_t, std::vector<NavMeshBuildSource>& out) { out = Block(); });
  auto& people = h.CreateWith<NavMeshSurface>("People");
  auto& cars = h.CreateWith<NavMeshSurface>("Cars");
  NavMeshBuildSettings s = nav::NavWorld::GetSettingsByID(kCar);
  // The surface carries its own radius and area mask beside the type id, so all three are set, and
  // before the first frame, in which the surface bakes.
  cars.AgentTypeID = kCar;
  cars.AgentRadius = s.agentRadius;
  cars.AreaMask = s.areaMask;
  h.Frames(1);
  // The gatherer is shared by all worlds, so it is taken out as soon as the bake is done and later
  // tests start without it.
  nav::NavWorld::SetGeometryGatherer(nullptr);
  nav::NavWorld& w = nav::NavWorld::Of(h.engine());
  ASSERT_TRUE(w.hasMesh(0));
  ASSERT_TRUE(w.hasMesh(kCar));
  EXPECT_EQ(w.AreaAt({0, 0, 50}, NavMesh::AllAreas, kCar), -1);
  // The object is gone after the next frame, and only the mesh of its own type goes with it.
  Destroy(cars.gameObject());
  h.Frames(1);
  EXPECT_FALSE(w.hasMesh(kCar));
  EXPECT_TRUE(w.hasMesh(0));
  (void)people;
}

// ---------------------------------------------------------------- off-mesh links

namespace {
// Two 10 m platforms 3 m apart, the far one 1 m lower: nothing joins them on the ground.
std::vector<NavMeshBuildSource> Gap() {
  // The platforms cover x -11.5 to -1.5 and 1.5 to 11.5.
  return {NavMeshBuildSource::Quad({-6.5f, 0, 0}, 10, 10), NavMeshBuildSource::Quad({6.5f, -1, 0}, 10, 10)};
}
}  // namespace

TEST(AgentTypes, AJumpLinkJoinsWhatTheGroundDoesNotAndAgentsCrossIt) {
  test::Harness h;
  nav::NavWorld& w = nav::NavWorld::Of(h.engine());
  ASSERT_TRUE(w.Build(Gap()));
  NavMeshPath p;
  // The return value is ignored on purpose: a partial path and no path at all are both fine here,
  // as long as the status is not complete.
  w.CalculatePath({-8, 0, 0}, {8, -1, 0}, NavMesh::AllAreas, p);
  EXPECT_NE(p.status, NavMeshPathStatus::PathComplete);

  auto& jump = h.Create("Jump");
  auto* link = jump.AddComponent<NavMeshLink>();
  // Both ends lie half a metre inside their platform's edge, the far one at that platform's height
  // of -1.
  link->StartPoint = {-2, 0, 0};
  link->EndPoint = {2, -1, 0};
  link->Bidirectional = false;
  link->SetEnabled(false);
  link->SetEnabled(true);  // registered from its (new) points
  // Built again now that the link is registered, so that the new mesh takes it in.
  ASSERT_TRUE(w.Build(Gap()));
  ASSERT_TRUE(w.CalculatePath({-8, 0, 0}, {8, -1, 0}, NavMesh::AllAreas, p));
  EXPECT_EQ(p.status, NavMeshPathStatus::PathComplete);
  // The straight distance is about 16 m, so the bound leaves little room for a detour.
  EXPECT_LT(p.Length(), 18.0f);
  const int jumpArea = nav::NavWorld::GetAreaFromName("Jump");
  w.CalculatePath({-8, 0, 0}, {8, -1, 0}, NavMesh::AllAreas & ~(1 << jumpArea), p);
  EXPECT_NE(p.status, NavMeshPathStatus::PathComplete) << "a mask without jumps does not take the link";
  w.CalculatePath({8, -1, 0}, {-8, 0, 0}, NavMesh::AllAreas, p);
  EXPECT_NE(p.status, NavMeshPathStatus::PathComplete) << "one way only";

  auto& go = h.Create("Jumper");
  go.transform()->SetPosition({-8, 0, 0});
  auto* agent = go.AddComponent<NavMeshAgent>();
  agent->Speed = 5;
  ASSERT_TRUE(agent->SetDestination({8, -1, 0}));
  bool jumped = false;
  for (int i = 0; i < 300; ++i) {
    h.Frames(1);
    // Remembers the crossing, since the agent is on the link during only some of the frames.
    jumped = jumped || agent->isOnOffMeshLink();
  }
  EXPECT_TRUE(jumped);
  EXPECT_LT(Vector3::Distance(go.transform()->position(), {8, -1, 0}), 0.3f);
}
