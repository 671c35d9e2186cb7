/*
 * Turns JSON values from loaded data into the meshes, materials, textures, render textures and
 * sprites they describe. In each reader a JSON null gives a null pointer without an error, while a
 * string is a name or path to look up. A value of the wrong type is reported through the
 * LoadContext, and most readers then return a substitute so that loading goes on. Meshes are the
 * only kind parsed here, from files under Meshes/; the other readers hand over to the loaders of
 * their own types.
 */
#include "eng/render/AssetFields.h"

#include "eng/core/Assets.h"
#include "eng/core/Log.h"
#include "eng/core/Fields.h"

namespace eng::detail {

namespace {
// A missing file returns null without a message, since ReadMeshField reports it. A file that fails
// to parse or validate is reported here with its cause, and the caller then adds its own error and
// falls back to a cube. The last two parse arguments let errors throw, to be caught below, and
// allow comments in the JSON.
std::shared_ptr<Mesh> LoadMeshFile(const std::string& path, LoadContext& ctx) {
  auto text = Assets::ReadDataFile("Meshes/" + path + ".json");
  if (!text) return nullptr;
  try {
    Json j = Json::parse(*text, nullptr, true, true);
    auto m = std::make_shared<Mesh>();
    m->name = path;
    // A missing key or a value that is no array gives an empty list; an element that is no number
    // throws and ends the load in the catch below.
    auto floats = [&](const char* key) {
      std::vector<float> v;
      if (j.contains(key) && j[key].is_array())
        for (auto& e : j[key]) v.push_back(e.get<float>());
      return v;
    };
    auto pos = floats("vertices"), nrm = floats("normals"), uv = floats("uv");
    // The bound drops an incomplete last group: seven numbers give two vertices and the seventh is
    // ignored.
    for (size_t i = 0; i + 2 < pos.size(); i += 3) m->vertices.push_back({pos[i], pos[i + 1], pos[i + 2]});
    for (size_t i = 0; i + 2 < nrm.size(); i += 3) m->normals.push_back({nrm[i], nrm[i + 1], nrm[i + 2]});
    for (size_t i = 0; i + 1 < uv.size(); i += 2) m->uv.push_back({uv[i], uv[i + 1]});
    if (j.contains("triangles"))
      for (auto& e : j["triangles"]) m->triangles.push_back(e.get<int>());
    // Vertex colours as four bytes each, red, green, blue, alpha.
    if (j.contains("colors") && j["colors"].is_array()) {
      const Json& c = j["colors"];
      for (size_t i = 0; i + 3 < c.size(); i += 4)
        m->colors.push_back(Color32(c[i].get<uint8_t>(), c[i + 1].get<uint8_t>(), c[i + 2].get<uint8_t>(), c[i + 3].get<uint8_t>()));
    }
    if (m->normals.empty()) m->RecalculateNormals();
    m->RecalculateBounds();
    if (!m->IsValid()) {
      ctx.Error("mesh '" + path + "' has indices or arrays that do not match");
      return nullptr;
    }
    return m;
  } catch (const std::exception& e) {
    ctx.Error("mesh '" + path + "' unreadable: " + e.what());
    return nullptr;
  }
}
}  // namespace

std::shared_ptr<Mesh> ReadMeshField(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) {
    ctx.Error("a mesh is named by a string");
    return Mesh::Primitive(PrimitiveType::Cube);
  }
  std::string name = j.get<std::string>();
  // Primitives come first, so a mesh file with the same name as one is not reached.
  if (auto p = Mesh::PrimitiveByName(name)) return p;
  if (auto m = LoadMeshFile(name, ctx)) return m;
  ctx.Error("mesh '" + name + "' not found; drawing a cube in its place");
  return Mesh::Primitive(PrimitiveType::Cube);
}

std::shared_ptr<Material> ReadMaterialField(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (j.is_string()) return Material::Load(j.get<std::string>());
  if (j.is_object()) return Material::FromJson(j, "inline material");
  ctx.Error("a material is a path or an object");
  return Material::Load("");
}

std::shared_ptr<Texture2D> ReadTextureField(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (j.is_string()) return Texture2D::Load(j.get<std::string>());
  ctx.Error("a texture is named by a path");
  return Texture2D::missing();
}

std::shared_ptr<Texture> ReadAnyTextureField(const Json& j, LoadContext& ctx) {
  const std::string prefix = "RenderTexture/";
  // Searching backwards from position 0 can only match at the start, so "RenderTexture/Mirror"
  // asks for "Mirror" and other values, null included, go on to ReadTextureField.
  if (j.is_string() && j.get<std::string>().rfind(prefix, 0) == 0)
    return RenderTexture::Named(j.get<std::string>().substr(prefix.size()));
  return ReadTextureField(j, ctx);
}

// Unlike the other readers, a malformed value gives null here, so callers must cope with that
// after an error too. The object form sets the size, with 512 for a side left out.
std::shared_ptr<RenderTexture> ReadRenderTextureField(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (j.is_string()) return RenderTexture::Named(j.get<std::string>());
  if (j.is_object() && j.contains("name") && j["name"].is_string())
    return RenderTexture::Named(j["name"].get<std::string>(), j.value("width", 512), j.value("height", 512));
  ctx.Error("a render texture is a name or {\"name\": ..., \"width\": w, \"height\": h}");
  return nullptr;
}

std::shared_ptr<Sprite> ReadSpriteField(const Json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (j.is_string()) return Sprite::Load(j.get<std::string>());
  if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string()) {
    ctx.Error("a sprite is a path or {\"texture\": path, \"rect\": [x, y, w, h], ...}");
    return Sprite::Create(Texture2D::missing(), Rect(0, 0, 8, 8));
  }
  auto tex = Texture2D::Load(j["texture"].get<std::string>());
  Rect r(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
  // The rect was written for the real image, so a fallback texture is shown whole instead.
  if (j.contains("rect") && !tex->isFallback())
    r = Rect(JsonFloat(j["rect"], 0, 0), JsonFloat(j["rect"], 1, 0), JsonFloat(j["rect"], 2, r.width),
             JsonFloat(j["rect"], 3, r.height));
  Vector2 pivot{0.5f, 0.5f};
  if (j.contains("pivot")) pivot = {JsonFloat(j["pivot"], 0, 0.5f), JsonFloat(j["pivot"], 1, 0.5f)};
  Vector4 border;
  if (j.contains("border"))
    border = {JsonFloat(j["border"], 0, 0), JsonFloat(j["border"], 1, 0), JsonFloat(j["border"], 2, 0),
              JsonFloat(j["border"], 3, 0)};
  auto s = Sprite::Create(tex, r, pivot, j.value("pixelsPerUnit", 100.0f), border);
  s->name = j.value("name", j["texture"].get<std::string>());
  return s;
}

}  // namespace eng::detail
