/*
 * Turns UI elements into coloured, textured triangles and splits text into measured lines. The
 * PopulateMesh methods read the object's RectTransform rectangle and append to a UIMesh, so
 * without a RectTransform nothing is added. Image chooses between a whole quad, nine slices and a
 * partial fill by its type. Text.Layout is the base for both the best-fit search and the preferred
 * sizes, with glyph widths coming from the font or from an estimate. Colour fades keep their state
 * in the Graphic and advance through Update.
 */
#include "eng/ui/Graphics.h"

#include <cfloat>
#include <cmath>

#include <imgui.h>

#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/render/Gui.h"
#include "eng/core/Fields.h"
#include "eng/render/AssetFields.h"

namespace eng {

// ---------------------------------------------------------------- mesh

void UIMesh::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
}

// A zero or negative size adds nothing, so callers can pass collapsed cells without checking them
// first. The two triangles share the bottom-left to top-right diagonal and both wind clockwise
// with y up.
void UIMesh::AddQuad(const Rect& r, const Rect& uv, const Color& c) {
  if (r.width <= 0 || r.height <= 0) return;
  UIVertex bl{{r.xMin(), r.yMin(), 0}, c, {uv.xMin(), uv.yMin()}};
  UIVertex tl{{r.xMin(), r.yMax(), 0}, c, {uv.xMin(), uv.yMax()}};
  UIVertex tr{{r.xMax(), r.yMax(), 0}, c, {uv.xMax(), uv.yMax()}};
  UIVertex br{{r.xMax(), r.yMin(), 0}, c, {uv.xMax(), uv.yMin()}};
  AddTriangle(bl, tl, tr);
  AddTriangle(bl, tr, br);
}

// An empty mesh returns a default Rect; without that exit the inverted FLT_MAX start values would
// become the bounds.
Rect UIMesh::Extent() const {
  if (vertices.empty()) return {};
  float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
  for (const UIVertex& v : vertices) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

// ---------------------------------------------------------------- Graphic

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

// The search starts at this object itself and climbs. A disabled Canvas does not end it, so an
// enabled one further up is still found.
Canvas* Graphic::canvas() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
  if (auto* rt = rectTransform()) mesh.AddQuad(rt->rect(), {0, 0, 1, 1}, color);
}

// The test covers the full rectangle, whatever the mesh looks like, and a null RectTransform gives
// false.
bool Graphic::Raycast(const Vector2& screen, const Camera* camera) const {
  return RectTransform::RectangleContainsScreenPoint(rectTransform(), screen, camera);
}

// Starting a fade replaces a running one. It begins at the current colour, so an interrupted fade
// goes on from where it stands without a jump.
void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  fade_.active = true;
  fade_.from = color;
  fade_.to = target;
  fade_.elapsed = 0;
  fade_.duration = duration;
  fade_.unscaled = ignoreTimeScale;
  fade_.alpha = useAlpha;
  fade_.rgb = useRGB;
  // With no duration Update takes t as 1, so the target colour is set and the fade ends within
  // this call.
  if (duration <= 0) Update();
}

// The target's RGB is only a copy of the current colour; with useRGB false those channels are left
// untouched.
void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color target = color;
  target.a = alpha;
  CrossFadeColor(target, duration, ignoreTimeScale, true, false);
}

void Graphic::Update() {
  if (!fade_.active) return;
  fade_.elapsed += fade_.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
  // Progress is the clamped share of the duration: 0.5 s into a 2 s fade gives 0.25. The lerp runs
  // from the stored start colour, not the current one, which keeps it linear.
  float t = fade_.duration > 0 ? Mathf::Clamp01(fade_.elapsed / fade_.duration) : 1.0f;
  Color c = Color::Lerp(fade_.from, fade_.to, t);
  if (fade_.rgb) {
    color.r = c.r;
    color.g = c.g;
    color.b = c.b;
  }
  // Channels outside the fade are not written, so other code may change them while it runs.
  if (fade_.alpha) color.a = c.a;
  if (t >= 1.0f) fade_.active = false;
}

// ---------------------------------------------------------------- Image

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect);
}

std::shared_ptr<Texture> Image::mainTexture() const { return sprite ? sprite->texture : nullptr; }

// The sprite's pixel size goes into the size delta, which equals the real size only while both
// anchors coincide; stretched anchors add their share of the parent on top.
void Image::SetNativeSize() {
  auto* rt = rectTransform();
  if (!sprite || !rt) return;
  rt->SetSizeDelta({sprite->rect.width, sprite->rect.height});
}

namespace {

// Shrinks one side to reach the aspect and centres the result. A 200x100 rectangle with aspect 1
// has 2 > 1, so the width becomes 100 and x moves right by 50.
Rect FitAspect(const Rect& r, float aspect) {
  if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
  float w = r.width, h = r.height;
  if (w / h > aspect) w = h * aspect;
  else h = w / aspect;
  return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

// Maps a point of the rectangle to the matching point of the uv area, so a cut shape shows the
// same part of the texture as a full quad would.
UIVertex At(const Rect& r, const Rect& uv, const Color& c, Vector2 p) {
  float u = r.width > 0 ? (p.x - r.x) / r.width : 0, v = r.height > 0 ? (p.y - r.y) / r.height : 0;
  return {{p.x, p.y, 0}, c, {uv.x + u * uv.width, uv.y + v * uv.height}};
}

// A pie of the rectangle from a start direction, swept by fill of a full turn.
void RadialFill(UIMesh& mesh, const Rect& r, const Rect& uv, const Color& c, float fill, int origin, bool clockwise) {
  Vector2 centre = r.center();
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  if (hw <= 0 || hh <= 0) return;
  static const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  // The double remainder brings any origin into 0 to 3, negative ones included: -1 becomes 3, the
  // left side.
  float a0 = starts[((origin % 4) + 4) % 4];
  // Angles grow counterclockwise, so a clockwise sweep is negative. A quarter fill from the bottom
  // runs clockwise from -90 to -180 degrees, ending at the left.
  float sweep = fill * 360.0f * (clockwise ? -1.0f : 1.0f);
  // Finds where a ray from the centre leaves the rectangle by taking the nearer of the vertical
  // and horizontal sides. A direction almost parallel to a side would divide by nearly zero, so
  // that side gets FLT_MAX and loses the min.
  auto boundary = [&](float deg) {
    float rad = deg * Mathf::Deg2Rad;
    Vector2 d(std::cos(rad), std::sin(rad));
    float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : FLT_MAX;
    float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : FLT_MAX;
    return centre + d * std::min(tx, ty);
  };
  float cornerDeg = std::atan2(hh, hw) * Mathf::Rad2Deg;
  const float corners[4] = {cornerDeg, 180.0f - cornerDeg, 180.0f + cornerDeg, 360.0f - cornerDeg};
  std::vector<float> angles{a0};
  float lo = std::min(a0, a0 + sweep), hi = std::max(a0, a0 + sweep);
  std::vector<float> inner;
  // Corners strictly inside the sweep become extra fan points; otherwise a triangle edge would cut
  // straight across them. The sweep can reach from -450 to 540 degrees, so each corner is tried
  // over several turns. In a square, the clockwise quarter from the bottom picks up 225 - 360 =
  // -135 and yields two triangles.
  for (int k = -2; k <= 2; ++k)
    for (float cd : corners) {
      float a = cd + 360.0f * static_cast<float>(k);
      if (a > lo && a < hi) inner.push_back(a);
    }
  // The points must follow the sweep from its start, hence descending order for a clockwise one.
  std::sort(inner.begin(), inner.end());
  if (clockwise) std::reverse(inner.begin(), inner.end());
  angles.insert(angles.end(), inner.begin(), inner.end());
  angles.push_back(a0 + sweep);
  UIVertex cv = At(r, uv, c, centre);
  for (size_t i = 0; i + 1 < angles.size(); ++i)
    mesh.AddTriangle(cv, At(r, uv, c, boundary(angles[i])), At(r, uv, c, boundary(angles[i + 1])));
}

}  // namespace

void Image::PopulateMesh(UIMesh& mesh) const {
  auto* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
  // Sliced images keep the full rectangle, because their middle cells stretch while the borders
  // hold their shape. The height check guards the division.
  if (preserveAspect && sprite && sprite->rect.height > 0 && type != ImageType::Sliced)
    r = FitAspect(r, sprite->rect.width / sprite->rect.height);
  switch (type) {
    case ImageType::Simple:
    case ImageType::Tiled: mesh.AddQuad(r, uv, color); break;
    case ImageType::Sliced: {
      // Without a sprite or any positive border there is nothing to slice, so one quad is enough.
      if (!sprite || (sprite->border.x <= 0 && sprite->border.y <= 0 && sprite->border.z <= 0 && sprite->border.w <= 0)) {
        mesh.AddQuad(r, uv, color);
        break;
      }
      const Vector4& b = sprite->border;  // left, bottom, right, top (pixels)
      float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
      // Borders shrink together when the rectangle is smaller than they are.
      float sx = (b.x + b.z) > r.width ? r.width / (b.x + b.z) : 1.0f;
      // Borders of 30 and 30 in a height of 40 scale by 40/60, giving 20 each and no height for
      // the middle row.
      float sy = (b.y + b.w) > r.height ? r.height / (b.y + b.w) : 1.0f;
      float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
      float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
      // Borders are divided by the texture's size, not the sprite's, because uv coordinates span
      // the whole texture. They are not scaled by sx or sy, so a shrunken border still shows all
      // its pixels, only squeezed.
      float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
      float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
      // Cells of a missing border or a collapsed middle have no size, and AddQuad drops them.
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
          mesh.AddQuad(Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                       Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), color);
      break;
    }
    case ImageType::Filled: {
      float f = Mathf::Clamp01(fillAmount);
      if (f <= 0) break;
      // Rectangle and uv are cut by the same fraction, so the picture is uncovered instead of
      // squeezed. At 200 wide and 0.25 filled, origin 1 keeps the right 50 units and any other
      // value the left 50.
      if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * f, uw = uv.width * f;
        if (fillOrigin == 1) mesh.AddQuad({r.xMax() - w, r.y, w, r.height}, {uv.xMax() - uw, uv.y, uw, uv.height}, color);
        else mesh.AddQuad({r.x, r.y, w, r.height}, {uv.x, uv.y, uw, uv.height}, color);
      } else if (fillMethod == FillMethod::Vertical) {
        float h = r.height * f, uh = uv.height * f;
        if (fillOrigin == 1) mesh.AddQuad({r.x, r.yMax() - h, r.width, h}, {uv.x, uv.yMax() - uh, uv.width, uh}, color);
        else mesh.AddQuad({r.x, r.y, r.width, h}, {uv.x, uv.y, uv.width, uh}, color);
      } else if (f >= 1.0f) {
        mesh.AddQuad(r, uv, color);
      } else {
        RadialFill(mesh, r, uv, color, f, fillOrigin, fillClockwise);
      }
      break;
    }
  }
}

void RawImage::PopulateMesh(UIMesh& mesh) const {
  if (auto* rt = rectTransform()) mesh.AddQuad(rt->rect(), uvRect, color);
}

// ---------------------------------------------------------------- Text

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
      .Method("SetText", &Text::SetText);
}

namespace {

// Next code point of UTF-8 text; malformed bytes count as one replacement character.
unsigned NextCodepoint(const std::string& s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  // The leading bits give the sequence length. A stray continuation byte gives 0, and a sequence
  // running past the end of the string is rejected below.
  int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  // Even bad input moves i forward by one, which the callers' loops need in order to end. The
  // caller must pass i below s.size().
  if (n == 0 || i + static_cast<size_t>(n) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  unsigned c = n == 1 ? b : n == 2 ? (b & 0x1Fu) : n == 3 ? (b & 0x0Fu) : (b & 0x07u);
  // Each following byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
  for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3Fu);
  i += static_cast<size_t>(n);
  return c;
}

// U+2E80 is where the CJK blocks begin. Layout also allows a line break after any such character,
// since these scripts do not put spaces between words.
bool IsWide(unsigned c) { return c >= 0x2E80; }

// Scales the font's own advance to the wanted size. Without a usable font it estimates: at size 20
// a wide character takes 20 and any other 11. Code points above 0xFFFF are measured as the
// replacement character, as they may not fit ImWchar.
float Advance(unsigned c, float size) {
  ImFont* f = render::gui::HasContext() ? render::gui::TextFont() : nullptr;
  if (f && f->FontSize > 0) return f->GetCharAdvance(static_cast<ImWchar>(c < 0x10000 ? c : 0xFFFD)) * (size / f->FontSize);
  return IsWide(c) ? size : size * 0.55f;
}

}  // namespace

float Text::MeasureWidth(const std::string& s, float size) {
  float w = 0;
  for (size_t i = 0; i < s.size();) w += Advance(NextCodepoint(s, i), size);
  return w;
}

// Splits at newlines, then wraps each paragraph greedily if asked. Empty text still gives one
// empty line, and a trailing newline adds another, so the line count is never zero.
std::vector<Text::Line> Text::Layout(float size, float width, bool wrap) const {
  std::vector<Line> lines;
  size_t start = 0;
  const std::string& s = text;
  while (start <= s.size()) {
    size_t end = s.find('\n', start);
    if (end == std::string::npos) end = s.size();
    std::string para = s.substr(start, end - start);
    if (!wrap) {
      lines.push_back({para, MeasureWidth(para, size)});
    } else {
      size_t lineStart = 0, i = 0, lastBreak = std::string::npos;
      float w = 0, wAtBreak = 0;
      while (i < para.size()) {
        size_t at = i;
        unsigned c = NextCodepoint(para, i);
        float a = Advance(c, size);
        // Requiring a character already on the line guarantees progress: a width narrower than one
        // glyph still places one per line.
        if (w + a > width && at > lineStart) {
          // Cuts at the last break point if there is one, else right before the character that
          // overflowed. If "aa bbb" overflows at the final b, the cut is 3: the line is "aa" and
          // "bbb" starts the next.
          size_t cut = lastBreak != std::string::npos ? lastBreak : at;
          float cw = lastBreak != std::string::npos ? wAtBreak : w;
          std::string piece = para.substr(lineStart, cut - lineStart);
          while (!piece.empty() && piece.back() == ' ') piece.pop_back();
          lines.push_back({piece, cw});
          // Spaces at the cut are swallowed so the next line does not start indented. Setting i
          // back makes the characters after the cut be measured again for the new line.
          lineStart = cut;
          while (lineStart < para.size() && para[lineStart] == ' ') ++lineStart;
          i = lineStart;
          w = 0;
          lastBreak = std::string::npos;
          continue;
        }
        w += a;
        if (c == ' ' || IsWide(c)) {
          // i has already moved past the character, so the break lies after it.
          lastBreak = i;
          wAtBreak = w;
        }
      }
      std::string piece = para.substr(lineStart);
      lines.push_back({piece, MeasureWidth(piece, size)});
    }
    if (end == s.size()) break;
    start = end + 1;
  }
  return lines;
}

// Binary search for the largest whole size that fits, which relies on larger text never fitting
// where smaller text does not. From 10 to 40 with 24 the largest fit, it tries 25, 17, 21, 23, 24.
// If nothing fits, the minimum is returned.
float Text::FittedSize() const {
  if (!resizeTextForBestFit) return static_cast<float>(fontSize);
  auto* rt = rectTransform();
  if (!rt) return static_cast<float>(fontSize);
  Rect r = rt->rect();
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize), best = lo;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    auto lines = Layout(static_cast<float>(mid), r.width, wrap);
    bool fits = static_cast<float>(lines.size()) * LineHeight(static_cast<float>(mid)) * lineSpacing <= r.height;
    // Line widths count only without wrapping; wrapped lines were already cut to the width by
    // Layout.
    for (auto& l : lines) fits = fits && (wrap || l.width <= r.width);
    if (fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return static_cast<float>(best);
}

float Text::preferredWidth() const {
  float w = 0;
  for (auto& l : Layout(static_cast<float>(fontSize), FLT_MAX, false)) w = std::max(w, l.width);
  return w;
}

// Unlike the width, which is measured unwrapped, the height depends on the rectangle's current
// width when wrapping is on. Both use fontSize, not the best-fit size.
float Text::preferredHeight() const {
  auto* rt = rectTransform();
  float width = rt ? rt->rect().width : FLT_MAX;
  auto lines = Layout(static_cast<float>(fontSize), width, horizontalOverflow == HorizontalWrapMode::Wrap);
  return static_cast<float>(lines.size()) * LineHeight(static_cast<float>(fontSize)) * lineSpacing;
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
  t.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

void Mask::Reflect(TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace eng
