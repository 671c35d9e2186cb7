// The two road graphs of the city: the car graph on the street centre lines and the pedestrian graph along
// the middle of the sidewalks, linked across the streets at every crossing. No link is longer than 50 m.
#include <cmath>
#include <map>
#include <set>

#include "Geometry.h"

namespace citygen {

namespace {

using Game::Traffic::RoadGraph;
using Game::Traffic::RoadPoint;

class GraphBuilder {
 public:
  GraphBuilder(RoadGraph& g, int lines, float spacer) : graph_(g), lines_(lines), spacer_(spacer) {}

  // Lanes of the points made from now on.
  void SetLines(int lines) { lines_ = lines; }

  int At(float x, float z, float limit = RoadPoint::NoSpeedLimit) {
    auto key = std::make_pair(std::lround(x * 1000), std::lround(z * 1000));
    auto it = index_.find(key);
    if (it != index_.end()) {
      RoadPoint& p = *graph_.Points[static_cast<size_t>(it->second)];
      p.SpeedLimit = std::min(p.SpeedLimit, limit);
      return it->second;
    }
    int id = New({Mm(x), 0, Mm(z)}, limit);
    index_[key] = id;
    return id;
  }

  // Links a and b both ways, through points between them so that no link is longer than the most.
  void Join(int a, int b) {
    if (a == b || !joined_.insert({std::min(a, b), std::max(a, b)}).second) return;
    Vector3 pa = graph_.Points[static_cast<size_t>(a)]->Point, pb = graph_.Points[static_cast<size_t>(b)]->Point;
    float d = (pb - pa).magnitude();
    int pieces = static_cast<int>(std::ceil(d / kMaxLink - 1e-4f));
    float limit = std::min(graph_.Points[static_cast<size_t>(a)]->SpeedLimit, graph_.Points[static_cast<size_t>(b)]->SpeedLimit);
    int prev = a;
    for (int k = 1; k < pieces; ++k) {
      Vector3 p = pa + (pb - pa) * (static_cast<float>(k) / static_cast<float>(pieces));
      int mid = New({Mm(p.x), 0, Mm(p.z)}, limit);
      Link(prev, mid);
      prev = mid;
    }
    Link(prev, b);
  }

 private:
  RoadGraph& graph_;
  int lines_;
  float spacer_;
  std::map<std::pair<long, long>, int> index_;
  std::set<std::pair<int, int>> joined_;

  int New(const Vector3& p, float limit) {
    auto point = std::make_shared<RoadPoint>();
    point->Point = p;
    point->LineCount = lines_;
    point->SpeedLimit = limit;
    graph_.Points.push_back(point);
    return static_cast<int>(graph_.Points.size()) - 1;
  }
  void Link(int a, int b) {
    auto& pa = graph_.Points[static_cast<size_t>(a)];
    auto& pb = graph_.Points[static_cast<size_t>(b)];
    pa->RoadLinks.push_back({pb, spacer_});
    pb->RoadLinks.push_back({pa, spacer_});
  }
};

}  // namespace

void BuildGraphs(City& city) {
  const auto& xs = city.xs;
  const auto& zs = city.zs;
  city.roads.Clear();
  city.walks.Clear();

  // Cars: 50 km/h, 40 on the quay road. Crossings first, so that they lead the stored array.
  {
    GraphBuilder g(city.roads, 2, kMedianHalf);
    std::vector<std::vector<int>> at(xs.size(), std::vector<int>(zs.size()));
    for (size_t j = 0; j < zs.size(); ++j)
      for (size_t i = 0; i < xs.size(); ++i) at[i][j] = g.At(xs[i], zs[j], j == 0 ? 40.0f : 50.0f);
    for (size_t j = 0; j < zs.size(); ++j)
      for (size_t i = 0; i < xs.size(); ++i) {
        if (i + 1 < xs.size()) g.Join(at[i][j], at[i + 1][j]);
        if (j + 1 < zs.size()) g.Join(at[i][j], at[i][j + 1]);
      }
  }

  // Pedestrians: a ring round every block and one round the outside of the ring streets, all 2 m inside
  // the kerb; at each crossing the four corners are linked across the two streets. Every other block's
  // sidewalk has three lanes a way, the rest two.
  {
    GraphBuilder g(city.walks, 2, 0.5f);
    const float off = kRoadHalf + kSidewalkWidth / 2;
    auto ring = [&](const std::vector<std::pair<float, float>>& corners) {
      for (size_t k = 0; k < corners.size(); ++k) {
        auto [ax, az] = corners[k];
        auto [bx, bz] = corners[(k + 1) % corners.size()];
        g.Join(g.At(ax, az), g.At(bx, bz));
      }
    };
    for (size_t j = 0; j + 1 < zs.size(); ++j)
      for (size_t i = 0; i + 1 < xs.size(); ++i) {
        float x0 = xs[i] + off, x1 = xs[i + 1] - off, z0 = zs[j] + off, z1 = zs[j + 1] - off;
        g.SetLines((i + j) % 2 == 0 ? 2 : 3);
        ring({{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}});
      }
    g.SetLines(2);
    // The outer ring passes every street's end, so its links stop where the crossings link across.
    std::vector<std::pair<float, float>> outer;
    float wx = xs.front() - off, ex = xs.back() + off, sz = zs.front() - off, nz = zs.back() + off;
    outer.push_back({wx, sz});
    for (float x : xs) outer.push_back({x - off, sz}), outer.push_back({x + off, sz});
    outer.push_back({ex, sz});
    for (float z : zs) outer.push_back({ex, z - off}), outer.push_back({ex, z + off});
    outer.push_back({ex, nz});
    for (auto it = xs.rbegin(); it != xs.rend(); ++it) outer.push_back({*it + off, nz}), outer.push_back({*it - off, nz});
    outer.push_back({wx, nz});
    for (auto it = zs.rbegin(); it != zs.rend(); ++it) outer.push_back({wx, *it + off}), outer.push_back({wx, *it - off});
    // Corners were pushed twice where a street line lies on the ring; drop repeats.
    std::vector<std::pair<float, float>> loop;
    for (auto& p : outer)
      if (loop.empty() || std::abs(loop.back().first - p.first) > 0.01f || std::abs(loop.back().second - p.second) > 0.01f)
        loop.push_back(p);
    while (loop.size() > 1 && std::abs(loop.front().first - loop.back().first) < 0.01f &&
           std::abs(loop.front().second - loop.back().second) < 0.01f)
      loop.pop_back();
    ring(loop);
    for (float x : xs)
      for (float z : zs) {
        g.Join(g.At(x - off, z - off), g.At(x + off, z - off));
        g.Join(g.At(x - off, z + off), g.At(x + off, z + off));
        g.Join(g.At(x - off, z - off), g.At(x - off, z + off));
        g.Join(g.At(x + off, z - off), g.At(x + off, z + off));
      }
  }
}

}  // namespace citygen
