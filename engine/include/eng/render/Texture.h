#pragma once
// Textures (pixels kept on the CPU, uploaded by the renderer when they change), render targets and sprites.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "eng/math/Math.h"
#include "eng/render/AssetVersion.h"

namespace eng {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture {
 public:
  virtual ~Texture() = default;
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;
  int width() const { return width_; }
  int height() const { return height_; }
  uint64_t version() const { return version_; }
  // The renderer's id for it (0 until uploaded, and always 0 without a GPU).
  uintptr_t nativeHandle = 0;

 protected:
  int width_ = 0, height_ = 0;
  uint64_t version_ = detail::NextAssetVersion();
};

// Rows bottom-up: pixel (0, 0) is the lower-left corner.
class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

  // A PNG (or any format stb reads) by path relative to the data folder, cached. Missing or unreadable:
  // a log line and the magenta fallback, never null.
  static std::shared_ptr<Texture2D> Load(const std::string& path);
  // Decodes a file anywhere; nullptr when it cannot.
  static std::shared_ptr<Texture2D> LoadFile(const std::string& file, std::string* error = nullptr);
  static std::shared_ptr<Texture2D> white();
  static std::shared_ptr<Texture2D> missing();  // magenta and black checks
  bool isFallback() const { return fallback_; }

  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return GetPixel32(x, y); }
  void SetPixel(int x, int y, const Color& c);
  // Block copy; parts outside the texture are skipped (reads give clear).
  std::vector<Color32> GetPixels32(int x, int y, int w, int h) const;
  void SetPixels32(int x, int y, int w, int h, const std::vector<Color32>& px);
  const std::vector<Color32>& pixels() const { return pixels_; }
  void Resize(int width, int height);
  // Marks the pixels changed so the renderer uploads them.
  void Apply() { version_ = detail::NextAssetVersion(); }
  bool EncodeToPNG(const std::string& file) const;

 private:
  std::vector<Color32> pixels_;
  bool fallback_ = false;
};

// A picture a camera or a post pass draws into.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits = 24);
  int depth() const { return depth_; }
  // One picture per name, shared by whoever names it: a map camera draws into "MiniMap" and an
  // interface image shows "MiniMap". The size is taken from the first request.
  static std::shared_ptr<RenderTexture> Named(const std::string& name, int width = 512, int height = 512);
  void Resize(int width, int height);

 private:
  int depth_;
};

// A rectangle of a texture with a pivot; UI images and sprite renderers draw them.
class Sprite {
 public:
  std::string name;
  std::shared_ptr<Texture2D> texture;
  Rect rect;                          // pixels in the texture
  Vector2 pivot{0.5f, 0.5f};          // normalised within rect
  float pixelsPerUnit = 100.0f;
  Vector4 border;                     // left, bottom, right, top in pixels (sliced images)

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                        const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                        const Vector4& border = {});
  // The whole picture at a path relative to the data folder ("Sprites/UI/Button.png"); the extension may be
  // left out. Missing: a log line and a sprite over the magenta fallback.
  static std::shared_ptr<Sprite> Load(const std::string& path);
  // UV rectangle (0..1) of rect.
  Rect uvRect() const;
  Vector2 sizeInUnits() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

}  // namespace eng
