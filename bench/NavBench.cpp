// Path queries on a 400 m city grid: 60 m trips and trips across the whole grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "eng/core/Log.h"
#include "eng/nav/NavMesh.h"
#include "eng/test/Harness.h"

namespace {

// Blocks of 30 m buildings with 10 m streets over 400 x 400 m.
struct City {
  eng::test::Harness h;
  eng::nav::NavWorld& w;
  std::vector<eng::Vector3> streets;  // points on street crossings and between them
  City() : w(eng::nav::NavWorld::Of(h.engine())) {
    std::vector<eng::NavMeshBuildSource> src{eng::NavMeshBuildSource::Quad({0, 0, 0}, 400, 400)};
    for (float x = -180; x <= 180; x += 40)
      for (float z = -180; z <= 180; z += 40) src.push_back(eng::NavMeshBuildSource::Box({x, 6, z}, {30, 12, 30}));
    eng::NavMeshBuildSettings s;
    s.cellSize = 0.5f;
    s.cellHeight = 0.25f;
    s.tileSize = 64;
    w.Build(src, s);
    for (float x = -200; x <= 200; x += 40)
      for (float z = -195; z <= 195; z += 5) {
        streets.push_back({x, 0, z});
        streets.push_back({z, 0, x});
      }
    for (auto& p : streets) {
      p.x = std::clamp(p.x, -197.0f, 197.0f);
      p.z = std::clamp(p.z, -197.0f, 197.0f);
    }
  }
};

City& TheCity() {
  static City c;
  return c;
}

void Queries(benchmark::State& state, float minDist, float maxDist) {
  eng::Log::SetConsoleEnabled(false);
  City& c = TheCity();
  std::mt19937 rng(7);
  std::uniform_int_distribution<size_t> pick(0, c.streets.size() - 1);
  std::vector<std::pair<eng::Vector3, eng::Vector3>> trips;
  while (trips.size() < 1000) {
    eng::Vector3 a = c.streets[pick(rng)], b = c.streets[pick(rng)];
    float d = eng::Vector3::Distance(a, b);
    if (d >= minDist && d <= maxDist) trips.push_back({a, b});
  }
  eng::NavMeshPath path;
  size_t found = 0;
  for (auto _ : state) {
    for (auto& t : trips) found += c.w.CalculatePath(t.first, t.second, eng::nav::NavWorld::AllAreas, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * 1000);
  eng::Log::SetConsoleEnabled(true);
}

}  // namespace

static void BM_Path60m(benchmark::State& state) { Queries(state, 55, 65); }
static void BM_PathAcrossGrid(benchmark::State& state) { Queries(state, 380, 600); }
BENCHMARK(BM_Path60m)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathAcrossGrid)->Unit(benchmark::kMillisecond);
