#pragma once
// What the interface shows: images (plain, sliced, filled), raw images, texts, and masks that clip.
#include <memory>
#include <string>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/Texture.h"
#include "eng/ui/Canvas.h"

namespace eng {

namespace ui {
class UISystem;
}

struct UIVertex {
  Vector3 position;  // local to the graphic's rectangle
  Color color;
  Vector2 uv;        // texture space, v up
};

// Triangles as vertex triples.
struct UIMesh {
  std::vector<UIVertex> vertices;
  void AddQuad(const Rect& r, const Rect& uv, const Color& c);
  void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
  Rect Extent() const;
};

class Graphic : public Behaviour {
  ENG_TYPE(Graphic, Behaviour)

 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Set by a control's colour transition; multiplies color when drawn and leaves it alone otherwise.
  Color stateTint = Color::white();

  static void Reflect(TypeBuilder<Graphic>& t);

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The shape in local space; the base fills the rectangle.
  virtual void PopulateMesh(UIMesh& mesh) const;
  // The texture the mesh samples (nullptr: plain colour).
  virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
  // Hit test on the rectangle; images may refine it.
  virtual bool Raycast(const Vector2& screen, const Camera* camera) const;
  int depth() const { return depth_; }

  // Fades color (or its alpha) over duration seconds of game time (or real time). The faded value is the
  // one read back from color.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  void Update() override;

 private:
  friend class ui::UISystem;
  int depth_ = -1;  // draw index in the last frame, -1 when not drawn
  struct Fade {
    bool active = false;
    Color from, to;
    float elapsed = 0, duration = 0;
    bool unscaled = false, rgb = true, alpha = true;
  } fade_;
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
  ENG_TYPE(Image, Graphic)

 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  static void Reflect(TypeBuilder<Image>& t);
  void SetFillAmount(float v) { fillAmount = Mathf::Clamp01(v); }
  void SetNativeSize();
  void PopulateMesh(UIMesh& mesh) const override;
  std::shared_ptr<Texture> mainTexture() const override;
};

class RawImage : public Graphic {
  ENG_TYPE(RawImage, Graphic)

 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
  static void Reflect(TypeBuilder<RawImage>& t);
  void PopulateMesh(UIMesh& mesh) const override;
  std::shared_ptr<Texture> mainTexture() const override { return texture; }
};

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
  ENG_TYPE(Text, Graphic)

 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.0f;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  static void Reflect(TypeBuilder<Text>& t);
  void SetText(const std::string& s) { text = s; }

  struct Line {
    std::string text;
    float width;
  };
  // Breaks the text into lines for a width (spaces first, between Chinese characters when needed).
  std::vector<Line> Layout(float size, float width, bool wrap) const;
  // The size the text is drawn at after best fit, in canvas units.
  float FittedSize() const;
  float preferredWidth() const;
  float preferredHeight() const;
  static float MeasureWidth(const std::string& s, float size);
  static float LineHeight(float size) { return size * 1.15f; }
};

// Clips the children to this rectangle; the graphic on the same object shows only with showMaskGraphic.
class Mask : public Behaviour {
  ENG_TYPE(Mask, Behaviour)

 public:
  bool showMaskGraphic = true;
  static void Reflect(TypeBuilder<Mask>& t);
};

class RectMask2D : public Behaviour {
  ENG_TYPE(RectMask2D, Behaviour)
};

}  // namespace eng
