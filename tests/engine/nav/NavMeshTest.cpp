/*
 * Builds small navigation meshes from quads and boxes, then checks queries on them and the agents
 * that walk them. Each test makes its own harness, takes the world that belongs to its engine and
 * builds a mesh before it asks for paths, samples or raycasts. Obstacles and surfaces change that
 * same world, and their effect is read after the harness has run a frame. Agent tests share a
 * fixture that builds the mesh first and adds the agent second. Expected lengths come from the
 * geometry, with slack for the agent radius and the cell size.
 */
#include <gtest/gtest.h>

#include "eng/core/Assets.h"
#include "eng/nav/NavMesh.h"
#include "eng/nav/NavMeshAgent.h"
#include "eng/nav/NavMeshObstacle.h"
#include "eng/nav/NavMeshSurface.h"
#include "eng/test/Harness.h"

using namespace eng;

namespace {

// Must match the engine's number for "Water"; the first test below checks that it does.
const int kWater = 3;

// A 40 x 40 m floor, optionally with a 4 x 4 x 2 m box in the middle.
std::vector<NavMeshBuildSource> Floor(bool box) {
  // Centred on the origin, so the floor reaches from -20 to 20 on both axes.
  std::vector<NavMeshBuildSource> s{NavMeshBuildSource::Quad({0, 0, 0}, 40, 40)};
  // Centre height 1 with a height of 2 puts the box's underside on the floor. It covers -2 to 2 in
  // x and z.
  if (box) s.push_back(NavMeshBuildSource::Box({0, 1, 0}, {4, 2, 4}));
  return s;
}

// Walkable floor with a 4 m strip of water across it at x in [-2, 2].
std::vector<NavMeshBuildSource> WaterStrip() {
  // The strips meet at x -2 and x 2, so the mesh runs from bank to bank through the water.
  return {NavMeshBuildSource::Quad({-11, 0, 0}, 18, 40), NavMeshBuildSource::Quad({0, 0, 0}, 4, 40, kWater),
          NavMeshBuildSource::Quad({11, 0, 0}, 18, 40)};
}

// Strict comparison, so a point on the wall does not count as inside. Height is ignored.
bool InsideBox(const Vector3& p, float half) { return std::fabs(p.x) < half && std::fabs(p.z) < half; }

}  // namespace

TEST(NavMesh, AreasAreLookedUpByName) {
  EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
  EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
  EXPECT_EQ(NavMesh::GetAreaFromName("Water"), kWater);
  // Area 0 is walkable ground, so unknown and empty names must give -1; used unchecked as a shift
  // count, that would be no valid mask.
  EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
  EXPECT_EQ(NavMesh::GetAreaFromName(""), -1);
}

TEST(NavMesh, PathBendsAroundABox) {
  test::Harness h;
  nav::NavWorld& w = nav::NavWorld::Of(h.engine());
  ASSERT_TRUE(w.Build(Floor(true)));
  EXPECT_GT(w.polygonCount(), 4);
  NavMeshPath path;
  ASSERT_TRUE(w.CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Start, at least one bend and the end.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, -10, 0.1f);
  EXPECT_NEAR(path.corners.back().x, 10, 0.1f);
  float len = path.Length();
  // Hugging the bare box through (-2, 2) and (2, 2) takes 8.25 + 4 + 8.25 = 20.5 m. The agent
  // radius pushes the path a little further out, so anything under 20.3 would cut through the box.
  EXPECT_GT(len, 20.3f);
  EXPECT_LT(len, 23.0f);
  // No corner, and no midpoint of a leg, inside the box.
  for (size_t i = 0; i < path.corners.size(); ++i) {
    EXPECT_FALSE(InsideBox(path.corners[i], 2.0f)) << i;
    if (i > 0) {
      EXPECT_FALSE(InsideBox((path.corners[i] + path.corners[i - 1]) * 0.5f, 2.0f)) << i;
    }
  }
  // The same path object is reused: a straight query leaves two corners.
  ASSERT_TRUE(w.CalculatePath({-10, 0, 8}, {10, 0, 8}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(path.Length(), 20, 0.05f);
}

TEST(NavMesh, QueriesOffTheMeshGiveNoPath) {
  test::Harness h;
  nav::NavWorld& w = nav::NavWorld::Of(h.engine());
  NavMeshPath path;
  EXPECT_FALSE(w.CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::AllAreas, path)) << "no mesh yet";
  ASSERT_TRUE(w.Build(Floor(true)));
  // The end off the mesh, the start off the mesh, and a start 30 m above it: height counts as
  // well.
  struct Case {
    Vector3 from, to;
  } cases[] = {{{-10, 0, 0}, {100, 0, 100}}, {{100, 0, 100}, {-10, 0, 0}}, {{-10, 30, 0}, {10, 0, 0}}};
  for (auto& c : cases) {
    // A leftover corner, so that the empty list below proves the failed query cleared the path and
    // did not merely leave it alone.
    path.corners.push_back({1, 2, 3});
    EXPECT_FALSE(w.CalculatePath(c.from, c.to, NavMesh::AllAreas, path)) << c.from << " -> " << c.to;
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
  }
  NavMeshHit hit;
  EXPECT_FALSE(w.SamplePosition({100, 0, 100}, 2, NavMesh::AllAreas, hit));
  EXPECT_TRUE(w.SamplePosition({-10, 0.5f, 0}, 2, NavMesh::AllAreas, hit));
  EXPECT_NEAR(hit.position.y, 0, 0.3f);
  // The mask holds the area as a bit: walkable is area 0, so 1 << 0 = 1.
  EXPECT_EQ(hit.mask, 1);
}

TEST(NavMesh, WaterStripIsCrossedOnlyWhenTheMaskAllowsIt) {
  test::Harness h;
  nav::NavWorld& w = nav::NavWorld::Of(h.engine());
  ASSERT_TRUE(w.Build(WaterStrip()));
  EXPECT_EQ(w.AreaAt({0, 0, 0}), kWater);
  EXPECT_EQ(w.AreaAt({-10, 0, 0}), 0);
  NavMeshPath path;
  ASSERT_TRUE(w.CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(path.Length(), 20, 0.1f);

  int walkOnly = 1 << 0;
  bool found = w.CalculatePath({-10, 0, 0}, {10, 0, 0}, walkOnly, path);
  // Either outcome is accepted, no path or a partial one, but never a complete crossing.
  EXPECT_FALSE(found && path.status == NavMeshPathStatus::PathComplete);
  if (found) {
    EXPECT_LT(path.corners.back().x, -1.5f) << "a partial path ends on the near bank";
  }

  // Raycasts report where the mask ends and which area they stopped on.
  NavMeshHit hit;
  // True means the ray was stopped before its target, false that it arrived. The mask then names
  // the area where it ended: walkable at the near bank here, water for the ray below that ends at
  // x 0.
  EXPECT_TRUE(w.Raycast({-10, 0, 0}, {10, 0, 0}, walkOnly, hit));
  EXPECT_NEAR(hit.position.x, -2, 0.5f);
  EXPECT_EQ(hit.mask, 1 << 0);
  EXPECT_FALSE(w.Raycast({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, hit));
  EXPECT_EQ(hit.mask, 1 << 0) << "ended on the far bank";
  EXPECT_FALSE(w.Raycast({-10, 0, 0}, {0, 0, 0}, NavMesh::AllAreas, hit));
  EXPECT_EQ(hit.mask, 1 << kWater);
}

TEST(NavMesh, RaycastStopsShortAtABox) {
  test::Harness h;
  nav::NavWorld& w = nav::NavWorld::Of(h.engine());
  ASSERT_TRUE(w.Build(Floor(true)));
  NavMeshHit hit;
  ASSERT_TRUE(w.Raycast({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, hit));
  EXPECT_TRUE(hit.hit);
  // The box edge at -2 less the agent radius, within a cell or two.
  EXPECT_NEAR(hit.position.x, -2.5f, 0.5f);
  // From the start at -10 to the stop at about -2.5.
  EXPECT_NEAR(hit.distance, 7.5f, 0.5f);
  // The normal points back against the ray, which travels towards +x.
  EXPECT_LT(hit.normal.x, -0.5f);
  // At z 8 the ray passes clear of the box, so it reaches its target.
  EXPECT_FALSE(w.Raycast({-10, 0, 8}, {10, 0, 8}, NavMesh::AllAreas, hit));
  EXPECT_NEAR(hit.position.x, 10, 0.01f);
}

TEST(NavMesh, ObstacleLengthensThePathAndItsRemovalRestoresIt) {
  test::Harness h;
  nav::NavWorld& w = nav::NavWorld::Of(h.engine());
  ASSERT_TRUE(w.Build(Floor(false)));
  NavMeshPath path;
  ASSERT_TRUE(w.CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_NEAR(path.Length(), 20, 0.05f);

  auto& go = h.Create("Car");
  go.transform()->SetPosition({0, 0, 0});
  auto* obstacle = go.AddComponent<NavMeshObstacle>();
  // 12 m deep in z, so it blocks z -6 to 6. The way round is 10 m to (-2, 6), 4 m along and 10 m
  // back: 24 m before the agent radius is added, which the bounds 23 and 26 enclose.
  obstacle->Size = {4, 2, 12};
  obstacle->Center = {0, 1, 0};
  h.Frames(1);
  EXPECT_TRUE(obstacle->isCarving());
  ASSERT_TRUE(w.CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
  float around = path.Length();
  EXPECT_GT(around, 23.0f);
  EXPECT_LT(around, 26.0f);

  // Carving while moving: the obstacle follows its object.
  obstacle->CarveOnlyStationary = false;
  // The hole now covers z 4 to 16. The line at z 0 is free again and the one at z 10 is blocked,
  // which shows that the old hole was closed as well as the new one cut.
  go.transform()->SetPosition({0, 0, 10});
  h.Frames(1);
  ASSERT_TRUE(w.CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_NEAR(path.Length(), 20, 0.05f);
  ASSERT_TRUE(w.CalculatePath({-10, 0, 10}, {10, 0, 10}, NavMesh::AllAreas, path));
  EXPECT_GT(path.Length(), 21.0f);

  obstacle->SetEnabled(false);
  h.Frames(1);
  EXPECT_FALSE(obstacle->isCarving());
  ASSERT_TRUE(w.CalculatePath({-10, 0, 10}, {10, 0, 10}, NavMesh::AllAreas, path));
  EXPECT_NEAR(path.Length(), 20, 0.05f);
}

TEST(NavMesh, StationaryOnlyObstacleWaitsUntilItStops) {
  test::Harness h;
  nav::NavWorld& w = nav::NavWorld::Of(h.engine());
  ASSERT_TRUE(w.Build(Floor(false)));
  auto& go = h.Create("Crate");
  // CarveOnlyStationary keeps its default here, unlike in the test above, so a move of half a
  // metre is enough to close the hole until the object has rested for a while.
  auto* obstacle = go.AddComponent<NavMeshObstacle>();
  obstacle->Size = {4, 2, 12};
  h.Frames(1);
  ASSERT_TRUE(obstacle->isCarving());
  go.transform()->SetPosition({0, 0, 0.5f});
  h.Frames(1);
  EXPECT_FALSE(obstacle->isCarving()) << "moving: not carving";
  h.Frames(30);  // 0.6 s still
  EXPECT_TRUE(obstacle->isCarving());
}

TEST(NavMesh, BakedFileRoundTrips) {
  test::Harness h;
  nav::NavWorld& w = nav::NavWorld::Of(h.engine());
  ASSERT_TRUE(w.Build(Floor(true)));
  NavMeshPath a, b;
  ASSERT_TRUE(w.CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, a));
  auto file = h.folder() / "block.navmesh";
  ASSERT_TRUE(w.SaveToFile(file));
  // Empties the world so that path b can only come from the file.
  w.Clear();
  EXPECT_FALSE(w.hasMesh());
  ASSERT_TRUE(w.LoadFromFile(file));
  ASSERT_TRUE(w.CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, b));
  EXPECT_NEAR(a.Length(), b.Length(), 1e-4f);

  // A broken file: an error, no crash, and the mesh there stays (the file cannot say whose it would replace).
  ASSERT_TRUE(Assets::WriteFile(h.folder() / "broken.navmesh", "not a mesh"));
  EXPECT_FALSE(w.LoadFromFile(h.folder() / "broken.navmesh"));
  EXPECT_TRUE(w.hasMesh());
  EXPECT_TRUE(h.log().Contains("is not a baked navigation mesh", LogLevel::Error));
}

TEST(NavMesh, SurfaceBakesThroughTheInstalledColliderSource) {
  test::Harness h;
  // Starts at 0 so that the full mask checked below must have come from the surface's request.
  uint32_t askedFor = 0;
  nav::NavWorld::SetGeometryGatherer([&](uint32_t mask, std::vector<NavMeshBuildSource>& out) {
    askedFor = mask;
    out = Floor(true);
  });
  auto& s = h.CreateWith<NavMeshSurface>("Surface");
  h.Frames(1);
  // The gatherer refers to the local askedFor, so it may not outlive this test. Taking it out here
  // also sets up the second half, which needs a world without a source.
  nav::NavWorld::SetGeometryGatherer(nullptr);
  EXPECT_EQ(askedFor, 0xFFFFFFFFu);
  EXPECT_TRUE(nav::NavWorld::Of(h.engine()).hasMesh());
  // The mesh leaves with its surface.
  Destroy(s.gameObject());
  h.Frames(1);
  EXPECT_FALSE(nav::NavWorld::Of(h.engine()).hasMesh());

  // Without a source installed: a clear error and no mesh.
  h.CreateWith<NavMeshSurface>("Surface2");
  h.Frames(1);
  EXPECT_FALSE(nav::NavWorld::Of(h.engine()).hasMesh());
  EXPECT_TRUE(h.log().Contains("no collider source", LogLevel::Error));
}

// ---------------------------------------------------------------- agents

namespace {
// A world with one agent standing at a chosen point. h is declared before w because w is
// initialised from its engine. The mesh is built and the object placed before the agent is added,
// so it is on the mesh at once, without a frame having run.
struct AgentFixture {
  test::Harness h;
  nav::NavWorld& w;
  NavMeshAgent* agent;
  explicit AgentFixture(const std::vector<NavMeshBuildSource>& src, Vector3 at = {-10, 0, 0}) : w(nav::NavWorld::Of(h.engine())) {
    EXPECT_TRUE(w.Build(src));
    auto& go = h.Create("Walker");
    go.transform()->SetPosition(at);
    agent = go.AddComponent<NavMeshAgent>();
  }
};
}  // namespace

TEST(NavMeshAgent, WalksAroundTheBoxToItsDestination) {
  AgentFixture f(Floor(true));
  NavMeshAgent& a = *f.agent;
  ASSERT_TRUE(a.isOnNavMesh());
  ASSERT_TRUE(a.SetDestination({10, 0, 0}));
  // The path is there as soon as the destination is set, and so is the remaining distance.
  EXPECT_TRUE(a.hasPath());
  float start = a.remainingDistance();
  EXPECT_GT(start, 20.3f);
  // Read before the frame so that the velocity of that frame can be compared with the target it
  // was steering for.
  Vector3 steer = a.steeringTarget();
  EXPECT_GT(steer.x, -10);
  f.h.Frames(1);
  EXPECT_GT(a.desiredVelocity().magnitude(), 0.1f);
  // A positive dot product means the agent heads towards its steering target and not away from it.
  EXPECT_GT(Vector3::Dot(a.desiredVelocity(), steer - a.nextPosition()), 0);
  EXPECT_LT(a.remainingDistance(), start);
  f.h.Frames(500);  // 10 s at 3.5 m/s covers the detour
  EXPECT_LT(Vector3::Distance(a.transform()->position(), {10, 0, 0}), 0.2f);
  EXPECT_LT(a.remainingDistance(), 0.05f);
  EXPECT_NEAR(a.velocity().magnitude(), 0, 1e-4f);
}

TEST(NavMeshAgent, StopResetAndWarp) {
  AgentFixture f(Floor(true));
  NavMeshAgent& a = *f.agent;
  ASSERT_TRUE(a.SetDestination({10, 0, 8}));
  f.h.Frames(10);
  Vector3 p = a.transform()->position();
  // Stopping holds the agent in place but keeps its path, so Resume walks on without a new
  // destination. ResetPath below drops the path for good.
  a.Stop();
  f.h.Frames(10);
  EXPECT_EQ(a.transform()->position(), p);
  EXPECT_TRUE(a.hasPath());
  a.Resume();
  f.h.Frames(5);
  EXPECT_GT(a.transform()->position().x, p.x);
  a.ResetPath();
  EXPECT_FALSE(a.hasPath());
  EXPECT_EQ(a.remainingDistance(), 0);
  EXPECT_TRUE(a.Warp({5, 0, -5}));
  EXPECT_NEAR(a.transform()->position().x, 5, 0.01f);
  // A warp to a place without mesh fails and leaves the agent where it was.
  EXPECT_FALSE(a.Warp({500, 0, 0}));
  EXPECT_NEAR(a.transform()->position().x, 5, 0.01f);
  // A destination off the mesh: no path.
  EXPECT_FALSE(a.SetDestination({100, 0, 100}));
  // The failed request leaves no path behind.
  EXPECT_FALSE(a.hasPath());
}

TEST(NavMeshAgent, AgentOffTheMeshRefusesDestinations) {
  // The floor ends at x 20, so an agent at 300 finds no mesh near it.
  AgentFixture f(Floor(false), {300, 0, 0});
  EXPECT_FALSE(f.agent->isOnNavMesh());
  EXPECT_FALSE(f.agent->SetDestination({0, 0, 0}));
  EXPECT_TRUE(f.h.log().Contains("can only be called on an active agent", LogLevel::Error));
}

TEST(NavMeshAgent, CalculatedPathCanBeSetLater) {
  AgentFixture f(Floor(true));
  NavMeshPath path;
  ASSERT_TRUE(f.agent->CalculatePath({10, 0, 0}, path));
  // Calculating only fills the caller's path; the agent takes it up when SetPath is called.
  EXPECT_FALSE(f.agent->hasPath());
  ASSERT_TRUE(f.agent->SetPath(path));
  EXPECT_TRUE(f.agent->hasPath());
  EXPECT_NEAR(f.agent->remainingDistance(), path.Length(), 0.05f);
  // Nobody named a destination, so the agent uses the path's last corner.
  EXPECT_EQ(f.agent->destination(), path.corners.back());
}

TEST(NavMeshAgent, ObstacleOnThePathMakesTheAgentReplan) {
  AgentFixture f(Floor(false));
  ASSERT_TRUE(f.agent->SetDestination({10, 0, 0}));
  EXPECT_NEAR(f.agent->remainingDistance(), 20, 0.05f);
  auto& car = f.h.Create("Car");
  auto* o = car.AddComponent<NavMeshObstacle>();
  o->Size = {4, 2, 12};
  f.h.Frames(1);
  // The detour is about 24 m as in the obstacle test above. The agent replanned within one frame,
  // without a new call to SetDestination.
  EXPECT_GT(f.agent->remainingDistance(), 22.0f);
  o->SetEnabled(false);
  f.h.Frames(1);
  // Below the first 20 m, because the agent has already walked for two frames and is back on the
  // straight line.
  EXPECT_LT(f.agent->remainingDistance(), 20.0f);
}

TEST(NavMeshAgent, LookAheadStopsShortWhereTheMaskEnds) {
  AgentFixture f(WaterStrip());
  NavMeshAgent& a = *f.agent;
  ASSERT_TRUE(a.SetDestination({10, 0, 0}));
  int water = 1 << NavMesh::GetAreaFromName("Water");
  NavMeshHit hit;
  // Over all areas the whole 50 m does not stop short; the far end is on land.
  EXPECT_FALSE(a.SamplePathPosition(NavMesh::AllAreas, 50, hit));
  // The path is only 20 m long, so a look of 50 m ends at its last point.
  EXPECT_NEAR(hit.position.x, 10, 0.1f);
  EXPECT_FALSE(hit.mask & water);
  // Eight metres ahead lies in the water.
  EXPECT_FALSE(a.SamplePathPosition(NavMesh::AllAreas, 10, hit));
  // 10 m along the path from x -10 is x 0, the middle of the strip.
  EXPECT_TRUE(hit.mask & water);
  EXPECT_NEAR(hit.distance, 10, 0.05f);
  // Without water the walk stops at the bank.
  EXPECT_TRUE(a.SamplePathPosition(NavMesh::AllAreas & ~water, 50, hit));
  // The near bank is at x -2.
  EXPECT_NEAR(hit.position.x, -2, 0.5f);
  // Without a path: where the agent stands, not stopped.
  a.ResetPath();
  EXPECT_FALSE(a.SamplePathPosition(NavMesh::AllAreas, 50, hit));
  EXPECT_NEAR(hit.position.x, -10, 0.1f);
}

TEST(NavMeshAgent, FollowsItsObjectWhenMovedFromOutside) {
  AgentFixture f(Floor(false));
  NavMeshAgent& a = *f.agent;
  // The agent no longer writes to its object. When something else moves the object, the agent
  // takes over that place and measures its path from there: 10 m from (0, 10) to (10, 10).
  a.UpdatePosition = false;
  ASSERT_TRUE(a.SetDestination({10, 0, 10}));
  a.transform()->SetPosition({0, 0, 10});
  f.h.Frames(1);
  EXPECT_LT(Vector3::Distance(a.nextPosition(), {0, 0, 10}), 0.2f);
  EXPECT_NEAR(a.remainingDistance(), 10, 0.3f);
}

TEST(NavMeshAgent, AgentsFindPathsOnACityBlock) {
  // Three by three buildings of 28 m with 12 m streets, a canal of water along the south edge.
  std::vector<NavMeshBuildSource> city{NavMeshBuildSource::Quad({0, 0, 6}, 132, 120)};
  // The ground covers z -54 to 66 and the canal z -66 to -54, so the two share an edge.
  city.push_back(NavMeshBuildSource::Quad({0, 0, -60}, 132, 12, kWater));
  // Centres 40 m apart and 28 m wide leave streets of 12 m: from 14 to 26 on each side of the
  // middle building.
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j) city.push_back(NavMeshBuildSource::Box({i * 40.0f, 5, j * 40.0f}, {28, 10, 28}));
  test::Harness h;
  nav::NavWorld& w = nav::NavWorld::Of(h.engine());
  NavMeshBuildSettings s;
  s.cellSize = 0.4f;
  ASSERT_TRUE(w.Build(city, s));
  // Points above 9 m do not count, since the roofs at 10 m belong to the mesh as well.
  auto inBuilding = [](const Vector3& p) {
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j)
        if (std::fabs(p.x - i * 40) < 14 && std::fabs(p.z - j * 40) < 14 && p.y < 9) return true;
    return false;
  };
  struct Case {
    Vector3 from, to;
    // A lower bound, not the expected length. For the second case it is the straight diagonal of
    // 56.6 m rounded down, for the third the plain 40 m, though the middle building forces a
    // longer way round.
    float minLen;
  } cases[] = {{{-60, 0, -60 + 6.5f}, {60, 0, 60}, 169}, {{-20, 0, -20}, {20, 0, 20}, 56}, {{-20, 0, 0}, {20, 0, 0}, 40}};
  NavMeshPath path;
  for (auto& c : cases) {
    ASSERT_TRUE(w.CalculatePath(c.from, c.to, NavMesh::AllAreas, path)) << c.from;
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GE(path.Length(), c.minLen * 0.99f);
    for (size_t k = 0; k < path.corners.size(); ++k) {
      EXPECT_FALSE(inBuilding(path.corners[k])) << k;
      if (k > 0) {
        EXPECT_FALSE(inBuilding((path.corners[k] + path.corners[k - 1]) * 0.5f)) << k;
      }
    }
  }
  // Rooftops are mesh too, but no path leads up there from the street.
  ASSERT_TRUE(w.CalculatePath({-20, 0, 0}, {0, 10, 0}, NavMesh::AllAreas, path));
  // The query returns true for a partial path too, so callers have to look at the status to know
  // whether the goal can be reached.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);

  auto& go = h.Create("Pedestrian");
  go.transform()->SetPosition({-20, 0, -20});
  auto* agent = go.AddComponent<NavMeshAgent>();
  agent->Speed = 5;
  ASSERT_TRUE(agent->SetDestination({20, 0, 20}));
  // 20 s at 5 m/s allow 100 m, well over the way round the middle building.
  h.Frames(1000);
  Vector3 end = go.transform()->position();
  // Measured in x and z only, so the mesh's height error does not count.
  EXPECT_LT(std::hypot(end.x - 20, end.z - 20), 0.2f);
}
