/*
 * Computes bounds and normals for a mesh, checks its arrays, and builds the built-in shapes.
 * Primitive runs the builder for the requested type, then FixWinding, then RecalculateBounds, and
 * keeps the result in a locked cache, so later requests return the same mesh object. The builders
 * fill positions, normals and uv in step but leave triangle order loose, because FixWinding
 * settles it from the normals. PrimitiveByName is a text lookup on top of Primitive.
 */
#include "eng/render/Mesh.h"

#include <map>
#include <mutex>

namespace eng {

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  Bounds b(vertices[0], Vector3::zero());
  for (const Vector3& v : vertices) b.Encapsulate(v);
  bounds_ = b;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    // A negative index becomes a huge size_t here, so the single upper-bound check below rejects
    // it too and the whole triangle is skipped.
    size_t a = static_cast<size_t>(triangles[i]), b = static_cast<size_t>(triangles[i + 1]),
           c = static_cast<size_t>(triangles[i + 2]);
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // The cross product is left unnormalised: its length is twice the triangle's area, so large
    // triangles weigh more in the vertex normals they share.
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
  MarkModified();
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  triangles.clear();
  bounds_ = {};
  MarkModified();
}

// The extra arrays are optional: empty is fine, otherwise they need one entry per vertex. With 4
// vertices, an index of 4 or a uv array of 3 fails. An empty mesh passes.
bool Mesh::IsValid() const {
  if (triangles.size() % 3 != 0) return false;
  for (int t : triangles)
    if (t < 0 || static_cast<size_t>(t) >= vertices.size()) return false;
  if (!normals.empty() && normals.size() != vertices.size()) return false;
  if (!uv.empty() && uv.size() != vertices.size()) return false;
  if (!colors.empty() && colors.size() != vertices.size()) return false;
  return true;
}

namespace {

// Makes every triangle clockwise seen from the side its vertex normals point to.
void FixWinding(Mesh& m) {
  // Reads vertices and normals unchecked, so it needs valid indices and one normal per vertex,
  // which the builders here supply.
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    auto a = static_cast<size_t>(m.triangles[i]), b = static_cast<size_t>(m.triangles[i + 1]),
         c = static_cast<size_t>(m.triangles[i + 2]);
    Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
    // Swapping two corners reverses the facing. A zero-area triangle gives a zero face vector and
    // stays as it is.
    if (Vector3::Dot(face, n) < 0) std::swap(m.triangles[i + 1], m.triangles[i + 2]);
  }
}

// c is the centre and u and v are half-edges, so the quad spans 2u by 2v. Indices are offset by
// the current vertex count so that several quads can share one mesh.
void AddQuad(Mesh& m, Vector3 c, Vector3 u, Vector3 v, Vector3 n) {
  int base = static_cast<int>(m.vertices.size());
  Vector3 p[4] = {c - u - v, c - u + v, c + u + v, c + u - v};
  Vector2 t[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    m.vertices.push_back(p[i]);
    m.normals.push_back(n);
    m.uv.push_back(t[i]);
  }
  for (int i : {0, 1, 2, 0, 2, 3}) m.triangles.push_back(base + i);
}

Mesh MakeCube() {
  Mesh m;
  const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  for (int a = 0; a < 3; ++a) {
    // The next two axes in rotation give edges that lie in the face. The six faces have four
    // vertices each, 24 in all, so that normals stay flat right up to the cube's edges.
    Vector3 n = axes[a], u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
    AddQuad(m, n * 0.5f, u, v, n);
    // Same u and v as the opposite face, so one of the two is wound the wrong way round until
    // FixWinding swaps it.
    AddQuad(m, n * -0.5f, u, v, -n);
  }
  return m;
}

// Rings of a sphere of radius r; the upper half is lifted by `stretch` and the lower lowered (capsules).
Mesh MakeRoundedBody(float r, float stretch, int rings, int segments) {
  Mesh m;
  for (int i = 0; i <= rings; ++i) {
    float lat = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);  // 0 at the top
    float y = Mathf::Cos(lat), ring = Mathf::Sin(lat);
    float lift = (i <= rings / 2) ? stretch : -stretch;
    // Runs one past the last segment: the first and last columns share a position but need u = 0
    // and u = 1 for the texture to wrap. With 16 rings and 24 segments this makes 17 * 25 = 425
    // vertices.
    for (int j = 0; j <= segments; ++j) {
      float lon = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      Vector3 n(ring * Mathf::Sin(lon), y, ring * Mathf::Cos(lon));
      m.vertices.push_back(n * r + Vector3(0, lift, 0));
      m.normals.push_back(n);
      m.uv.push_back({static_cast<float>(j) / static_cast<float>(segments), 1.0f - static_cast<float>(i) / static_cast<float>(rings)});
    }
  }
  int row = segments + 1;
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      int a = i * row + j, b = a + 1, c = a + row, d = c + 1;
      for (int k : {a, b, d, a, d, c}) m.triangles.push_back(k);
    }
  return m;
}

Mesh MakeCapsule() {
  // An even ring count puts a ring exactly on the equator twice (once lifted, once lowered).
  Mesh m;
  // Two half-spheres of 9 rings each, 18 rings in all. The band between the two equator rings, at
  // y = 0.5 and y = -0.5, forms the straight wall.
  const int segments = 24, half = 8;
  auto ringAt = [&](float lat, float lift, float v) {
    float y = Mathf::Cos(lat), ring = Mathf::Sin(lat);
    for (int j = 0; j <= segments; ++j) {
      float lon = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      Vector3 n(ring * Mathf::Sin(lon), y, ring * Mathf::Cos(lon));
      m.vertices.push_back(n * 0.5f + Vector3(0, lift, 0));
      m.normals.push_back(n);
      m.uv.push_back({static_cast<float>(j) / static_cast<float>(segments), v});
    }
  };
  int rings = 0;
  // v falls from 1 at the top to 0.75 at the upper equator; the lower half runs from 0.25 to 0,
  // which leaves the middle half of the texture to the wall.
  for (int i = 0; i <= half; ++i, ++rings)
    ringAt(0.5f * Mathf::PI * static_cast<float>(i) / half, 0.5f, 1.0f - 0.25f * static_cast<float>(i) / half);
  for (int i = 0; i <= half; ++i, ++rings)
    ringAt(0.5f * Mathf::PI + 0.5f * Mathf::PI * static_cast<float>(i) / half, -0.5f,
           0.25f - 0.25f * static_cast<float>(i) / half);
  int row = segments + 1;
  for (int i = 0; i + 1 < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      int a = i * row + j, b = a + 1, c = a + row, d = c + 1;
      for (int k : {a, b, d, a, d, c}) m.triangles.push_back(k);
    }
  return m;
}

Mesh MakeCylinder() {
  Mesh m;
  const int segments = 24;
  for (int j = 0; j <= segments; ++j) {
    float lon = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
    Vector3 n(Mathf::Sin(lon), 0, Mathf::Cos(lon));
    for (float y : {1.0f, -1.0f}) {
      m.vertices.push_back(n * 0.5f + Vector3(0, y, 0));
      m.normals.push_back(n);
      m.uv.push_back({static_cast<float>(j) / static_cast<float>(segments), y > 0 ? 1.0f : 0.0f});
    }
  }
  for (int j = 0; j < segments; ++j) {
    // Vertices alternate top and bottom, so a and b belong to this column, c and d to the next.
    int a = j * 2, b = a + 1, c = a + 2, d = a + 3;
    for (int k : {a, c, d, a, d, b}) m.triangles.push_back(k);
  }
  // The caps repeat the rim positions with vertical normals; sharing the side's vertices would
  // shade the edge as if it were rounded.
  for (float y : {1.0f, -1.0f}) {
    Vector3 n(0, y, 0);
    int centre = static_cast<int>(m.vertices.size());
    m.vertices.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uv.push_back({0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
      float lon = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      m.vertices.push_back({0.5f * Mathf::Sin(lon), y, 0.5f * Mathf::Cos(lon)});
      m.normals.push_back(n);
      m.uv.push_back({0.5f + 0.5f * Mathf::Sin(lon), 0.5f + 0.5f * Mathf::Cos(lon)});
    }
    for (int j = 0; j < segments; ++j) {
      for (int k : {centre, centre + 1 + j, centre + 2 + j}) m.triangles.push_back(k);
    }
  }
  return m;
}

Mesh MakePlane() {
  Mesh m;
  const int cells = 10;
  for (int i = 0; i <= cells; ++i)
    for (int j = 0; j <= cells; ++j) {
      float x = -5.0f + static_cast<float>(j), z = -5.0f + static_cast<float>(i);
      m.vertices.push_back({x, 0, z});
      m.normals.push_back(Vector3::up());
      m.uv.push_back({static_cast<float>(j) / cells, static_cast<float>(i) / cells});
    }
  int row = cells + 1;
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      int a = i * row + j, b = a + 1, c = a + row, d = c + 1;
      for (int k : {a, c, d, a, d, b}) m.triangles.push_back(k);
    }
  return m;
}

Mesh MakeQuad() {
  Mesh m;
  AddQuad(m, Vector3::zero(), Vector3(0.5f, 0, 0), Vector3(0, 0.5f, 0), Vector3::back());
  // AddQuad's uv runs along u then v; a quad wants x to the right and y up.
  m.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  return m;
}

}  // namespace

// Callers asking for the same type share one mesh, so a change to it shows everywhere; edit a
// copy, as MeshFilter::mesh makes. The lock is held while building, so two threads cannot build
// the same shape twice.
std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  static std::mutex mutex;
  static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
  std::lock_guard lock(mutex);
  auto& slot = cache[type];
  if (slot) return slot;
  Mesh m;
  const char* name = "";
  switch (type) {
    case PrimitiveType::Cube: m = MakeCube(); name = "Cube"; break;
    case PrimitiveType::Sphere: m = MakeRoundedBody(0.5f, 0.0f, 16, 24); name = "Sphere"; break;
    case PrimitiveType::Capsule: m = MakeCapsule(); name = "Capsule"; break;
    case PrimitiveType::Cylinder: m = MakeCylinder(); name = "Cylinder"; break;
    case PrimitiveType::Plane: m = MakePlane(); name = "Plane"; break;
    case PrimitiveType::Quad: m = MakeQuad(); name = "Quad"; break;
  }
  FixWinding(m);
  m.name = name;
  m.RecalculateBounds();
  slot = std::make_shared<Mesh>(std::move(m));
  return slot;
}

// Names must match exactly, including case: "cube" gives null.
std::shared_ptr<Mesh> Mesh::PrimitiveByName(const std::string& name) {
  static const std::pair<const char*, PrimitiveType> names[] = {
      {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
      {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},   {"Quad", PrimitiveType::Quad}};
  for (auto& [n, t] : names)
    if (name == n) return Primitive(t);
  return nullptr;
}

}  // namespace eng
