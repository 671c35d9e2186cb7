// The city as files: the scene (objects under their sectors, colliders per object, sun, sky and fog), the
// meshes merged per sector and material, and the two road graphs in their stored form.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "Geometry.h"
#include "eng/core/Reflection.h"

namespace citygen {

// Turns a finished city into texts keyed by file path, without touching the disk. The scene writer
// walks the objects sector by sector and does two things with them: their visible parts are baked
// into world space and merged into a mesh per sector and material group, and the objects
// themselves become JSON entries with colliders, bodies and extra components. Objects with their
// own look stay out of the merged meshes and carry a renderer instead. Entries refer to their
// parent by id, so a parent is written before its children. The road and walk graphs write
// themselves and are only filed here.
const char* const kSceneFile = "Scenes/City.json";
// The extern declarations in City.h, reached through Geometry.h, give these constants external
// linkage; a const at namespace scope would otherwise be private to this translation unit.
const char* const kNavFile = "Navigation/City.navmesh";
const char* const kCarNavFile = "Navigation/CityCars.navmesh";

namespace {

using eng::Json;

struct Rgba {
  float r, g, b, a;
};

// Channels run from 0 to 1. The merged vertices, the group materials and the objects with their
// own look all take their colours from here. A material without a case falls through to magenta,
// so a new Mat needs a line here.
Rgba ColourOf(Mat m) {
  switch (m) {
    case Mat::Grass: return {0.30f, 0.48f, 0.25f, 1};
    case Mat::Soil: return {0.45f, 0.42f, 0.36f, 1};
    case Mat::Paving: return {0.64f, 0.61f, 0.56f, 1};
    case Mat::Asphalt: return {0.19f, 0.19f, 0.21f, 1};
    case Mat::Sidewalk: return {0.56f, 0.56f, 0.55f, 1};
    case Mat::Marking: return {0.92f, 0.92f, 0.88f, 1};
    case Mat::Median: return {0.62f, 0.55f, 0.30f, 1};
    case Mat::Quay: return {0.50f, 0.48f, 0.45f, 1};
    case Mat::Sand: return {0.84f, 0.77f, 0.57f, 1};
    case Mat::Concrete: return {0.72f, 0.70f, 0.66f, 1};
    case Mat::Brick: return {0.62f, 0.36f, 0.28f, 1};
    case Mat::Stone: return {0.80f, 0.76f, 0.66f, 1};
    case Mat::Glass: return {0.42f, 0.53f, 0.64f, 1};
    case Mat::Plaster: return {0.86f, 0.80f, 0.70f, 1};
    case Mat::Roof: return {0.36f, 0.35f, 0.34f, 1};
    case Mat::Parapet: return {0.60f, 0.60f, 0.58f, 1};
    case Mat::RoofBox: return {0.52f, 0.54f, 0.57f, 1};
    case Mat::Metal: return {0.30f, 0.32f, 0.35f, 1};
    case Mat::Wood: return {0.50f, 0.36f, 0.22f, 1};
    case Mat::Bark: return {0.36f, 0.26f, 0.18f, 1};
    case Mat::Foliage: return {0.22f, 0.45f, 0.20f, 1};
    case Mat::Lamp: return {1.00f, 0.95f, 0.72f, 1};
    case Mat::Water: return {0.16f, 0.36f, 0.50f, 0.62f};
    case Mat::Crate: return {0.62f, 0.46f, 0.26f, 1};
    case Mat::Container: return {0.70f, 0.26f, 0.16f, 1};
    case Mat::Hospital: return {0.93f, 0.93f, 0.95f, 1};
    case Mat::Police: return {0.26f, 0.33f, 0.56f, 1};
    default: return {1, 0, 1, 1};
  }
}

// Numbers for the scene file: millimetres, and no float noise in the text.
double D(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
// Quaternion components need more digits than positions: a step of 0.001 in one of them already
// turns an object by about a tenth of a degree.
double R6(float v) { return std::round(static_cast<double>(v) * 1e6) / 1e6; }
Json V3(const Vector3& v) { return Json::array({D(v.x), D(v.y), D(v.z)}); }
Json Colour(const Rgba& c) { return Json::array({D(c.r), D(c.g), D(c.b), D(c.a)}); }

// Merged meshes of one sector, one per material kind: lit vertex colours, water, lights.
enum class Group { Opaque, Water, Light };
// Everything but water and lamps shares the opaque mesh, so a new material lands there unless it
// is named here.
Group GroupOf(Mat m) { return m == Mat::Water ? Group::Water : m == Mat::Lamp ? Group::Light : Group::Opaque; }
const char* GroupName(Group g) { return g == Group::Opaque ? "Opaque" : g == Group::Water ? "Water" : "Light"; }
// Opaque is plain white because its colours come from the vertices. Water and lights hold a single
// material each, so the colour sits in the material and their meshes are written without vertex
// colours.
Json GroupMaterial(Group g) {
  switch (g) {
    case Group::Water: return {{"shader", "Standard/Transparent"}, {"color", Colour(ColourOf(Mat::Water))}};
    case Group::Light: return {{"shader", "Unlit"}, {"color", Colour(ColourOf(Mat::Lamp))}};
    default: return {{"shader", "Standard/VertexColor"}, {"color", Json::array({1, 1, 1, 1})}};
  }
}

// Collects a mesh directly as JSON number lists, each number followed by a comma. Positions,
// normals and colours grow together, one vertex at a time, so count_ is also the index of the next
// vertex.
class MeshText {
 public:
  size_t vertexCount() const { return count_; }
  bool empty() const { return count_ == 0; }

  // A face of four corners with its normal; kept clockwise seen from the front (the engine's winding).
  void Quad(const Vector3 (&p)[4], const Vector3& n, Mat m) {
    // Taken before the corners are added, so that base + k names this face's own vertices within
    // the merged mesh.
    size_t base = count_;
    for (const Vector3& v : p) Vertex(v, n, m);
    // The first three corners decide for the whole face, so the four must lie in one plane and be
    // given in order around the edge, in either direction.
    Vector3 face = Vector3::Cross(p[1] - p[0], p[2] - p[0]);
    bool flip = Vector3::Dot(face, n) < 0;
    size_t order[6] = {0, 1, 2, 0, 2, 3};
    // Swaps the last two corners of both triangles, giving 0,2,1 and 0,3,2. The diagonal from
    // corner 0 to corner 2 stays the same.
    if (flip) order[1] = 2, order[2] = 1, order[4] = 3, order[5] = 2;
    for (size_t k : order) Int(tris_, base + k);
  }
  void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& na, const Vector3& nb,
                const Vector3& nc, Mat m) {
    size_t base = count_;
    Vertex(a, na, m);
    Vertex(b, nb, m);
    Vertex(c, nc, m);
    Vector3 face = Vector3::Cross(b - a, c - a);
    // Only the sign matters, so the three normals are summed without normalizing. This way a
    // curved surface with a different normal at each corner can still be wound correctly.
    bool flip = Vector3::Dot(face, na + nb + nc) < 0;
    Int(tris_, base);
    Int(tris_, base + (flip ? 2 : 1));
    Int(tris_, base + (flip ? 1 : 2));
  }

  std::string Text(bool colours) const {
    std::string s = "{\"vertices\":[" + Trim(pos_) + "],\"normals\":[" + Trim(nrm_) + "]";
    if (colours) s += ",\"colors\":[" + Trim(col_) + "]";
    return s + ",\"triangles\":[" + Trim(tris_) + "]}\n";
  }

 private:
  std::string pos_, nrm_, col_, tris_;
  size_t count_ = 0;

  // Removes the comma behind the last number, which JSON does not allow.
  static std::string Trim(const std::string& s) { return s.empty() ? s : s.substr(0, s.size() - 1); }
  // Fixed point, trailing zeros dropped: "12.5", "-0.125", "3".
  static void Num(std::string& out, float v, int decimals) {
    // Knows two precisions only: 3 decimals for positions, 2 for normals.
    const long long scale = decimals == 3 ? 1000 : 100;
    // Rounds to a whole number of steps first, so the rest is exact integer work. The sign is read
    // after rounding, hence -0.0004 becomes 0 and never "-0". At 3 decimals -0.125 becomes -125,
    // then "-", 0 and the fraction 125.
    long long m = std::llround(static_cast<double>(v) * static_cast<double>(scale));
    if (m < 0) out += '-', m = -m;
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, m / scale).ptr;
    out.append(buf, end);
    long long frac = m % scale;
    if (frac) {
      char digits[4] = {};
      int n = decimals;
      // Fills the digits from the right so that leading zeros survive: 0.05 gives the fraction 50,
      // the digits "050" and, once trimmed, ".05". The fraction is not zero here, so at least one
      // digit remains.
      for (int k = n - 1; k >= 0; --k, frac /= 10) digits[k] = static_cast<char>('0' + frac % 10);
      while (n > 0 && digits[n - 1] == '0') --n;
      out += '.';
      out.append(digits, static_cast<size_t>(n));
    }
    out += ',';
  }
  static void Int(std::string& out, size_t v) {
    out += std::to_string(v);
    out += ',';
  }
  void Vertex(const Vector3& p, const Vector3& n, Mat m) {
    Num(pos_, p.x, 3), Num(pos_, p.y, 3), Num(pos_, p.z, 3);
    Num(nrm_, n.x, 2), Num(nrm_, n.y, 2), Num(nrm_, n.z, 2);
    Rgba c = ColourOf(m);
    // Colours are stored as whole numbers from 0 to 255, for example 0.92 as 235.
    for (float f : {c.r, c.g, c.b, c.a}) Int(col_, static_cast<size_t>(std::lround(f * 255)));
    ++count_;
  }
};

// A part's surface in world space, appended to a merged mesh.
void AddShape(MeshText& mesh, const Vector3& pos, const Quaternion& rot, const Part& p) {
  // Parts are laid out in the object's frame; this takes a point from there to the world.
  auto w = [&](const Vector3& local) { return pos + rot * local; };
  Vector3 h = p.size * 0.5f;
  if (p.shape == Shape::Box) {
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Bounds3 b = PartBounds(pos, rot, p);
    // A box whose underside lies within 5 cm of height 0 stands on the ground, so its bottom face
    // is left out as nobody can see it.
    bool resting = b.min.y > -0.05f && b.min.y < 0.05f;
    for (int a = 0; a < 3; ++a)
      for (float s : {1.0f, -1.0f}) {
        if (p.topOnly && !(a == 1 && s > 0)) continue;
        if (a == 1 && s < 0 && resting) continue;
        Vector3 n = axes[a] * s;
        Vector3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
        // The half sizes follow the axes: hn along the normal, hu and hv along the two axes after
        // it in the cycle x, y, z.
        float hn = a == 0 ? h.x : a == 1 ? h.y : h.z;
        float hu = (a + 1) % 3 == 0 ? h.x : (a + 1) % 3 == 1 ? h.y : h.z;
        float hv = (a + 2) % 3 == 0 ? h.x : (a + 2) % 3 == 1 ? h.y : h.z;
        Vector3 c = p.center + n * hn;
        // The corners go around the face, as Quad needs. For the top of a 4 x 2 x 6 box at its own
        // origin, u is z and v is x, which gives (-2,1,-3), (2,1,-3), (2,1,3), (-2,1,3). Quad
        // finds their cross product pointing down and flips the triangles.
        Vector3 q[4] = {w(c - u * hu - v * hv), w(c - u * hu + v * hv), w(c + u * hu + v * hv), w(c + u * hu - v * hv)};
        mesh.Quad(q, rot * n, p.mat);
      }
    return;
  }
  const int segments = 10;
  if (p.shape == Shape::Cylinder) {
    for (int k = 0; k < segments; ++k) {
      // Ten steps of 36 degrees, starting at +z and turning towards +x. Each end is computed by
      // the same formula as the next step's start, so neighbouring sides meet.
      float a0 = 6.2831853f * static_cast<float>(k) / segments, a1 = 6.2831853f * static_cast<float>(k + 1) / segments;
      Vector3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
      Vector3 r0(d0.x * h.x, 0, d0.z * h.z), r1(d1.x * h.x, 0, d1.z * h.z);
      Vector3 top = p.center + Vector3(0, h.y, 0), bottom = p.center - Vector3(0, h.y, 0);
      Vector3 q[4] = {w(bottom + r0), w(top + r0), w(top + r1), w(bottom + r1)};
      // Each side is shaded flat, with the direction halfway between its two edges as the normal.
      mesh.Quad(q, rot * ((d0 + d1) * 0.5f).normalized(), p.mat);
      Vector3 up = rot * Vector3::up();
      mesh.Triangle(w(top), w(top + r0), w(top + r1), up, up, up, p.mat);
    }
    return;
  }
  const int rings = 6;
  // Gives the world position of a grid point, but its normal still in the object's frame; the
  // callers rotate it. Row 0 is the top pole and row 6 the bottom one.
  auto at = [&](int i, int j, Vector3& n) {
    float lat = 3.1415927f * static_cast<float>(i) / rings, lon = 6.2831853f * static_cast<float>(j) / segments;
    n = Vector3(std::sin(lat) * std::sin(lon), std::cos(lat), std::sin(lat) * std::cos(lon));
    return w(p.center + Vector3(n.x * h.x, n.y * h.y, n.z * h.z));
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      Vector3 n00, n01, n10, n11;
      Vector3 a = at(i, j, n00), b = at(i, j + 1, n01), c = at(i + 1, j, n10), d = at(i + 1, j + 1, n11);
      // At the poles one edge of the grid cell shrinks to a point, so the triangle holding that
      // edge has no area and is skipped: a, b, d in the first row and a, d, c in the last. That
      // leaves 100 triangles.
      if (i > 0) mesh.Triangle(a, b, d, rot * n00, rot * n01, rot * n11, p.mat);
      if (i + 1 < rings) mesh.Triangle(a, d, c, rot * n00, rot * n11, rot * n10, p.mat);
    }
}

// Good for a single Run: ids count up from 1 and the finished lines pile up in lines_ until the
// end, when they are joined into the scene file.
class SceneWriter {
 public:
  SceneWriter(const City& city, FileSet& files) : city_(city), files_(files) {}

  void Run() {
    Emit(Object("City"));
    // The id of the "City" object just written. It holds only as long as that is the first call to
    // Object.
    const long root = 1;
    Json sun = Object("Sun", root);
    sun["transform"] = {{"e", V3({50, -35, 0})}};
    sun["components"] = Json::array({{{"type", "Light"}, {"fields", {{"type", 1}, {"color", Json::array({1, 0.96, 0.88, 1})}, {"intensity", 0.9}}}}});
    Emit(sun);
    Json sky = Object("RenderSettings", root);
    Json skybox = {{"shader", "Sky/Gradient"},
                   {"colors", {{"_SkyColor", Json::array({0.34, 0.55, 0.86, 1})}, {"_HorizonColor", Json::array({0.8, 0.85, 0.9, 1})},
                               {"_GroundColor", Json::array({0.55, 0.56, 0.55, 1})}}}};
    sky["components"] = Json::array({{{"type", "SceneRenderSettings"},
                                      {"fields", {{"fog", true}, {"fogColor", Json::array({0.78, 0.83, 0.9, 1})}, {"fogStartDistance", 120},
                                                  {"fogEndDistance", 480}, {"ambientLight", Json::array({0.4, 0.42, 0.47, 1})},
                                                  {"skybox", skybox}}}}});
    Emit(sky);
    eng::NavMeshBuildSettings nav = NavSettings();
    Json navigation = Object("Navigation", root);
    navigation["components"] = Json::array({{{"type", "NavMeshSurface"},
                                             {"fields", {{"BakedFile", kNavFile}, {"CellSize", D(nav.cellSize)},
                                                         {"AgentRadius", D(nav.agentRadius)}, {"AgentHeight", D(nav.agentHeight)},
                                                         {"AgentClimb", D(nav.agentClimb)}, {"AgentSlope", D(nav.agentSlope)}}}}});
    Emit(navigation);
    eng::NavMeshBuildSettings car = CarNavSettings();
    Json carNavigation = Object("CarNavigation", root);
    carNavigation["components"] = Json::array(
        {{{"type", "NavMeshSurface"},
          {"fields", {{"BakedFile", kCarNavFile}, {"CellSize", D(car.cellSize)}, {"AgentRadius", D(car.agentRadius)},
                      {"AgentHeight", D(car.agentHeight)}, {"AgentClimb", D(car.agentClimb)},
                      {"AgentSlope", D(car.agentSlope)}, {"AgentTypeID", car.agentTypeID}, {"AreaMask", car.areaMask}}}}});
    Emit(carNavigation);

    // An ordered map, so sectors come out in rising number and ids stay the same from run to run.
    // The pointers refer into the city's own list, which is not changed meanwhile.
    std::map<int, std::vector<const Thing*>> bySector;
    for (const Thing& t : city_.things) bySector[SectorOf(t.pos)].push_back(&t);
    for (auto& [sector, things] : bySector) {
      // Written before its contents, since the looks and things below need its id as their parent.
      long sid = Emit(Object("Sector_" + std::to_string(sector), root));
      std::map<Group, MeshText> meshes;
      for (const Thing* t : things) Collect(*t, t->pos, t->rot, meshes);
      for (auto& [group, mesh] : meshes) {
        if (mesh.empty()) continue;
        std::string name = "City/S" + std::to_string(sector) + "_" + GroupName(group);
        // The MeshFilter names the mesh without folder and extension: sector 55 stores
        // "Meshes/City/S55_Opaque.json" and refers to "City/S55_Opaque".
        files_["Meshes/" + name + ".json"] = mesh.Text(group == Group::Opaque);
        // Gets no transform, because the vertices are already in world space; moving this object
        // or its sector would shift the look away from the colliders.
        Json look = Object(std::string("Look_") + GroupName(group), sid);
        look["components"] = Json::array({{{"type", "MeshFilter"}, {"fields", {{"mesh", name}}}},
                                          {{"type", "MeshRenderer"}, {"fields", {{"materials", Json::array({GroupMaterial(group)})}}}}});
        Emit(look);
      }
      for (const Thing* t : things) EmitThing(*t, sid);
    }
    std::string text = "{\"objects\":[\n";
    for (size_t i = 0; i < lines_.size(); ++i) text += lines_[i] + (i + 1 < lines_.size() ? ",\n" : "\n");
    files_[kSceneFile] = text + "]}\n";
  }

 private:
  const City& city_;
  FileSet& files_;
  std::vector<std::string> lines_;
  long next_ = 1;

  // Each call uses up an id, whether or not the object is emitted. Parent 0 stands for none, which
  // works because ids start at 1.
  Json Object(const std::string& name, long parent = 0) {
    Json o = {{"id", next_++}, {"name", name}};
    if (parent) o["parent"] = parent;
    return o;
  }
  // The object becomes text at once, so later changes to it are lost; transform and components
  // must be set before this call.
  long Emit(const Json& o) {
    lines_.push_back(o.dump());
    return o["id"].get<long>();
  }

  // Looks of objects drawn with the merged meshes, in world space.
  void Collect(const Thing& t, const Vector3& pos, const Quaternion& rot, std::map<Group, MeshText>& meshes) {
    if (!t.ownLook)
      for (const Part& p : t.parts)
        if (p.visible) AddShape(meshes[GroupOf(p.mat)], pos, rot, p);
    // Children are visited even when the parent has its own look, as each decides that for itself.
    // Their poses are relative, so the parent's is applied first.
    for (const Thing& c : t.children) Collect(c, pos + rot * c.pos, rot * c.rot, meshes);
  }

  static Json Transform(const Vector3& p, const Quaternion& r, const Vector3& s) {
    Json t = {{"p", V3(p)}};
    // Without x, y and z the quaternion is the identity, whatever the sign of w, and the rotation
    // is left out.
    if (std::abs(r.x) + std::abs(r.y) + std::abs(r.z) > 1e-6f) {
      // Quarter turns about the vertical read better as angles.
      float yaw = std::atan2(2 * (r.w * r.y + r.x * r.z), 1 - 2 * (r.y * r.y + r.x * r.x)) * 57.29578f;
      // Any whole number of degrees about the vertical qualifies. With y = w = 0.7071 the yaw is
      // atan2(1, 0), 90 degrees, written as [0, 90, 0]; a yaw of 37.5 stays a quaternion.
      if (std::abs(r.x) < 1e-6f && std::abs(r.z) < 1e-6f && std::abs(std::round(yaw) - yaw) < 1e-3f)
        t["e"] = V3({0, std::round(yaw), 0});
      else
        t["r"] = Json::array({R6(r.x), R6(r.y), R6(r.z), R6(r.w)});
    }
    if (s.x != 1 || s.y != 1 || s.z != 1) t["s"] = V3(s);
    return t;
  }

  // With unit set, the object's transform already carries the part's place and size, so the
  // collider has to be that of the bare primitive; otherwise the size would count twice.
  static Json Collider(const Part& p, bool unit) {
    Vector3 c = unit ? Vector3::zero() : p.center;
    Json f;
    std::string type;
    switch (p.shape) {
      case Shape::Box:
        type = "BoxCollider";
        f = {{"center", V3(c)}, {"size", V3(unit ? Vector3(1, 1, 1) : p.size)}};
        break;
      case Shape::Cylinder:
        type = "CapsuleCollider";
        // Both forms agree: a cylinder 0.4 wide and 6 high is scaled by (0.4, 3, 0.4), which turns
        // the unit radius 0.5 and height 2 into 0.2 and 6, the same values the other form writes
        // directly.
        f = {{"center", V3(c)}, {"radius", unit ? 0.5 : D(std::max(p.size.x, p.size.z) / 2)}, {"height", unit ? 2.0 : D(p.size.y)}, {"direction", 1}};
        break;
      case Shape::Sphere:
        type = "SphereCollider";
        f = {{"center", V3(c)}, {"radius", unit ? 0.5 : D(p.size.x / 2)}};
        break;
    }
    if (p.trigger) f["isTrigger"] = true;
    return {{"type", type}, {"fields", f}};
  }

  static Json OwnLook(const Part& p) {
    const char* mesh = p.shape == Shape::Box ? "Cube" : p.shape == Shape::Cylinder ? "Cylinder" : "Sphere";
    return Json::array({{{"type", "MeshFilter"}, {"fields", {{"mesh", mesh}}}},
                        {{"type", "MeshRenderer"}, {"fields", {{"materials", Json::array({{{"shader", "Standard"}, {"color", Colour(ColourOf(p.mat))}}})}}}}});
  }
  // A primitive's transform scale for a part: the cylinder primitive is 2 high.
  static Vector3 PrimitiveScale(const Part& p) {
    return p.shape == Shape::Cylinder ? Vector3(p.size.x, p.size.y / 2, p.size.z) : p.size;
  }

  void EmitThing(const Thing& t, long parent) {
    Json o = Object(t.name, parent);
    if (t.layer != "Default") o["layer"] = t.layer;
    if (!t.tag.empty()) o["tag"] = t.tag;
    // An object drawn by itself with one part takes the part's size as its scale, so its collider is the unit one.
    bool single = t.ownLook && t.parts.size() == 1 && t.parts[0].center == Vector3::zero();
    // The part's size replaces the thing's own scale in the single case, and its children then
    // inherit that scale.
    o["transform"] = Transform(t.pos, t.rot, single ? PrimitiveScale(t.parts[0]) : t.scale);
    Json comps = Json::array();
    if (single) {
      for (const Json& c : OwnLook(t.parts[0])) comps.push_back(c);
      if (t.parts[0].solid) comps.push_back(Collider(t.parts[0], true));
    } else if (!t.ownLook) {
      // Visibility plays no part here: an unseen part still gets its collider, and a part that is
      // only drawn lives in the merged mesh alone.
      for (const Part& p : t.parts)
        if (p.solid || p.trigger) comps.push_back(Collider(p, false));
    }
    if (t.mass > 0) comps.push_back({{"type", "Rigidbody"}, {"fields", {{"mass", D(t.mass)}}}});
    // Each entry has to be one complete JSON value; it is parsed so that it goes in as an object
    // and not as a quoted string.
    for (const std::string& c : t.components) comps.push_back(Json::parse(c));
    if (!comps.empty()) o["components"] = comps;
    // Comes after the components, which must be in the text, and before the parts and children,
    // which need the id.
    long id = Emit(o);
    if (t.ownLook && !single) {
      // One object per part, each with its own renderer and collider, named as the whole and tagged alike.
      for (const Part& p : t.parts) {
        Json part = Object(t.name, id);
        if (t.layer != "Default") part["layer"] = t.layer;
        if (!t.tag.empty()) part["tag"] = t.tag;
        // The part's centre becomes its local position under the whole, so the parts move along
        // when the whole does.
        part["transform"] = Transform(p.center, Quaternion(), PrimitiveScale(p));
        Json pc = OwnLook(p);
        if (p.solid) pc.push_back(Collider(p, true));
        part["components"] = pc;
        Emit(part);
      }
    }
    // Child poses are written as they are, relative to this object, unlike in the merged meshes,
    // where they are worked out to the world.
    for (const Thing& c : t.children) EmitThing(c, id);
  }
};

}  // namespace

// Adds to the given set and replaces entries under the same paths; other files already in it stay.
void EmitScene(const City& city, FileSet& out) { SceneWriter(city, out).Run(); }

void EmitGraphs(const City& city, FileSet& out) {
  out["Resources/Traffic/SerializedMapForVehicle.json"] = city.roads.Write();
  out["Resources/Traffic/SerializedMapForPedestrian.json"] = city.walks.Write();
}

}  // namespace citygen
