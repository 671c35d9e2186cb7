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

namespace {
void Gather(const Thing& t, const Vector3& p, const Quaternion& r, std::vector<eng::NavMeshBuildSource>& out) {
  Vector3 wp = p + r * t.pos;
  Quaternion wr = r * t.rot;
  const int walkable = eng::NavWorld::GetAreaFromName("Walkable");
  const int blocked = eng::NavWorld::GetAreaFromName("Not Walkable");
  const int water = eng::NavWorld::GetAreaFromName("Water");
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
    out.push_back(eng::NavMeshBuildSource::Box(wp + wr * part.center, part.size, wr, walk ? walkable : blocked));
  }
  for (const Thing& c : t.children) Gather(c, wp, wr, out);
}
}  // namespace

std::vector<eng::NavMeshBuildSource> NavSources(const City& city) {
  std::vector<eng::NavMeshBuildSource> out;
  for (const Thing& t : city.things) Gather(t, Vector3::zero(), Quaternion(), out);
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
  eng::NavMeshBuildSettings s = NavSettings();
  for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope}) put(&f, sizeof f);
  for (int i : {s.tileSize, s.maxObstacles, s.maxLayersPerTile}) put(&i, sizeof i);
  for (const eng::NavMeshBuildSource& src : NavSources(city)) {
    int shape = static_cast<int>(src.shape);
    put(&shape, sizeof shape);
    put(&src.area, sizeof src.area);
    for (const Vector3& v : {src.center, src.size}) put(&v, sizeof v);
    put(&src.rotation, sizeof src.rotation);
    for (const Vector3& v : src.vertices) put(&v, sizeof v);
    for (int i : src.indices) put(&i, sizeof i);
  }
  return Fnv1a(bytes);
}

}  // namespace citygen
