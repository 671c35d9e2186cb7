/*
 * Keeps pictures in memory as rows of Color32 running bottom-up, converts them to and from
 * top-down image files, and cuts sprites out of them. Texture2D::Load is the cached path for game
 * assets: it resolves a name under the data folder, decodes through LoadFile and falls back to a
 * shared checkerboard, so its callers get a usable texture even on failure. Sprite builds on that
 * and stores its area in texture pixels. Render textures carry a size and a version but no pixels
 * here. Sizes given to the constructors and Resize are raised to at least 1, which keeps later
 * divisions by width or height valid.
 */
#include "eng/render/Texture.h"

#include <map>
#include <mutex>

#include <stb_image.h>
#include <stb_image_write.h>

#include "eng/core/Assets.h"
#include "eng/core/Log.h"

namespace eng {

Texture2D::Texture2D(int width, int height, Color32 fill) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
}

// Discards the old picture: every pixel becomes a default Color32, with nothing scaled or copied
// over. The new version_ marks the contents as changed.
void Texture2D::Resize(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32());
  version_ = detail::NextAssetVersion();
}

// Reads outside the picture give a default Color32 instead of failing, and GetPixels32 relies on
// this. Rows lie one after another, so in a texture 4 wide, (1, 2) is element 2 * 4 + 1 = 9.
Color32 Texture2D::GetPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = Color32(c);
}

// The block may hang over the edges; those places are filled with default colours, so a non-empty
// result has exactly w * h entries, row by row from y upwards.
std::vector<Color32> Texture2D::GetPixels32(int x, int y, int w, int h) const {
  std::vector<Color32> out;
  if (w <= 0 || h <= 0) return out;
  out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.push_back(GetPixel32(x + i, y + j));
  return out;
}

// Expects px in the layout GetPixels32 returns. A short block is refused before anything is
// written, while extra entries at its end are ignored.
void Texture2D::SetPixels32(int x, int y, int w, int h, const std::vector<Color32>& px) {
  if (w <= 0 || h <= 0 || px.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) {
    Log::Error("SetPixels32: the pixel block is smaller than " + std::to_string(w) + " x " + std::to_string(h));
    return;
  }
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int tx = x + i, ty = y + j;
      // Clips pixel by pixel: the source index still uses the full w, so a block partly off the
      // texture keeps its picture aligned.
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      pixels_[static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)] =
          px[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)];
    }
}

bool Texture2D::EncodeToPNG(const std::string& file) const {
  // PNG rows run top-down; ours bottom-up.
  std::vector<Color32> flipped(pixels_.size());
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      flipped[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
          pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  // The stride is width * 4 bytes, which needs Color32 to be four packed bytes in r, g, b, a
  // order.
  return stbi_write_png(file.c_str(), width_, height_, 4, flipped.data(), width_ * 4) != 0;
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& file, std::string* error) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb expand any source to RGBA, so p can step four bytes per pixel whatever
  // channel count the file has (n is not used).
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
    return nullptr;
  }
  auto t = std::make_shared<Texture2D>(w, h);
  // Turns the top-down file rows over: with h = 3, file row 0 lands in row 2 and row 2 in row 0.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = data + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      t->pixels_[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          Color32(p[0], p[1], p[2], p[3]);
    }
  stbi_image_free(data);
  t->name = file;
  return t;
}

std::shared_ptr<Texture2D> Texture2D::white() {
  static std::shared_ptr<Texture2D> t = [] {
    auto w = std::make_shared<Texture2D>(4, 4, Color32(255, 255, 255, 255));
    w->name = "white";
    return w;
  }();
  return t;
}

// One shared 8 x 8 checkerboard of 4-pixel squares: (1, 1) gives 0 + 0, magenta, and (5, 1) gives
// 1 + 0, black. Built on first use, and fallback_ tells it apart from a texture that really
// loaded.
std::shared_ptr<Texture2D> Texture2D::missing() {
  static std::shared_ptr<Texture2D> t = [] {
    auto m = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        m->SetPixel(x, y, ((x / 4 + y / 4) % 2) ? Color::black() : Color::magenta());
    m->name = "missing";
    m->fallback_ = true;
    m->filterMode = FilterMode::Point;
    return m;
  }();
  return t;
}

// Returns the same object for the same path string, so a change to it shows for every holder. The
// lock is held through decoding, which keeps two threads from loading one file twice.
std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<Texture2D>> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::filesystem::path file = Assets::DataPath() / path;
  std::error_code ec;
  // Only a name without an extension gets ".png", and only if no file of the bare name exists:
  // "hero" becomes "hero.png", "hero.jpg" stays as it is.
  if (!std::filesystem::is_regular_file(file, ec) && !file.has_extension()) file += ".png";
  std::string error;
  auto t = LoadFile(file.string(), &error);
  if (!t) {
    Log::Error("texture '" + path + "' could not be loaded (" + error + "); showing the magenta fallback");
    // The failure is cached too, so later requests neither touch the disk nor log again.
    cache[path] = missing();
    return missing();
  }
  t->name = path;
  cache[path] = t;
  return t;
}

RenderTexture::RenderTexture(int width, int height, int depthBits) : depth_(depthBits) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
}

// Width and height count only for the first request of a name; later ones get the existing target
// at whatever size it has then.
std::shared_ptr<RenderTexture> RenderTexture::Named(const std::string& name, int width, int height) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<RenderTexture>> named;
  std::lock_guard lock(mutex);
  auto& slot = named[name];
  if (!slot) {
    slot = std::make_shared<RenderTexture>(width, height);
    slot->name = "RenderTexture/" + name;
  }
  return slot;
}

void RenderTexture::Resize(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  version_ = detail::NextAssetVersion();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
  auto s = std::make_shared<Sprite>();
  // A null texture is replaced before s->texture->name is read below.
  s->texture = texture ? std::move(texture) : Texture2D::missing();
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  s->border = border;
  s->name = s->texture->name;
  return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
  auto tex = Texture2D::Load(path);
  // Load hands back the fallback rather than null, so tex can be used unchecked; the sprite then
  // covers the whole checkerboard.
  auto s = Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())));
  s->name = path;
  return s;
}

// Converts the pixel rectangle to fractions of the texture: a 32 x 32 rect at (64, 0) in a 128 x
// 64 texture gives (0.5, 0, 0.25, 0.5).
Rect Sprite::uvRect() const {
  if (!texture) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace eng
