#pragma once
// Shaders by name and materials: a shader plus named float, colour, vector and texture properties.
#include <map>
#include <memory>
#include <string>

#include "eng/core/Reflection.h"
#include "eng/math/Math.h"

namespace eng {

class Texture;

enum class BlendMode { Opaque, Alpha, Additive };

class Shader {
 public:
  std::string name;
  bool lit = false;
  BlendMode blend = BlendMode::Opaque;
  bool vertexColor = false;
  bool zWrite = true;
  int renderQueue = 2000;  // 2000 opaque, 3000 transparent
  // GLSL with VERTEX and FRAGMENT sections; empty for the built-in programs.
  std::string source;
  bool isError = false;
  // Which built-in program draws it when there is no source.
  int builtin = 0;

  // Built-in names ("Standard", "Unlit/Color", "Unlit/Texture", "Transparent/Diffuse", "Sprites/Default",
  // "Particles/Additive", ...) and data/Shaders/<name>.glsl. nullptr when there is no such shader.
  static std::shared_ptr<Shader> Find(const std::string& name);
  // The magenta shader used in place of a missing one.
  static std::shared_ptr<Shader> Error();
  bool isSupported() const { return true; }
};

class Material {
 public:
  Material();
  // A shader that is missing gets the magenta error shader and a log line.
  explicit Material(const std::string& shaderName);
  explicit Material(std::shared_ptr<Shader> shader);
  Material(const Material& other) = default;
  Material& operator=(const Material&) = default;

  std::string name;
  std::shared_ptr<Shader> shader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> s);

  // "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : (shader_ ? shader_->renderQueue : 2000); }
  void SetRenderQueue(int q) { renderQueue_ = q; }

  bool HasProperty(const std::string& n) const;
  void SetFloat(const std::string& n, float v) { floats_[n] = v; }
  float GetFloat(const std::string& n) const;
  void SetInt(const std::string& n, int v) { floats_[n] = static_cast<float>(v); }
  void SetColor(const std::string& n, const Color& c) { colors_[n] = c; }
  // Unset "_Color" reads white, other unset colours clear.
  Color GetColor(const std::string& n) const;
  void SetVector(const std::string& n, const Vector4& v) { vectors_[n] = v; }
  Vector4 GetVector(const std::string& n) const;
  void SetTexture(const std::string& n, std::shared_ptr<Texture> t) { textures_[n] = std::move(t); }
  std::shared_ptr<Texture> GetTexture(const std::string& n) const;
  // Placement of a texture property on the mesh's uv: uv * scale + offset. Shaders read it as
  // "<name>_ST" = (scale x, scale y, offset x, offset y); unset reads scale 1, offset 0.
  Vector2 GetTextureOffset(const std::string& n) const;
  void SetTextureOffset(const std::string& n, const Vector2& offset);
  Vector2 GetTextureScale(const std::string& n) const;
  void SetTextureScale(const std::string& n, const Vector2& scale);
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }

  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, Vector4>& vectors() const { return vectors_; }
  const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }
  const std::map<std::string, Vector4>& textureTransforms() const { return textureST_; }

  // data/Materials/<path>.json, cached; missing or broken: a log line and a magenta material.
  static std::shared_ptr<Material> Load(const std::string& path);
  // {"shader": "...", "color": [r,g,b,a], "texture": "Textures/x.png", "floats": {...}, "colors": {...},
  //  "vectors": {...}, "textures": {...}, "textureOffsets": {"_MainTex": [x, y]}, "textureScales": {...},
  //  "textureWrap": {"_MainTex": "repeat"}, "renderQueue": n}
  static std::shared_ptr<Material> FromJson(const Json& j, const std::string& origin);
  // One default lit white material, shared.
  static std::shared_ptr<Material> Default();

 private:
  std::shared_ptr<Shader> shader_;
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Vector4> vectors_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::map<std::string, Vector4> textureST_;
  int renderQueue_ = -1;
};

}  // namespace eng
