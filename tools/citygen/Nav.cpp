// What the navigation bake takes from the city: the walkable ground and props, buildings as solid
// obstacles, and the water surfaces as their own area.
#include <cstring>

#include "Geometry.h"

namespace citygen {

eng::NavMeshBuildSettings NavSettings() {
  eng::NavMeshBuildSettings s;
  s.cellSize = 0.5f;
  s.cellHeight = 0.2f;
  s.agentRadius = 0.4f;
  s.agentHeight = 1.8f;
  s.agentClimb = 0.4f;
  s.agentSlope = 45;
  s.tileSize = 64;
  return s;
}

eng::NavMeshBuildSettings CarNavSettings() {
  eng::NavMeshBuildSettings s = eng::nav::NavWorld::GetSettingsByID(eng::nav::NavWorld::GetAgentTypeIDFromName("Car"));
  eng::NavMeshBuildSettings people = NavSettings();
  s.cellSize = people.cellSize;
  s.cellHeight = people.cellHeight;
  s.tileSize = people.tileSize;
  return s;
}

namespace {
// Cars see the asphalt of roads and crossings as the "Road" area, their only ground; for people it is all one
// walkable ground.
void Gather(const Thing& t, const Vector3& p, const Quaternion& r, bool forCars, std::vector<eng::NavMeshBuildSource>& out) {
  Vector3 wp = p + r * t.pos;
  Quaternion wr = r * t.rot;
  const int walkable = eng::nav::NavWorld::GetAreaFromName("Walkable");
  const int blocked = eng::nav::NavWorld::GetAreaFromName("Not Walkable");
  const int water = eng::nav::NavWorld::GetAreaFromName("Water");
  const int road = eng::nav::NavWorld::GetAreaFromName("Road");
  for (const Part& part : t.parts) {
    if (t.kind == Kind::Water && part.visible && !part.solid) {
      // The surface: swimmers' ground, an area of its own.
      out.push_back(eng::NavMeshBuildSource::Quad(wp + wr * part.center, part.size.x, part.size.z, water));
      continue;
    }
    if (!part.solid || part.trigger) continue;
    // Nobody walks the harbour's floor: the water above it is the mesh there.
    if (t.kind == Kind::Basin) continue;
    // Loose crates move and are left out; everything else stands where it is.
    if (t.mass > 0 && t.mass < 1000) continue;
    bool walk = t.layer == "Terrain" || (t.layer == "ComplexStaticObject" && t.kind != Kind::Tree && t.kind != Kind::Lamp);
    int area = walk ? walkable : blocked;
    if (forCars && walk && (t.kind == Kind::Road || t.kind == Kind::Crossing)) area = road;
    out.push_back(eng::NavMeshBuildSource::Box(wp + wr * part.center, part.size, wr, area));
  }
  for (const Thing& c : t.children) Gather(c, wp, wr, forCars, out);
}
}  // namespace

std::vector<eng::NavMeshBuildSource> NavSources(const City& city, int agentTypeID) {
  std::vector<eng::NavMeshBuildSource> out;
  bool forCars = agentTypeID == eng::nav::NavWorld::GetAgentTypeIDFromName("Car");
  for (const Thing& t : city.things) Gather(t, Vector3::zero(), Quaternion(), forCars, out);
  return out;
}

uint64_t Fnv1a(const std::string& bytes, uint64_t h) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t NavInputHash(const City& city) {
  std::string bytes;
  auto put = [&](const void* p, size_t n) { bytes.append(static_cast<const char*>(p), n); };
  for (const eng::NavMeshBuildSettings& s : {NavSettings(), CarNavSettings()}) {
    for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope}) put(&f, sizeof f);
    for (int i : {s.tileSize, s.maxObstacles, s.maxLayersPerTile, s.agentTypeID, s.areaMask}) put(&i, sizeof i);
    for (const eng::NavMeshBuildSource& src : NavSources(city, s.agentTypeID)) {
      int shape = static_cast<int>(src.shape);
      put(&shape, sizeof shape);
      put(&src.area, sizeof src.area);
      for (const Vector3& v : {src.center, src.size}) put(&v, sizeof v);
      put(&src.rotation, sizeof src.rotation);
      for (const Vector3& v : src.vertices) put(&v, sizeof v);
      for (int i : src.indices) put(&i, sizeof i);
    }
  }
  return Fnv1a(bytes);
}

}  // namespace citygen
