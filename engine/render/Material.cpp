/*
 * Resolves shader names to shared Shader objects and builds materials from code or from JSON.
 * Shader::Find tries its cache, the built-in table and then shader files. Material::Load has a
 * cache of its own and hands the parsed file to FromJson, which creates the material from its
 * shader name and then sets the properties. A shader that cannot be found is replaced by the
 * shared error shader, so the constructors and SetShader leave a material with a shader to draw
 * with.
 */
#include "eng/render/Material.h"

#include <map>
#include <mutex>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "eng/core/Assets.h"
#include "eng/core/Log.h"
#include "eng/core/Fields.h"
#include "eng/render/Texture.h"

namespace eng {

namespace {

struct BuiltinShader {
  const char* name;
  int program;  // 1 lit, 2 unlit, 3 sky, 4 copy
  BlendMode blend;
  bool vertexColor;
  bool zWrite;
  int queue;
};

const BuiltinShader kBuiltins[] = {
    {"Standard", 1, BlendMode::Opaque, false, true, 2000},
    {"Standard/Transparent", 1, BlendMode::Alpha, false, false, 3000},
    // Lit and tinted per vertex: one material for a whole merged mesh of many colours.
    {"Standard/VertexColor", 1, BlendMode::Opaque, true, true, 2000},
    {"Transparent/Diffuse", 1, BlendMode::Alpha, false, false, 3000},
    {"Unlit", 2, BlendMode::Opaque, false, true, 2000},
    {"Unlit/Color", 2, BlendMode::Opaque, false, true, 2000},
    {"Unlit/Texture", 2, BlendMode::Opaque, false, true, 2000},
    {"Unlit/Transparent", 2, BlendMode::Alpha, false, false, 3000},
    {"Unlit/VertexColor", 2, BlendMode::Alpha, true, false, 3000},
    {"Sprite", 2, BlendMode::Alpha, true, false, 3000},
    {"Particles/Alpha", 2, BlendMode::Alpha, true, false, 3000},
    {"Particles/Additive", 2, BlendMode::Additive, true, false, 3000},
    {"Sky/Gradient", 3, BlendMode::Opaque, false, false, 1000},
    {"Blit", 4, BlendMode::Opaque, false, false, 2000},
};

// Guards ShaderCache. Find holds it while reading files too, so two threads asking for the same
// new name get one object.
std::mutex g_shaderMutex;
// Built on first use, so a Material made during static initialisation in another file finds a live
// map.
std::map<std::string, std::shared_ptr<Shader>>& ShaderCache() {
  static std::map<std::string, std::shared_ptr<Shader>> cache;
  return cache;
}

// "#pragma blend alpha", "#pragma queue 3000", "#pragma zwrite off", "#pragma lit" in a shader file.
void ReadPragmas(Shader& s) {
  std::istringstream in(s.source);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string hash, key, value;
    ls >> hash >> key >> value;
    if (hash != "#pragma") continue;
    if (key == "blend") {
      s.blend = value == "alpha" ? BlendMode::Alpha : value == "additive" ? BlendMode::Additive : BlendMode::Opaque;
      // A blended shader leaves the opaque range unless its queue is already 2500 or more. Order
      // matters: "queue 2000" before "blend alpha" ends at 3000, but after it stays at 2000.
      if (s.blend != BlendMode::Opaque && s.renderQueue < 2500) s.renderQueue = 3000;
    } else if (key == "queue") {
      s.renderQueue = std::atoi(value.c_str());
    } else if (key == "zwrite") {
      s.zWrite = value != "off";
    } else if (key == "lit") {
      s.lit = true;
    }
  }
}

}  // namespace

// Returns null for an unknown name. The object is shared by everyone who asks for that name, so a
// change to it shows in each material using it.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  std::lock_guard lock(g_shaderMutex);
  auto& cache = ShaderCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<Shader> s;
  // The table comes before the files, so a shader file with a built-in's name is not read.
  for (const auto& b : kBuiltins) {
    if (name != b.name) continue;
    s = std::make_shared<Shader>();
    s->name = name;
    s->builtin = b.program;
    s->lit = b.program == 1;
    s->blend = b.blend;
    s->vertexColor = b.vertexColor;
    s->zWrite = b.zWrite;
    s->renderQueue = b.queue;
  }
  // A slash leads into a subfolder: "Water/Deep" reads Shaders/Water/Deep.glsl. A name containing
  // ".." gets no file lookup and yields null.
  if (!s && !name.empty() && name.find("..") == std::string::npos) {
    std::optional<std::string> text = Assets::ReadDataFile("Shaders/" + name + ".glsl");
    // Further data folders to look in (tests that bring their own scenes but use the game's shaders).
    if (const char* extra = std::getenv("ENG_SHADER_PATH"); !text && extra) {
      // Folders are tried in order until one has the file; in "/a::/b" the empty entry is skipped.
      std::stringstream dirs(extra);
      std::string dir;
      while (!text && std::getline(dirs, dir, ':'))
        if (!dir.empty()) text = Assets::ReadFile(std::filesystem::path(dir) / "Shaders" / (name + ".glsl"));
    }
    if (text) {
      s = std::make_shared<Shader>();
      s->name = name;
      s->source = *text;
      ReadPragmas(*s);
    }
  }
  // Misses are not cached: a shader file may appear later (tests write them).
  if (s) cache[name] = s;
  return s;
}

std::shared_ptr<Shader> Shader::Error() {
  static std::shared_ptr<Shader> s = [] {
    auto e = std::make_shared<Shader>();
    e->name = "Hidden/Error";
    e->builtin = 2;
    e->isError = true;
    return e;
  }();
  return s;
}

// "Standard" is in the built-in table, so this lookup does not come back null.
Material::Material() : shader_(Shader::Find("Standard")) {}

Material::Material(const std::string& shaderName) {
  shader_ = Shader::Find(shaderName);
  if (!shader_) {
    Log::Error("shader '" + shaderName + "' not found; the material shows magenta");
    shader_ = Shader::Error();
  }
}

Material::Material(std::shared_ptr<Shader> shader) : shader_(shader ? std::move(shader) : Shader::Error()) {}

void Material::SetShader(std::shared_ptr<Shader> s) { shader_ = s ? std::move(s) : Shader::Error(); }

// "_Color" counts as present even when unset, because GetColor answers white for it. Texture
// offsets and scales are not considered.
bool Material::HasProperty(const std::string& n) const {
  return floats_.count(n) || colors_.count(n) || vectors_.count(n) || textures_.count(n) || n == "_Color";
}

float Material::GetFloat(const std::string& n) const {
  auto it = floats_.find(n);
  return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& n) const {
  auto it = colors_.find(n);
  if (it != colors_.end()) return it->second;
  return n == "_Color" ? Color::white() : Color::clear();
}

Vector4 Material::GetVector(const std::string& n) const {
  auto it = vectors_.find(n);
  return it == vectors_.end() ? Vector4() : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
  auto it = textures_.find(n);
  return it == textures_.end() ? nullptr : it->second;
}

// textureST_ packs the scale in x and y and the offset in z and w.
Vector2 Material::GetTextureOffset(const std::string& n) const {
  auto it = textureST_.find(n);
  return it == textureST_.end() ? Vector2(0, 0) : Vector2(it->second.z, it->second.w);
}

Vector2 Material::GetTextureScale(const std::string& n) const {
  auto it = textureST_.find(n);
  return it == textureST_.end() ? Vector2(1, 1) : Vector2(it->second.x, it->second.y);
}

namespace {
// A scrolling offset grows without bound; only its fraction moves the picture, and a huge float would
// lose the fraction.
float Wrapped(float v) {
  if (!std::isfinite(v)) return 0;
  // 1500.25 becomes 0.25, and -1500.25 becomes 0.75 because floor goes down to -1501. Values below
  // 1024 in size keep their whole part.
  return std::fabs(v) < 1024.0f ? v : v - std::floor(v);
}
}  // namespace

void Material::SetTextureOffset(const std::string& n, const Vector2& offset) {
  // Inserts the neutral entry only for a new name, so a scale set earlier survives a new offset,
  // and the other way round.
  auto [it, added] = textureST_.try_emplace(n, Vector4(1, 1, 0, 0));
  it->second.z = Wrapped(offset.x);
  it->second.w = Wrapped(offset.y);
}

void Material::SetTextureScale(const std::string& n, const Vector2& scale) {
  auto [it, added] = textureST_.try_emplace(n, Vector4(1, 1, 0, 0));
  it->second.x = std::isfinite(scale.x) ? scale.x : 1.0f;
  it->second.y = std::isfinite(scale.y) ? scale.y : 1.0f;
}

// One material shared by all callers: setting a property on it changes it for each of them.
std::shared_ptr<Material> Material::Default() {
  static std::shared_ptr<Material> m = [] {
    auto d = std::make_shared<Material>("Standard");
    d->name = "Default";
    return d;
  }();
  return m;
}

// Several optional entries are skipped when their type is wrong, but value() throws if j is not an
// object or "name" is not a string. Load catches that; a direct caller has to do so itself.
std::shared_ptr<Material> Material::FromJson(const Json& j, const std::string& origin) {
  std::string shaderName = "Standard";
  if (j.contains("shader") && j["shader"].is_string()) shaderName = j["shader"].get<std::string>();
  // An unknown shader gives the error shader here, and the properties below are still set on it.
  auto m = std::make_shared<Material>(shaderName);
  m->name = j.value("name", origin);
  auto color = [&](const Json& c) {
    Color out = Color::white();
    if (!c.is_array()) {
      Log::Error(origin + ": a colour must be an array [r, g, b, a]");
      return out;
    }
    return Color(detail::JsonFloat(c, 0, 1), detail::JsonFloat(c, 1, 1), detail::JsonFloat(c, 2, 1),
                 detail::JsonFloat(c, 3, 1));
  };
  if (j.contains("color")) m->SetColor(color(j["color"]));
  if (j.contains("texture") && j["texture"].is_string()) m->SetMainTexture(Texture2D::Load(j["texture"].get<std::string>()));
  if (j.contains("renderQueue") && j["renderQueue"].is_number_integer()) m->SetRenderQueue(j["renderQueue"].get<int>());
  if (j.contains("floats") && j["floats"].is_object())
    for (auto& [k, v] : j["floats"].items())
      if (v.is_number()) m->SetFloat(k, v.get<float>());
  if (j.contains("colors") && j["colors"].is_object())
    for (auto& [k, v] : j["colors"].items()) m->SetColor(k, color(v));
  if (j.contains("vectors") && j["vectors"].is_object())
    for (auto& [k, v] : j["vectors"].items())
      m->SetVector(k, {detail::JsonFloat(v, 0, 0), detail::JsonFloat(v, 1, 0), detail::JsonFloat(v, 2, 0),
                       detail::JsonFloat(v, 3, 0)});
  if (j.contains("textures") && j["textures"].is_object())
    for (auto& [k, v] : j["textures"].items())
      if (v.is_string()) m->SetTexture(k, Texture2D::Load(v.get<std::string>()));
  // The setter comes in as a member pointer, so offsets and scales share one shape check. A bad
  // pair is logged and skipped while the other entries still apply.
  auto pairs = [&](const char* key, auto set, float def) {
    if (!j.contains(key) || !j[key].is_object()) return;
    for (auto& [k, v] : j[key].items()) {
      if (!v.is_array() || v.size() != 2) {
        Log::Error(origin + ": \"" + key + "\" of '" + k + "' must be an array [x, y]");
        continue;
      }
      (m.get()->*set)(k, Vector2(detail::JsonFloat(v, 0, def), detail::JsonFloat(v, 1, def)));
    }
  };
  pairs("textureOffsets", &Material::SetTextureOffset, 0.0f);
  pairs("textureScales", &Material::SetTextureScale, 1.0f);
  // Scrolling and tiled textures repeat; the setting belongs to the texture, so every user sees it.
  if (j.contains("textureWrap") && j["textureWrap"].is_object())
    for (auto& [k, v] : j["textureWrap"].items()) {
      // Finds only textures already set, so this loop must stay after the texture entries. A
      // string other than "repeat" means clamp.
      auto t = m->GetTexture(k);
      if (!t || !v.is_string()) continue;
      t->wrapMode = v.get<std::string>() == "repeat" ? TextureWrapMode::Repeat : TextureWrapMode::Clamp;
    }
  return m;
}

// Does not return null: a failed load gives a material with the error shader. That fallback is
// cached too, so unlike in Shader::Find, a file missing once is not looked for again under the
// same path.
std::shared_ptr<Material> Material::Load(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<Material>> cache;
  {
    std::lock_guard lock(mutex);
    if (auto it = cache.find(path); it != cache.end()) return it->second;
  }
  std::shared_ptr<Material> m;
  // "Rock" and "Rock.json" both read Materials/Rock.json, but the cache key is the path as given,
  // so they become two separate materials.
  std::string file = "Materials/" + path + (path.size() > 5 && path.substr(path.size() - 5) == ".json" ? "" : ".json");
  auto text = Assets::ReadDataFile(file);
  if (!text) {
    Log::Error("material '" + path + "' not found; showing magenta");
  } else {
    try {
      // The last two arguments make parse errors throw and allow comments in the file.
      m = FromJson(Json::parse(*text, nullptr, true, true), path);
      m->name = path;
    } catch (const std::exception& e) {
      Log::Error("material '" + path + "' unreadable: " + e.what() + "; showing magenta");
    }
  }
  if (!m) {
    m = std::make_shared<Material>(Shader::Error());
    m->name = path;
  }
  std::lock_guard lock(mutex);
  cache[path] = m;
  return m;
}

}  // namespace eng
