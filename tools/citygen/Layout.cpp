// The layout of the demo city: the street grid, the shore and harbour, blocks of box buildings, the park,
// the plaza, the named places and the props, all as objects with colliders and looks.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "Geometry.h"
#include "Rng.h"

namespace citygen {

namespace {

constexpr float kQuayDepth = 19;   // from the quay's edge to the outer sidewalk of the quay road
constexpr float kWaterWidth = 70;  // from the world's south edge to the quay's edge
constexpr float kEdgeStrip = 4;    // ground outside the ring streets
constexpr float kBeachRun = 40;    // the beach falls 4 m over this
constexpr float kBeachDrop = 4;
constexpr float kMarkLift = 0.015f;

Part Box(const Vector3& center, const Vector3& size, Mat mat) {
  Part p;
  p.center = center;
  p.size = size;
  p.mat = mat;
  return p;
}
Part Look(const Vector3& center, const Vector3& size, Mat mat, Shape shape = Shape::Box) {
  Part p = Box(center, size, mat);
  p.shape = shape;
  p.solid = false;
  return p;
}
Part TopOnly(Part p) {
  p.topOnly = true;
  return p;
}
Part TriggerBox(const Vector3& center, const Vector3& size) {
  Part p = Box(center, size, Mat::Concrete);
  p.visible = false;
  p.trigger = true;
  return p;
}

Thing Make(std::string name, Kind kind, std::string layer, const Vector3& pos, const Quaternion& rot = Quaternion()) {
  Thing t;
  t.name = std::move(name);
  t.kind = kind;
  t.layer = std::move(layer);
  t.pos = pos;
  t.rot = rot;
  return t;
}

// A slab whose top lies at y = top.
Thing Slab(const std::string& name, Kind kind, const Rect& r, Mat mat, float top = 0, float thickness = 1) {
  Thing t = Make(name, kind, "Terrain", {r.cx(), top, r.cz()});
  t.parts.push_back(TopOnly(Box({0, -thickness / 2, 0}, {r.w(), thickness, r.d()}, mat)));
  return t;
}

// A side of a block: u runs along the edge from its middle, v into the block; "out" faces the street.
struct Frontage {
  Vector3 origin, out, along;
  float length = 0;
  Vector3 At(float u, float v) const { return origin + along * u - out * v; }
  Rect Area(float u0, float u1, float v0, float v1) const {
    Vector3 a = At(u0, v0), b = At(u1, v1);
    return MakeRect(a.x, a.z, b.x, b.z);
  }
  Quaternion Facing() const { return Yaw(YawOf(out)); }
};

Frontage Side(const Rect& b, int side) {
  switch (side) {
    case 0: return {{b.cx(), 0, b.z0}, {0, 0, -1}, {1, 0, 0}, b.w()};
    case 1: return {{b.cx(), 0, b.z1}, {0, 0, 1}, {-1, 0, 0}, b.w()};
    case 2: return {{b.x0, 0, b.cz()}, {-1, 0, 0}, {0, 0, -1}, b.d()};
    default: return {{b.x1, 0, b.cz()}, {1, 0, 0}, {0, 0, 1}, b.d()};
  }
}

struct Block {
  int i = 0, j = 0;
  Rect inner;
  enum class Use { Normal, Start, Park, Plaza, Hospital, Police, Garage, Metro } use = Use::Normal;
  std::vector<Rect> reserved;  // no building here
  std::vector<Rect> holes;     // no ground here
};

class Builder {
 public:
  explicit Builder(const Options& o) : rng_(o.seed) {
    city_.options = o;
    city_.half = o.size / 2;
  }

  City Run() {
    Rng lines = rng_.Fork(1);
    StreetLines(lines);
    Streets();
    Shore();
    Rng blocks = rng_.Fork(2);
    Blocks(blocks);
    Rng quay = rng_.Fork(3);
    Quay(quay);
    Lamps();
    return std::move(city_);
  }

 private:
  City city_;
  Rng rng_;
  int buildings_ = 0;
  float startX_ = 0;  // the start block's entrance, kept clear on the quay too

  void Add(Thing t) { city_.things.push_back(std::move(t)); }
  void Place(Thing t) {
    city_.placeNames.push_back(t.name);
    Add(std::move(t));
  }

  // ---------------------------------------------------------------- streets

  static std::vector<float> Lines(Rng& rng, float from, float to) {
    float length = to - from;
    int n = std::max(2, static_cast<int>(std::lround(length / 100.0f)));
    std::vector<float> w(static_cast<size_t>(n));
    float sum = 0;
    for (float& x : w) sum += (x = rng.Range(0.82f, 1.18f));
    std::vector<float> out{from};
    float at = from;
    for (float x : w) out.push_back(at += length * x / sum);
    out.back() = to;
    for (float& x : out) x = std::round(x);
    return out;
  }

  void StreetLines(Rng& rng) {
    float h = city_.half;
    city_.quayEdge = -h + kWaterWidth;
    float zFirst = city_.quayEdge + kQuayDepth + kCorridorHalf;
    city_.xs = Lines(rng, -h + kEdgeStrip + kCorridorHalf, h - kEdgeStrip - kCorridorHalf);
    city_.zs = Lines(rng, zFirst, h - kEdgeStrip - kCorridorHalf);
    city_.beachWest = std::round(h - 120);
  }

  // A road piece from a to b along one axis, with its paint: the median, lane dashes and edge lines, and
  // zebra bands at the ends that meet a crossing.
  void RoadPiece(const Rect& r, bool alongX) {
    Thing t = Slab("Road", Kind::Road, r, Mat::Asphalt);
    float len = alongX ? r.w() : r.d();
    auto mark = [&](float across, float from, float to, float width, Mat mat) {
      float c = (from + to) / 2, l = to - from;
      Vector3 center = alongX ? Vector3(c, kMarkLift, across) : Vector3(across, kMarkLift, c);
      Vector3 size = alongX ? Vector3(l, 0.01f, width) : Vector3(width, 0.01f, l);
      t.parts.push_back(TopOnly(Look(center, size, mat)));
    };
    float half = len / 2;
    const float zebra = 3;
    mark(0, -half + zebra, half - zebra, 2 * kMedianHalf, Mat::Median);
    for (float side : {-1.0f, 1.0f}) {
      mark(side * (kRoadHalf - 0.2f), -half + zebra, half - zebra, 0.15f, Mat::Marking);
      for (float s = -half + zebra + 1; s + 3 < half - zebra; s += 9)
        mark(side * (kMedianHalf + kLaneWidth), s, s + 3, 0.15f, Mat::Marking);
    }
    // Zebra crossings at both ends: stripes along the road, every metre across it.
    for (float end : {-half + zebra / 2, half - zebra / 2})
      for (float a = -kRoadHalf + 0.75f; a < kRoadHalf - 0.5f; a += 1.0f)
        mark(a, end - zebra / 2 + 0.2f, end + zebra / 2 - 0.2f, 0.5f, Mat::Marking);
    Add(std::move(t));
  }

  void Streets() {
    const auto& xs = city_.xs;
    const auto& zs = city_.zs;
    for (float x : xs)
      for (size_t j = 0; j + 1 < zs.size(); ++j) RoadPiece({x - kRoadHalf, zs[j] + kRoadHalf, x + kRoadHalf, zs[j + 1] - kRoadHalf}, false);
    for (float z : zs)
      for (size_t i = 0; i + 1 < xs.size(); ++i) RoadPiece({xs[i] + kRoadHalf, z - kRoadHalf, xs[i + 1] - kRoadHalf, z + kRoadHalf}, true);
    for (float x : xs)
      for (float z : zs) Add(Slab("Crossing", Kind::Crossing, {x - kRoadHalf, z - kRoadHalf, x + kRoadHalf, z + kRoadHalf}, Mat::Asphalt));
    // The sidewalk rings of the blocks.
    for (size_t i = 0; i + 1 < xs.size(); ++i)
      for (size_t j = 0; j + 1 < zs.size(); ++j) SidewalkRing({xs[i] + kRoadHalf, zs[j] + kRoadHalf, xs[i + 1] - kRoadHalf, zs[j + 1] - kRoadHalf});
    // The outer sidewalk round the ring streets, and the ground strip beyond it.
    Rect outer{xs.front() - kCorridorHalf, zs.front() - kCorridorHalf, xs.back() + kCorridorHalf, zs.back() + kCorridorHalf};
    Rect inside = outer.Inset(kSidewalkWidth);
    for (const Rect& r : Subtract(std::vector<Rect>{outer}, {inside}))
      for (const Rect& piece : SplitBySector(r)) Add(Slab("Sidewalk", Kind::Sidewalk, piece, Mat::Sidewalk));
    float h = city_.half;
    Rect aboveQuay{-h, outer.z0, h, h};
    for (const Rect& r : Subtract(std::vector<Rect>{aboveQuay}, {outer}))
      for (const Rect& piece : SplitBySector(r)) Add(Slab("Ground", Kind::Ground, piece, Mat::Soil));
  }

  void SidewalkRing(const Rect& outer) {
    Rect inner = outer.Inset(kSidewalkWidth);
    for (const Rect& r : Subtract(std::vector<Rect>{outer}, {inner})) Add(Slab("Sidewalk", Kind::Sidewalk, r, Mat::Sidewalk));
  }

  // ---------------------------------------------------------------- the shore

  void Shore() {
    float h = city_.half, q = city_.quayEdge, bw = city_.beachWest;
    float outerSouth = city_.zs.front() - kCorridorHalf;
    // The quay between the water and the quay road's outer sidewalk; sand above the beach.
    for (const Rect& r : SplitBySector({-h, q, bw, outerSouth})) Add(Slab("Quay", Kind::Ground, r, Mat::Quay));
    for (const Rect& r : SplitBySector({bw, q, h, outerSouth})) Add(Slab("Ground", Kind::Ground, r, Mat::Sand));
    // The quay wall down to the basin floor.
    for (const Rect& r : SplitBySector({-h, q - 1, bw, q})) {
      Thing wall = Make("QuayWall", Kind::Ground, "Terrain", {r.cx(), 0, r.cz()});
      wall.parts.push_back(Box({0, (kBasinFloor - 1) / 2, 0}, {r.w(), -kBasinFloor + 1, r.d()}, Mat::Quay));
      Add(std::move(wall));
    }
    // The beach: a slope from the sand at the edge down to 4 m below the quay, 40 m out.
    float run = std::sqrt(kBeachRun * kBeachRun + kBeachDrop * kBeachDrop);
    Vector3 down = Vector3(0, -kBeachDrop, -kBeachRun).normalized();
    Vector3 up = Vector3(0, kBeachRun, -kBeachDrop).normalized();
    Quaternion tilt = Quaternion::LookRotation(down * -1.0f, up);
    for (const Rect& r : SplitBySector({bw, q - kBeachRun, h, q})) {
      Vector3 mid(r.cx(), -kBeachDrop / 2, q - kBeachRun / 2);
      Thing slope = Make("Beach", Kind::Ground, "Terrain", mid - up * 0.5f, tilt);
      slope.parts.push_back(Box({0, 0, 0}, {r.w(), 1, run}, Mat::Sand));
      Add(std::move(slope));
    }
    // The basin: floor, sea walls, and the water in volumes of a sector each, their origins at the surface.
    for (const Rect& r : SplitBySector({-h, -h, h, q})) {
      Add(Slab("Basin", Kind::Basin, r, Mat::Soil, kBasinFloor));
      Thing water = Make("Water", Kind::Water, "Water", {r.cx(), kWaterSurface, r.cz()});
      float depth = kWaterSurface - kBasinFloor;
      water.parts.push_back(TriggerBox({0, -depth / 2, 0}, {r.w(), depth, r.d()}));
      water.parts.push_back(TopOnly(Look({0, 0, 0}, {r.w(), 0.01f, r.d()}, Mat::Water)));
      Add(std::move(water));
    }
    auto seaWall = [&](const Rect& r) {
      for (const Rect& piece : SplitBySector(r)) {
        Thing wall = Make("SeaWall", Kind::Ground, "Terrain", {piece.cx(), 0, piece.cz()});
        wall.parts.push_back(Box({0, (kBasinFloor - 1) / 2 + 1, 0}, {piece.w(), -kBasinFloor + 1, piece.d()}, Mat::Quay));
        Add(std::move(wall));
      }
    };
    seaWall({-h, -h, h, -h + 1});
    seaWall({-h, -h + 1, -h + 1, q - 1});
    seaWall({h - 1, -h + 1, h, q - kBeachRun});
  }

  // ---------------------------------------------------------------- blocks

  void Blocks(Rng& rng) {
    const auto& xs = city_.xs;
    const auto& zs = city_.zs;
    std::vector<Block> blocks;
    for (size_t j = 0; j + 1 < zs.size(); ++j)
      for (size_t i = 0; i + 1 < xs.size(); ++i) {
        Block b;
        b.i = static_cast<int>(i);
        b.j = static_cast<int>(j);
        b.inner = {xs[i] + kCorridorHalf, zs[j] + kCorridorHalf, xs[i + 1] - kCorridorHalf, zs[j + 1] - kCorridorHalf};
        blocks.push_back(b);
      }
    int nx = static_cast<int>(xs.size()) - 1;
    // The start: the middle block of the row by the quay road.
    Block* start = &blocks[static_cast<size_t>(nx / 2)];
    start->use = Block::Use::Start;
    // The others go to random blocks of the rows behind.
    std::vector<Block*> free;
    for (Block& b : blocks)
      if (b.j > 0) free.push_back(&b);
    const Block::Use uses[] = {Block::Use::Park, Block::Use::Plaza, Block::Use::Hospital, Block::Use::Police,
                               Block::Use::Garage, Block::Use::Metro};
    for (Block::Use u : uses) {
      size_t k = static_cast<size_t>(rng.Int(0, static_cast<int>(free.size()) - 1));
      free[k]->use = u;
      free.erase(free.begin() + static_cast<std::ptrdiff_t>(k));
    }
    for (Block& b : blocks) {
      Rng local = rng.Fork(static_cast<uint64_t>(b.i * 100 + b.j));
      switch (b.use) {
        case Block::Use::Start: StartBlock(b, local); break;
        case Block::Use::Park: ParkBlock(b, local); break;
        case Block::Use::Plaza: PlazaBlock(b, local); break;
        case Block::Use::Hospital: ServiceBlock(b, local, "Hospital", "HospitalRessurectPoint", Mat::Hospital); break;
        case Block::Use::Police: ServiceBlock(b, local, "PoliceStation", "PoliceRessurectPoint", Mat::Police); break;
        case Block::Use::Garage: GarageBlock(b, local); break;
        case Block::Use::Metro: Metro(b, Side(b.inner, local.Int(0, 3)), local.Range(-0.25f, 0.25f), "Metro_3"); break;
        default: break;
      }
      if (b.use != Block::Use::Park && b.use != Block::Use::Plaza) FillLots(b, local);
      Mat ground = b.use == Block::Use::Park ? Mat::Grass : b.use == Block::Use::Plaza ? Mat::Paving : Mat::Soil;
      for (const Rect& r : Subtract(std::vector<Rect>{b.inner}, b.holes)) Add(Slab("Ground", Kind::Ground, r, ground));
    }
  }

  // A metro entrance on a block side: a ramp down 3 m to a floor with the trigger, walls, railings, the
  // point where travellers come out and the box cleared of vehicles.
  void Metro(Block& b, const Frontage& f, float at, const std::string& name) {
    float u = at * (f.length - 12);
    Thing m = Make(name, Kind::Metro, "ComplexStaticObject", f.At(u, 0), f.Facing());
    const float depth = 3, ramp = 10, floor = 4, width = 4, wall = 0.3f;
    float back = -(ramp + floor);
    m.parts.push_back(Box({0, -depth - 0.2f, back + floor / 2}, {width, 0.4f, floor}, Mat::Concrete));
    for (float s : {-1.0f, 1.0f}) {
      m.parts.push_back(Box({s * (width / 2 + wall / 2), -(depth + 0.4f) / 2, (back - wall) / 2}, {wall, depth + 0.4f, -back + wall}, Mat::Concrete));
      m.parts.push_back(Box({s * (width / 2 + wall / 2), 0.55f, (back - wall) / 2 - 0.1f}, {0.2f, 1.1f, -back + wall - 0.2f}, Mat::Metal));
    }
    m.parts.push_back(Box({0, -(depth + 0.4f) / 2, back - wall / 2}, {width + 2 * wall, depth + 0.4f, wall}, Mat::Concrete));
    m.parts.push_back(Box({0, 0.55f, back - wall / 2}, {width + 2 * wall, 1.1f, 0.2f}, Mat::Metal));
    float len = std::sqrt(ramp * ramp + depth * depth);
    Vector3 upSlope = Vector3(0, depth, ramp).normalized();
    Vector3 normal = Vector3(0, ramp, -depth).normalized();
    Thing r = Make("Ramp", Kind::Prop, "ComplexStaticObject", Vector3(0, -depth / 2, -ramp / 2) - normal * 0.2f,
                   Quaternion::LookRotation(upSlope, normal));
    r.parts.push_back(Box({0, 0, 0}, {width, 0.4f, len}, Mat::Concrete));
    m.children.push_back(std::move(r));
    Thing trigger = Make("Trigger", Kind::Volume, "Ignore Raycast", {0, -depth + 0.4f, back + floor / 2});
    trigger.parts.push_back(TriggerBox({0, 0, 0}, {width - 0.2f, 0.8f, floor - 0.2f}));
    m.children.push_back(std::move(trigger));
    m.children.push_back(Make("EnterPoint", Kind::Place, "Default", {0, 0, 2}));
    Thing box = Make("DeathBox", Kind::Group, "Default", {0, 1.5f, 6});
    box.scale = {8, 3, 8};
    m.children.push_back(std::move(box));
    b.holes.push_back(f.Area(u - width / 2 - wall, u + width / 2 + wall, 0, -back + wall));
    b.reserved.push_back(f.Area(u - width / 2 - 2, u + width / 2 + 2, 0, -back + 2));
    Place(std::move(m));
  }

  // A named point on the block's edge facing the street, with its own named points beside it.
  Thing Point(const std::string& name, const Frontage& f, float u, float v) {
    return Make(name, Kind::Place, "Default", f.At(u, v), f.Facing());
  }

  void StartBlock(Block& b, Rng& rng) {
    Frontage f = Side(b.inner, 0);  // towards the quay road and the water
    float u = rng.Range(-0.15f, 0.15f) * f.length;
    Metro(b, f, u / (f.length - 12), "Metro_1");
    startX_ = f.At(u, 0).x;
    // On the quay across the road from the entrance, facing the street and the city beyond it, with open
    // quay and water behind for the camera.
    Place(Make("PlayerStart", Kind::Place, "Default", {startX_, 0, city_.quayEdge + 12}, Yaw(0)));
    // A low building right behind the entrance: the first roof to reach.
    Rect roof = f.Area(u - 10, u + 10, 17, 35);
    Building(roof, 8, false, 0.9f, rng);
    b.reserved.push_back(roof);
    // Where the test vehicles stand: the outer lane of the quay road beside the start, facing the traffic's way.
    for (int k = 0; k < 4; ++k) {
      float x = startX_ + 14 + 9.0f * static_cast<float>(k);
      Place(Make("VehicleSpot_" + std::to_string(k + 1), Kind::Place, "Default",
                 {x, 0, city_.zs.front() + kMedianHalf + 1.5f * kLaneWidth}, Yaw(-90)));
    }
  }

  void ServiceBlock(Block& b, Rng& rng, const std::string& name, const std::string& point, Mat look) {
    Frontage f = Side(b.inner, rng.Int(0, 3));
    float u = rng.Range(-0.2f, 0.2f) * (f.length - 30);
    Thing p = Point(name, f, u, 2);
    p.children.push_back(Make(point, Kind::Place, "Default", {3, 0, 0}));
    Place(std::move(p));
    b.reserved.push_back(f.Area(u - 7, u + 7, 0, 7));
    Rect house = f.Area(u - 14, u + 14, 8, 30);
    Building(house, std::round(rng.Range(15, 24)), false, 1.2f, rng, look, name + "Building");
    b.reserved.push_back(house);
  }

  void GarageBlock(Block& b, Rng& rng) {
    Frontage f = Side(b.inner, rng.Int(0, 3));
    float u = rng.Range(-0.2f, 0.2f) * (f.length - 20);
    Thing g = Point("Garage", f, u, 1.5f);
    // The parking place runs from the edge into the block; the vehicle comes out facing the street.
    g.parts.push_back(TopOnly(Look({0, kMarkLift - 0.005f, -4.5f}, {5, 0.01f, 11}, Mat::Paving)));
    Thing trigger = Make("ParkingTrigger", Kind::Volume, "Ignore Raycast", {0, 1.5f, -4.5f});
    trigger.parts.push_back(TriggerBox({0, 0, 0}, {4.5f, 3, 8}));
    g.children.push_back(std::move(trigger));
    g.children.push_back(Make("GarageRespawner", Kind::Place, "Default", {0, 0, -4.5f}));
    Place(std::move(g));
    b.reserved.push_back(f.Area(u - 5, u + 5, 0, 12));
    Rect shed = f.Area(u - 5, u + 5, 13, 21);
    Building(shed, 6, false, 0.9f, rng, Mat::Concrete, "GarageShed");
    b.reserved.push_back(shed);
  }

  void ParkBlock(Block& b, Rng& rng) {
    Rect in = b.inner;
    // The pond: 1.2 m of water over a floor, walls round it, the water's origin at its surface.
    Rect pond{in.cx() - 7, in.cz() - 4.5f, in.cx() + 7, in.cz() + 4.5f};
    const float surface = -0.2f, floor = surface - 1.2f, wall = 0.3f;
    b.holes.push_back(pond.Inset(-wall));
    Thing basin = Make("Pond", Kind::Ground, "Terrain", {pond.cx(), 0, pond.cz()});
    basin.parts.push_back(TopOnly(Box({0, floor - 0.2f, 0}, {pond.w(), 0.4f, pond.d()}, Mat::Soil)));
    for (float s : {-1.0f, 1.0f}) {
      basin.parts.push_back(Box({s * (pond.w() + wall) / 2, (floor - 0.4f) / 2, 0}, {wall, -floor + 0.4f, pond.d() + 2 * wall}, Mat::Stone));
      basin.parts.push_back(Box({0, (floor - 0.4f) / 2, s * (pond.d() + wall) / 2}, {pond.w(), -floor + 0.4f, wall}, Mat::Stone));
    }
    Add(std::move(basin));
    Thing water = Make("Water", Kind::Water, "Water", {pond.cx(), surface, pond.cz()});
    water.parts.push_back(TriggerBox({0, (floor - surface) / 2, 0}, {pond.w(), surface - floor, pond.d()}));
    water.parts.push_back(TopOnly(Look({0, 0, 0}, {pond.w(), 0.01f, pond.d()}, Mat::Water)));
    Add(std::move(water));
    // Low walls along the edges with a gap in each for the paths, and a fence along the north side.
    for (int side = 0; side < 4; ++side) {
      Frontage f = Side(in, side);
      float half = f.length / 2 - 0.5f;
      for (float s : {-1.0f, 1.0f}) {
        float a = s * 3.5f, c = s * half;
        Vector3 p0 = f.At(a, 0.5f), p1 = f.At(c, 0.5f);
        Rect r = MakeRect(p0.x, p0.z, p1.x, p1.z);
        bool fence = side == 1;
        float height = fence ? 1.2f : 0.6f, thick = fence ? 0.1f : 0.4f;
        Vector3 size = std::abs(f.along.x) > 0.5f ? Vector3(r.w(), height, thick) : Vector3(thick, height, r.d());
        Thing w = Make(fence ? "Fence" : "LowWall", Kind::Prop, "ComplexStaticObject", {r.cx(), 0, r.cz()});
        w.parts.push_back(Box({0, height / 2, 0}, size, fence ? Mat::Metal : Mat::Stone));
        Add(std::move(w));
      }
    }
    // Benches round the pond, facing it.
    for (int k = 0; k < 6; ++k) {
      float ang = static_cast<float>(k) * 60.0f + 30;
      Vector3 dir(std::sin(ang * 0.0174533f), 0, std::cos(ang * 0.0174533f));
      Vector3 p = Vector3(pond.cx(), 0, pond.cz()) + Vector3(dir.x * 12, 0, dir.z * 9);
      Add(Bench(p, YawOf(dir * -1.0f)));
    }
    // Trees and lamps stand on their own: the camera sees through them and fades them.
    std::vector<Vector3> taken;
    Rect area = in.Inset(3);
    for (int tries = 0; tries < 400 && taken.size() < 22; ++tries) {
      Vector3 p(rng.Range(area.x0, area.x1), 0, rng.Range(area.z0, area.z1));
      if (pond.Inset(-5).Contains(p.x, p.z)) continue;
      if (std::abs(p.x - in.cx()) < 3 || std::abs(p.z - in.cz()) < 3) continue;  // the paths
      bool near = false;
      for (const Vector3& q : taken) near = near || (Vector3(p.x - q.x, 0, p.z - q.z).magnitude() < 7);
      if (near) continue;
      taken.push_back(p);
      float size = rng.Range(2.6f, 4.0f);
      Thing t = Make("Tree", Kind::Tree, "ComplexStaticObject", p);
      t.tag = "CameraTransparent";
      t.ownLook = true;
      Part trunk = Box({0, 1.6f, 0}, {0.4f, 3.2f, 0.4f}, Mat::Bark);
      trunk.shape = Shape::Cylinder;
      Part crown = Box({0, 3.2f + size * 0.4f, 0}, {size, size, size}, Mat::Foliage);
      crown.shape = Shape::Sphere;
      t.parts = {trunk, crown};
      Add(std::move(t));
    }
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        Thing l = LampPost(Vector3(pond.cx() + sx * 10, 0, pond.cz() + sz * 7), YawOf(Vector3(-sx, 0, -sz)), 4.5f);
        l.tag = "CameraTransparent";
        l.ownLook = true;
        Add(std::move(l));
      }
  }

  Thing Bench(const Vector3& p, float yaw) {
    Thing t = Make("Bench", Kind::Prop, "ComplexStaticObject", p, Yaw(yaw));
    t.parts.push_back(Box({0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}, Mat::Wood));
    t.parts.push_back(Box({0, 0.75f, -0.22f}, {1.8f, 0.5f, 0.06f}, Mat::Wood));
    for (float s : {-0.8f, 0.8f}) t.parts.push_back(Box({s, 0.2f, 0}, {0.08f, 0.4f, 0.45f}, Mat::Metal));
    return t;
  }

  Thing LampPost(const Vector3& p, float yaw, float height = 6) {
    Thing t = Make("LampPost", Kind::Lamp, "ComplexStaticObject", p, Yaw(yaw));
    Part post = Box({0, height / 2, 0}, {0.2f, height, 0.2f}, Mat::Metal);
    post.shape = Shape::Cylinder;
    t.parts.push_back(post);
    t.parts.push_back(Look({0, height - 0.1f, 0.6f}, {0.12f, 0.12f, 1.2f}, Mat::Metal));
    t.parts.push_back(Look({0, height - 0.25f, 1.1f}, {0.4f, 0.15f, 0.5f}, Mat::Lamp));
    return t;
  }

  void PlazaBlock(Block& b, Rng& rng) {
    Rect in = b.inner;
    int side = rng.Int(0, 3);
    Metro(b, Side(in, side), rng.Range(-0.3f, 0.3f), "Metro_2");
    Frontage f = Side(in, (side + 2) % 4);
    Thing plaza = Point("Plaza", f, 0, in.w() < in.d() ? in.w() / 2 - 4 : in.d() / 2 - 4);
    b.reserved.push_back({plaza.pos.x - 3, plaza.pos.z - 3, plaza.pos.x + 3, plaza.pos.z + 3});
    Place(std::move(plaza));
    // A platform with stairs up one side and a ramp up the other, and a fountain's basin with benches; each
    // left out where the metro's entrance needs the room.
    auto clear = [&](const Rect& r) {
      for (const Rect& x : b.reserved)
        if (r.Overlaps(x, 2)) return false;
      return in.Inset(1).Contains(r.x0, r.z0) && in.Inset(1).Contains(r.x1, r.z1);
    };
    // Each goes to the first quarter of the plaza that has room for it.
    auto quarter = [&](float sx, float sz, const Rect& extent) -> std::optional<Vector3> {
      for (auto [qx, qz] : {std::pair{sx, sz}, std::pair{sx, -sz}, std::pair{-sx, sz}, std::pair{-sx, -sz}}) {
        Vector3 at(in.cx() + qx * in.w() * 0.2f, 0, in.cz() + qz * in.d() * 0.2f);
        if (clear({at.x + extent.x0, at.z + extent.z0, at.x + extent.x1, at.z + extent.z1})) return at;
      }
      return std::nullopt;
    };
    if (auto at = quarter(1, 1, {-7.5f, -3, 16, 3})) {
      Vector3 c = *at;
      b.reserved.push_back({c.x - 7.5f, c.z - 3, c.x + 16, c.z + 3});
      Thing stand = Make("Platform", Kind::Prop, "ComplexStaticObject", c);
      stand.parts.push_back(Box({0, 1.5f, 0}, {8, 3, 6}, Mat::Stone));
      for (int s = 0; s < 10; ++s) {
        float hgt = 0.3f * static_cast<float>(s + 1);
        stand.parts.push_back(Box({-4 - 0.35f * static_cast<float>(10 - s) + 0.175f, hgt / 2, 0}, {0.35f, hgt, 3}, Mat::Stone));
      }
      Add(std::move(stand));
      float len = std::sqrt(12 * 12 + 3 * 3);
      Vector3 up = Vector3(3, 12, 0).normalized();
      Thing ramp = Make("Ramp", Kind::Prop, "ComplexStaticObject", c + Vector3(4 + 6, 1.5f, 0) - up * 0.2f,
                        Quaternion::LookRotation(Vector3(-12, 3, 0).normalized(), up));
      ramp.parts.push_back(Box({0, 0, 0}, {3, 0.4f, len}, Mat::Concrete));
      Add(std::move(ramp));
    }
    if (auto at = quarter(-1, -1, {-8, -8, 8, 8})) {
      Vector3 fc = *at;
      Thing fountain = Make("Fountain", Kind::Prop, "ComplexStaticObject", fc);
      for (float s : {-1.0f, 1.0f}) {
        fountain.parts.push_back(Box({s * 3.8f, 0.3f, 0}, {0.4f, 0.6f, 8}, Mat::Stone));
        fountain.parts.push_back(Box({0, 0.3f, s * 3.8f}, {7.2f, 0.6f, 0.4f}, Mat::Stone));
      }
      fountain.parts.push_back(Box({0, 1.0f, 0}, {1, 2, 1}, Mat::Stone));
      Add(std::move(fountain));
      for (int k = 0; k < 4; ++k)
        Add(Bench(fc + Vector3(k % 2 ? 6.5f : -6.5f, 0, k / 2 ? 3.0f : -3.0f), k % 2 ? -90.0f : 90.0f));
    }
  }

  // ---------------------------------------------------------------- buildings

  // A box building on the footprint: walls on the static layer, optionally a narrower box on top (its
  // ledge walled too), a parapet round the roof, boxes on the roof and the volume that keeps players out.
  void Building(const Rect& foot, float height, bool stacked, float parapet, Rng& rng, Mat look = Mat::Count,
                std::string name = {}) {
    const Mat walls[] = {Mat::Concrete, Mat::Brick, Mat::Stone, Mat::Glass, Mat::Plaster};
    if (look == Mat::Count) look = walls[rng.Int(0, 4)];
    if (name.empty()) name = "Building_" + std::to_string(++buildings_);
    Thing t = Make(name, Kind::Building, "SimpleStaticObject", {foot.cx(), 0, foot.cz()});
    float lower = height;
    Rect top;
    if (stacked) {
      lower = std::round(height * rng.Range(0.4f, 0.7f));
      float inset = rng.Range(2.5f, 6);
      top = {-foot.w() / 2 + inset, -foot.d() / 2 + inset * rng.Range(0.5f, 1.5f), foot.w() / 2 - inset * rng.Range(0.5f, 1.5f),
             foot.d() / 2 - inset};
      if (!top.Valid(6)) stacked = false, lower = height;
    }
    Thing inside = Make("Inside", Kind::Volume, "Ignore Raycast", {0, 0, 0});
    inside.components.push_back(R"({"type":"DontGoTrowBuilding"})");
    auto body = [&](const Rect& r, float y0, float y1, float rim) {
      t.parts.push_back(Box({r.cx(), (y0 + y1) / 2, r.cz()}, {r.w(), y1 - y0, r.d()}, look));
      t.parts.push_back(TopOnly(Look({r.cx(), y1 + 0.01f, r.cz()}, {r.w() - 0.02f, 0.01f, r.d() - 0.02f}, Mat::Roof)));
      const float th = 0.3f;
      t.parts.push_back(Box({r.cx(), y1 + rim / 2, r.z0 + th / 2}, {r.w(), rim, th}, Mat::Parapet));
      t.parts.push_back(Box({r.cx(), y1 + rim / 2, r.z1 - th / 2}, {r.w(), rim, th}, Mat::Parapet));
      t.parts.push_back(Box({r.x0 + th / 2, y1 + rim / 2, r.cz()}, {th, rim, r.d() - 2 * th}, Mat::Parapet));
      t.parts.push_back(Box({r.x1 - th / 2, y1 + rim / 2, r.cz()}, {th, rim, r.d() - 2 * th}, Mat::Parapet));
      inside.parts.push_back(TriggerBox({r.cx(), (y0 + y1) / 2, r.cz()}, {r.w() - 0.8f, y1 - y0 - 0.6f, r.d() - 0.8f}));
    };
    Rect base{-foot.w() / 2, -foot.d() / 2, foot.w() / 2, foot.d() / 2};
    body(base, 0, lower, stacked ? 0.9f : parapet);
    Rect roof = base;
    if (stacked) {
      body(top, lower, height, parapet);
      roof = top;
    }
    int boxes = rng.Int(1, 3);
    for (int k = 0; k < boxes; ++k) {
      Vector3 size(rng.Range(1.5f, 4), rng.Range(1, 3), rng.Range(1.5f, 4));
      Rect room = roof.Inset(1.5f);
      if (room.w() < size.x + 1 || room.d() < size.z + 1) break;
      float x = rng.Range(room.x0 + size.x / 2, room.x1 - size.x / 2), z = rng.Range(room.z0 + size.z / 2, room.z1 - size.z / 2);
      t.parts.push_back(Box({x, height + size.y / 2, z}, size, Mat::RoofBox));
    }
    t.children.push_back(std::move(inside));
    Add(std::move(t));
  }

  float PickHeight(Rng& rng, const Rect& foot) {
    float d = std::sqrt(foot.cx() * foot.cx() + foot.cz() * foot.cz()) / city_.half;
    double high = 0.06 + 0.22 * std::max(0.0f, 1 - d), mid = 0.38;
    double r = rng.Unit();
    if (r < high && foot.w() > 14 && foot.d() > 14) return std::round(rng.Range(40, 80));
    if (r < high + mid) return std::round(rng.Range(15, 35));
    return std::round(rng.Range(6, 12) * 2) / 2;
  }

  void FillLots(Block& b, Rng& rng) {
    const float alley = 4;
    Rect in = b.inner;
    int nx = in.w() >= 66 ? 3 : in.w() >= 36 ? 2 : 1;
    int nz = in.d() >= 66 ? 3 : in.d() >= 36 ? 2 : 1;
    float lw = (in.w() - alley * static_cast<float>(nx - 1)) / static_cast<float>(nx);
    float ld = (in.d() - alley * static_cast<float>(nz - 1)) / static_cast<float>(nz);
    for (int a = 0; a < nx; ++a)
      for (int c = 0; c < nz; ++c) {
        Rect lot{in.x0 + static_cast<float>(a) * (lw + alley), in.z0 + static_cast<float>(c) * (ld + alley), 0, 0};
        lot.x1 = lot.x0 + lw;
        lot.z1 = lot.z0 + ld;
        Rect foot{lot.x0 + rng.Range(0.5f, 2.5f), lot.z0 + rng.Range(0.5f, 2.5f), lot.x1 - rng.Range(0.5f, 2.5f),
                  lot.z1 - rng.Range(0.5f, 2.5f)};
        // Keep clear of what the block holds besides buildings: cut the footprint back, or leave the lot empty.
        for (const Rect& r : b.reserved) {
          if (!foot.Overlaps(r, 1.5f)) continue;
          std::vector<Rect> options = {{foot.x0, foot.z0, r.x0 - 1.5f, foot.z1}, {r.x1 + 1.5f, foot.z0, foot.x1, foot.z1},
                                       {foot.x0, foot.z0, foot.x1, r.z0 - 1.5f}, {foot.x0, r.z1 + 1.5f, foot.x1, foot.z1}};
          Rect best{};
          for (const Rect& o : options)
            if (o.Valid() && o.w() * o.d() > best.w() * best.d()) best = o;
          foot = best;
        }
        if (!foot.Valid(8)) continue;
        bool skip = false;
        for (const Rect& r : b.reserved) skip = skip || foot.Overlaps(r, 1.5f);
        if (skip) continue;
        float height = PickHeight(rng, foot);
        bool stacked = rng.Chance(height >= 15 ? 0.45 : 0.2);
        Building(foot, height, stacked, rng.Chance(0.5) ? 0.9f : 1.2f, rng);
      }
  }

  // ---------------------------------------------------------------- the quay

  void Quay(Rng& rng) {
    float q = city_.quayEdge, h = city_.half;
    float west = -h + 60, east = city_.beachWest - 40;
    std::vector<float> ports;
    for (int k = 0; k < 3; ++k) {
      float x = std::round(west + (east - west) * (static_cast<float>(k) + rng.Range(0.3f, 0.7f)) / 3.0f);
      if (std::abs(x - startX_) < 12) x += 24;
      ports.push_back(x);
    }
    for (size_t k = 0; k < ports.size(); ++k) {
      float x = ports[k];
      Place(Make("Port_" + std::to_string(k + 1), Kind::Place, "Default", {x, 0, q + 8}, Yaw(0)));
      // The pier in front of it: a deck level with the quay on pillars down to the basin floor.
      Thing pier = Make("Pier", Kind::Prop, "ComplexStaticObject", {x, 0, q - 15});
      pier.parts.push_back(Box({0, -0.25f, 0}, {5, 0.5f, 30}, Mat::Wood));
      for (float sx : {-2.0f, 2.0f})
        for (float sz : {-12.0f, 0.0f, 12.0f})
          pier.parts.push_back(Box({sx, (kBasinFloor - 0.5f) / 2, sz}, {0.5f, -kBasinFloor - 0.5f, 0.5f}, Mat::Wood));
      Add(std::move(pier));
    }
    ports.push_back(Ledge(q));  // crates and containers keep off its foot
    auto clear = [&](float x) {
      if (std::abs(x - startX_) < 8) return false;
      for (float p : ports)
        if (std::abs(x - p) < 8) return false;
      return true;
    };
    // Containers by the quay road, crates nearer the edge, some stacked.
    int containers = 0;
    for (int tries = 0; tries < 60 && containers < 6; ++tries) {
      float x = std::round(rng.Range(-h + 20, city_.beachWest - 20));
      if (!clear(x) || !clear(x - 4) || !clear(x + 4)) continue;
      Thing c = Make("Container", Kind::Dynamic, "BigDynamic", {x, 1.295f, q + 14});
      c.mass = 3000;
      c.ownLook = true;
      c.parts.push_back(Box({0, 0, 0}, {6.06f, 2.59f, 2.44f}, Mat::Container));
      Add(std::move(c));
      ports.push_back(x);  // keep the next one clear of it
      ++containers;
    }
    int crates = 0;
    for (int tries = 0; tries < 80 && crates < 12; ++tries) {
      float x = std::round(rng.Range(-h + 20, city_.beachWest - 20));
      if (!clear(x)) continue;
      int stack = rng.Int(1, 2);
      for (int s = 0; s < stack; ++s) {
        Thing c = Make("Crate", Kind::Dynamic, "SmallDynamic", {x, 0.5f + static_cast<float>(s), q + 4});
        c.mass = 25;
        c.ownLook = true;
        c.parts.push_back(Box({0, 0, 0}, {1, 1, 1}, Mat::Crate));
        Add(std::move(c));
        ++crates;
      }
      ports.push_back(x);
    }
  }

  // West of the start, out over the harbour: a ramp up to a ledge 20 m high and, below the ledge's far end, a
  // deck at quay level to fall onto; a hard landing is one walk away. It keeps clear of the start, where the
  // camera stands behind the hero. Returns its x.
  float Ledge(float q) {
    const float height = 20, run = 60, width = 6, top = 6, wall = 0.4f;
    const float zStart = q + 8, zTop = zStart - run, zEnd = zTop - top;
    const float x = startX_ - 12, zMid = (zStart + zTop) / 2;
    float len = std::sqrt(run * run + height * height);
    Vector3 upSlope = Vector3(0, height, -run).normalized();
    Vector3 normal = Vector3(0, run, height).normalized();
    Thing ramp = Make("LedgeRamp", Kind::Prop, "ComplexStaticObject",
                      Vector3(x, height / 2, zMid) - normal * (wall / 2),
                      Quaternion::LookRotation(upSlope, normal));
    ramp.parts.push_back(Box({0, 0, 0}, {width, wall, len}, Mat::Concrete));
    Add(std::move(ramp));
    // Pillars under the ramp where it runs over the water.
    Thing pillars = Make("LedgePillars", Kind::Prop, "ComplexStaticObject", {x, 0, zMid});
    for (float z = q - 4; z > zTop + 4; z -= 12) {
      float under = (zStart - z) / run * height - wall - 0.1f;
      pillars.parts.push_back(Box({0, (under + kBasinFloor) / 2, z - zMid}, {1, under - kBasinFloor, 1}, Mat::Concrete));
    }
    Add(std::move(pillars));
    // The ledge: a tower from the basin floor with its top level with the ramp's end.
    Thing ledge = Make("Ledge", Kind::Prop, "ComplexStaticObject", {x, 0, (zTop + zEnd) / 2});
    ledge.parts.push_back(Box({0, (height + kBasinFloor) / 2, 0}, {width, height - kBasinFloor, top}, Mat::Concrete));
    Add(std::move(ledge));
    // The deck below its far end, on pillars like the piers.
    const float deck = 14;
    Thing landing = Make("LedgeDeck", Kind::Prop, "ComplexStaticObject", {x, 0, zEnd - deck / 2 + 2});
    landing.parts.push_back(Box({0, -0.25f, 0}, {10, 0.5f, deck}, Mat::Wood));
    for (float sx : {-4.5f, 4.5f})
      for (float sz : {-deck / 2 + 0.5f, deck / 2 - 0.5f})
        landing.parts.push_back(Box({sx, (kBasinFloor - 0.5f) / 2, sz}, {0.5f, -kBasinFloor - 0.5f, 0.5f}, Mat::Wood));
    Add(std::move(landing));
    return x;
  }

  // Posts at every corner of every crossing, where the traffic lights go.
  void Lamps() {
    for (float x : city_.xs)
      for (float z : city_.zs)
        for (float sx : {-1.0f, 1.0f})
          for (float sz : {-1.0f, 1.0f})
            Add(LampPost({x + sx * (kRoadHalf + 1), 0, z + sz * (kRoadHalf + 1)}, YawOf(Vector3(-sx, 0, -sz))));
  }
};

}  // namespace

const char* MatName(Mat m) {
  static const char* const names[] = {"Grass", "Soil", "Paving", "Asphalt", "Sidewalk", "Marking", "Median", "Quay",
                                      "Sand", "Concrete", "Brick", "Stone", "Glass", "Plaster", "Roof", "Parapet",
                                      "RoofBox", "Metal", "Wood", "Bark", "Foliage", "Lamp", "Water", "Crate",
                                      "Container", "Hospital", "Police"};
  static_assert(sizeof(names) / sizeof(names[0]) == static_cast<size_t>(Mat::Count));
  return names[static_cast<size_t>(m)];
}

bool Bounds3::Overlaps(const Bounds3& o, float pad) const {
  return min.x < o.max.x + pad && o.min.x < max.x + pad && min.y < o.max.y + pad && o.min.y < max.y + pad &&
         min.z < o.max.z + pad && o.min.z < max.z + pad;
}

Bounds3 PartBounds(const Vector3& pos, const Quaternion& rot, const Part& p) {
  Bounds3 b{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
  for (int i = 0; i < 8; ++i) {
    Vector3 l(p.center.x + ((i & 1) ? 0.5f : -0.5f) * p.size.x, p.center.y + ((i & 2) ? 0.5f : -0.5f) * p.size.y,
              p.center.z + ((i & 4) ? 0.5f : -0.5f) * p.size.z);
    Vector3 w = pos + rot * l;
    b.min = Vector3::Min(b.min, w);
    b.max = Vector3::Max(b.max, w);
  }
  return b;
}

int SectorOf(const Vector3& p) {
  if (p.x < -kGridHalf || p.z < -kGridHalf || p.x >= kGridHalf || p.z >= kGridHalf) return -1;
  int x = static_cast<int>((p.x + kGridHalf) / kSectorSize), z = static_cast<int>((p.z + kGridHalf) / kSectorSize);
  return x + z * kSectorLines;
}

const Thing* City::Find(const std::string& name, Vector3* worldPos, Quaternion* worldRot) const {
  struct Walk {
    const std::string& name;
    Vector3* pos;
    Quaternion* rot;
    const Thing* Run(const Thing& t, const Vector3& p, const Quaternion& r) const {
      Vector3 wp = p + r * t.pos;
      Quaternion wr = r * t.rot;
      if (t.name == name) {
        if (pos) *pos = wp;
        if (rot) *rot = wr;
        return &t;
      }
      for (const Thing& c : t.children)
        if (const Thing* f = Run(c, wp, wr)) return f;
      return nullptr;
    }
  };
  Walk w{name, worldPos, worldRot};
  for (const Thing& t : things)
    if (const Thing* f = w.Run(t, Vector3::zero(), Quaternion())) return f;
  return nullptr;
}

City Generate(const Options& options) {
  City c = Builder(options).Run();
  BuildGraphs(c);
  return c;
}

}  // namespace citygen
