/*
 * Reads and writes the physics values that need more than a plain field: combine modes, collision
 * meshes and materials. Readers report bad input through the LoadContext instead of throwing. A
 * material given as a path goes through LoadPhysicMaterial, which parses the asset once and shares
 * the result from a locked cache; one given as an object is built for that field alone.
 */
#include "eng/physics/PhysicsFields.h"

#include <array>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "eng/core/Assets.h"
#include "eng/core/Fields.h"

namespace eng::physics::detail {

namespace {
constexpr std::array<std::pair<const char*, PhysicMaterialCombine>, 4> kCombines{{
    {"Average", PhysicMaterialCombine::Average},
    {"Minimum", PhysicMaterialCombine::Minimum},
    {"Multiply", PhysicMaterialCombine::Multiply},
    {"Maximum", PhysicMaterialCombine::Maximum},
}};
}  // namespace

// Takes the exact, case-sensitive name or the enum's integer value; on anything else v keeps its
// old value.
void ReadValue(PhysicMaterialCombine& v, const Json& j, const std::string& name, LoadContext& ctx) {
  for (auto& [text, mode] : kCombines)
    if ((j.is_string() && j.get<std::string>() == text) ||
        (j.is_number_integer() && j.get<int>() == static_cast<int>(mode))) {
      v = mode;
      return;
    }
  ctx.Error("setting '" + name + "' must be Average, Minimum, Multiply or Maximum, not " + j.dump());
}

Json WriteValue(PhysicMaterialCombine v) {
  for (auto& [text, mode] : kCombines)
    if (mode == v) return Json(text);
  return Json(static_cast<int>(v));
}

}  // namespace eng::physics::detail

namespace eng {

void FieldTraits<std::shared_ptr<const CollisionMesh>>::Read(std::shared_ptr<const CollisionMesh>& v, const Json& j,
                                                              LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_object() || !j.contains("vertices") || !j["vertices"].is_array() || !j.contains("triangles") ||
      !j["triangles"].is_array()) {
    ctx.Error("a collision mesh is written as {\"vertices\": [[x, y, z], ...], \"triangles\": [i, ...]}");
    return;
  }
  // Filled aside and handed to v only at the end, so a bad index or count leaves the previous mesh
  // untouched.
  auto mesh = std::make_shared<CollisionMesh>();
  for (const Json& p : j["vertices"]) {
    Vector3 vertex;
    FieldTraits<Vector3>::Read(vertex, p, ctx);
    mesh->vertices.push_back(vertex);
  }
  for (const Json& i : j["triangles"]) {
    // Checked as a 64-bit value before narrowing to int. With 4 vertices the valid indices are 0
    // to 3.
    if (!i.is_number_integer() || i.get<long long>() < 0 ||
        i.get<long long>() >= static_cast<long long>(mesh->vertices.size())) {
      ctx.Error("collision mesh: triangle index " + i.dump() + " is not one of its " +
                std::to_string(mesh->vertices.size()) + " vertices");
      return;
    }
    mesh->triangles.push_back(i.get<int>());
  }
  if (mesh->triangles.size() % 3 != 0) {
    ctx.Error("collision mesh: the triangle list is not a multiple of three indices");
    return;
  }
  v = std::move(mesh);
}

Json FieldTraits<std::shared_ptr<const CollisionMesh>>::Write(const std::shared_ptr<const CollisionMesh>& v) {
  if (!v) return Json();
  Json verts = Json::array();
  for (const Vector3& p : v->vertices) verts.push_back(FieldTraits<Vector3>::Write(p));
  return Json{{"vertices", verts}, {"triangles", v->triangles}};
}

}  // namespace eng

namespace eng {

namespace {
// Errors inside a material asset, gathered with the asset's name in front.
class MaterialFileContext : public LoadContext {
 public:
  explicit MaterialFileContext(std::string path) : path(std::move(path)) {}
  // An asset loaded by itself has no other objects to refer to, so a reference resolves to null at
  // once.
  void DeferReference(const Json&, const TypeInfo*, std::function<void(Object*)> set) override { set(nullptr); }
  void Error(const std::string& message) override {
    if (!errors.empty()) errors += "; ";
    errors += message;
  }
  std::string path;
  std::string errors;
};
}  // namespace

// Returns null and fills error, if given, on failure. Failures are not cached, so a later call
// tries the asset again. The lock is held through the load, so two threads cannot load the same
// path twice.
PhysicMaterialAsset LoadPhysicMaterial(const std::string& path, std::string* error) {
  static std::mutex lock;
  static std::unordered_map<std::string, PhysicMaterialAsset> loaded;
  std::lock_guard<std::mutex> guard(lock);
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  auto fail = [&](const std::string& why) -> PhysicMaterialAsset {
    if (error) *error = "physics material '" + path + "': " + why;
    return nullptr;
  };
  std::optional<std::string> text = Assets::LoadText(path);
  if (!text) return fail("no such asset");
  // With exceptions turned off, a parse failure comes back as a discarded value.
  Json j = Json::parse(*text, nullptr, false);
  if (j.is_discarded()) return fail("not valid JSON");
  auto material = std::make_shared<PhysicMaterial>();
  MaterialFileContext ctx(path);
  FieldTraits<PhysicMaterial>::Read(*material, j, ctx);
  // Checked before caching, so a partly read material never reaches the cache.
  if (!ctx.errors.empty()) return fail(ctx.errors);
  loaded[path] = material;
  return material;
}

// Null clears the material, a string names a shared asset, and anything else is read as inline
// settings. A path that fails to load leaves v null.
void FieldTraits<PhysicMaterialAsset>::Read(PhysicMaterialAsset& v, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
  } else if (j.is_string()) {
    std::string error;
    v = LoadPhysicMaterial(j.get<std::string>(), &error);
    if (!v) ctx.Error(error);
  } else {
    auto material = std::make_shared<PhysicMaterial>();
    FieldTraits<PhysicMaterial>::Read(*material, j, ctx);
    v = material;
  }
}

// Writes the settings themselves, also for a material that came from a path.
Json FieldTraits<PhysicMaterialAsset>::Write(const PhysicMaterialAsset& v) {
  return v ? FieldTraits<PhysicMaterial>::Write(*v) : Json();
}

}  // namespace eng
