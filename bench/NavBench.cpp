// Path queries for people and for cars, ours beside bare Detour on the very same mesh: on the Game scene's baked
// meshes and on a synthetic 400 m grid, 60 m trips and trips across.
#include <benchmark/benchmark.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "../engine/nav/NavImpl.h"  // the mesh the bare queries run on
#include "eng/core/Assets.h"
#include "eng/core/Log.h"
#include "eng/nav/NavMesh.h"
#include "eng/test/Harness.h"

namespace {

// Blocks of 26 m buildings ringed by 2 m sidewalks, between 10 m roads, over 400 x 400 m.
struct City {
  eng::test::Harness h;
  eng::nav::NavWorld& w;
  std::vector<eng::Vector3> streets;  // points on the roads, at crossings and between them
  City() : w(eng::nav::NavWorld::Of(h.engine())) {
    const int road = eng::nav::NavWorld::GetAreaFromName("Road"), sidewalk = eng::nav::NavWorld::GetAreaFromName("Sidewalk");
    std::vector<eng::NavMeshBuildSource> src;
    for (float c = -200; c <= 200; c += 40) {
      src.push_back(eng::NavMeshBuildSource::Quad({c, 0, 0}, 10, 410, road));
      src.push_back(eng::NavMeshBuildSource::Quad({0, 0, c}, 410, 10, road));
    }
    for (float x = -180; x <= 180; x += 40)
      for (float z = -180; z <= 180; z += 40) {
        src.push_back(eng::NavMeshBuildSource::Quad({x, 0, z}, 30, 30, sidewalk));
        src.push_back(eng::NavMeshBuildSource::Box({x, 6, z}, {26, 12, 26}));
      }
    for (int type : {0, 1}) {
      eng::NavMeshBuildSettings s = eng::nav::NavWorld::GetSettingsByID(type);
      s.cellSize = 0.5f;
      s.cellHeight = 0.25f;
      s.tileSize = 64;
      w.Build(src, s);
    }
    for (float x = -200; x <= 200; x += 40)
      for (float z = -195; z <= 195; z += 5) {
        streets.push_back({x, 0, z});
        streets.push_back({z, 0, x});
      }
    for (auto& p : streets) {
      p.x = std::clamp(p.x, -195.0f, 195.0f);
      p.z = std::clamp(p.z, -195.0f, 195.0f);
    }
  }
};

City& TheCity() {
  static City c;
  return c;
}

// What a caller of Detour alone does for one path: both ends onto the mesh, the polygon path, its corners.
struct BareDetour {
  dtNavMeshQuery* q = dtAllocNavMeshQuery();
  dtQueryFilter filter;
  std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(2048);
  std::vector<float> straight = std::vector<float>(512 * 3);
  explicit BareDetour(const dtNavMesh* nav) { q->init(nav, 2048); }
  ~BareDetour() { dtFreeNavMeshQuery(q); }
  bool Path(const eng::Vector3& a, const eng::Vector3& b) {
    const float ext[3] = {1, 2, 1};
    float s[3] = {a.x, a.y, a.z}, e[3] = {b.x, b.y, b.z}, sp[3], ep[3];
    dtPolyRef sref = 0, eref = 0;
    q->findNearestPoly(s, ext, &filter, &sref, sp);
    q->findNearestPoly(e, ext, &filter, &eref, ep);
    if (!sref || !eref) return false;
    int n = 0, nc = 0;
    q->findPath(sref, eref, sp, ep, &filter, polys.data(), &n, 2048);
    if (n == 0) return false;
    q->findStraightPath(sp, ep, polys.data(), n, straight.data(), nullptr, nullptr, &nc, 512);
    return nc > 0;
  }
};

// Times the trips on one agent type's mesh, through our queries or bare Detour (state arguments: type, bare).
void Run(benchmark::State& state, const eng::nav::NavWorld& w, const std::vector<std::pair<eng::Vector3, eng::Vector3>>& trips,
         const std::string& where) {
  int type = static_cast<int>(state.range(0));
  bool bare = state.range(1) != 0;
  BareDetour detour(eng::navimpl::Mesh(w, type));
  eng::NavMeshPath path;
  size_t found = 0;
  for (auto _ : state) {
    for (auto& t : trips)
      found += bare ? detour.Path(t.first, t.second)
                    : w.CalculatePath(t.first, t.second, eng::nav::NavWorld::AllAreas, path, type);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.counters["polygons"] = w.polygonCount(type);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(trips.size()));
  state.SetLabel(where + (type == 0 ? "people" : "cars") + (bare ? " bare Detour" : " ours"));
}

// 1000 trips between the points whose length lies in the range.
std::vector<std::pair<eng::Vector3, eng::Vector3>> Trips(const std::vector<eng::Vector3>& points, float minDist,
                                                         float maxDist) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<size_t> pick(0, points.size() - 1);
  std::vector<std::pair<eng::Vector3, eng::Vector3>> trips;
  while (trips.size() < 1000) {
    eng::Vector3 a = points[pick(rng)], b = points[pick(rng)];
    float d = eng::Vector3::Distance(a, b);
    if (d >= minDist && d <= maxDist) trips.push_back({a, b});
  }
  return trips;
}

void Queries(benchmark::State& state, float minDist, float maxDist) {
  eng::Log::SetConsoleEnabled(false);
  City& c = TheCity();
  Run(state, c.w, Trips(c.streets, minDist, maxDist), "grid, ");
  eng::Log::SetConsoleEnabled(true);
}

// The Game scene's own baked meshes (written by the city generator in every build), with trips between points
// of the car mesh so both agent types can make them.
struct GameCity {
  eng::test::Harness h;
  eng::nav::NavWorld& w;
  std::vector<eng::Vector3> spots;
  GameCity() : w(eng::nav::NavWorld::Of(h.engine())) {
    for (const char* f : {"Navigation/City.navmesh", "Navigation/CityCars.navmesh"})
      if (!w.LoadFromFile(eng::Assets::DataPath() / f)) return;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> at(-380, 380);
    eng::NavMeshHit hit;
    for (int i = 0; i < 20000 && spots.size() < 2000; ++i)
      if (w.SamplePosition({at(rng), 0, at(rng)}, 4, eng::nav::NavWorld::AllAreas, hit, 1)) spots.push_back(hit.position);
  }
};

void GameQueries(benchmark::State& state, float minDist, float maxDist) {
  eng::Log::SetConsoleEnabled(false);
  static GameCity c;
  if (c.spots.size() < 100) {
    state.SkipWithError("the Game scene's baked meshes are not in the data folder (build once first)");
  } else {
    Run(state, c.w, Trips(c.spots, minDist, maxDist), "Game scene, ");
  }
  eng::Log::SetConsoleEnabled(true);
}

}  // namespace

static void BM_GamePath60m(benchmark::State& state) { GameQueries(state, 55, 65); }
static void BM_GamePathAcross(benchmark::State& state) { GameQueries(state, 500, 900); }
BENCHMARK(BM_GamePath60m)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamePathAcross)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

static void BM_Path60m(benchmark::State& state) { Queries(state, 55, 65); }
static void BM_PathAcrossGrid(benchmark::State& state) { Queries(state, 380, 600); }
// Arguments: agent type (0 people, 1 cars), bare Detour (1) or ours (0).
BENCHMARK(BM_Path60m)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathAcrossGrid)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
