/*
 * Draws immediate-mode controls through ImGui and reports their input in the same call, so the
 * caller keeps slider and toggle values and passes them in again each frame. A drawing control
 * asks List for the foreground draw list, shifts its rectangle by the open group, and sends points
 * through P and colours through Col. Outside an open GUI pass, controls draw nothing and return
 * their input unchanged, or false for a button. Matrix, groups, tint and call counter are shared
 * by all controls, so the order of calls matters.
 */
#include "eng/ui/GUI.h"

#include <vector>

#include <imgui.h>

#include "eng/render/Device.h"
#include "eng/render/Gui.h"
#include "eng/render/Texture.h"
#include "eng/ui/UISystem.h"

namespace eng {

Color GUI::color = Color::white();
bool GUI::enabled = true;

namespace {
Matrix4x4 g_matrix;
// Each entry is the total offset from the screen origin, not the step from its parent, so Offset
// needs just the last one.
std::vector<Vector2> g_groups;
int g_drawCalls = 0;

// The foreground list while the GUI pass is open, else nullptr (calls then draw nothing).
ImDrawList* List() {
  // The first call makes the interface system, so the GUI pass is open from the next frame on.
  ui::UISystem* s = Engine::CurrentOrNull() ? &ui::UISystem::Of(Engine::Current()) : nullptr;
  if (!s || !s->frameOpen() || !render::gui::HasContext()) return nullptr;
  // Counts controls that got the draw list, not the shapes they add.
  ++g_drawCalls;
  return ImGui::GetForegroundDrawList();
}

Rect Offset(const Rect& r) {
  Vector2 o = g_groups.empty() ? Vector2() : g_groups.back();
  return {r.x + o.x, r.y + o.y, r.width, r.height};
}

// Applies the current matrix to a point that already includes the group offset.
ImVec2 P(float x, float y) {
  Vector3 p = g_matrix.MultiplyPoint3x4({x, y, 0});
  return {p.x, p.y};
}

// Every colour is multiplied by GUI::color here, so it tints and fades backgrounds, text and
// textures alike.
ImU32 Col(const Color& c) {
  Color t = c * GUI::color;
  return ImGui::ColorConvertFloat4ToU32(ImVec4(t.r, t.g, t.b, t.a));
}

// The right and bottom edges are excluded, so of two rectangles that touch at x = 10 only the
// second contains a mouse at 10.
bool MouseIn(const Rect& r, ImVec2 m) { return m.x >= r.x && m.x < r.x + r.width && m.y >= r.y && m.y < r.y + r.height; }

void CenteredText(ImDrawList* dl, const Rect& r, const std::string& text, float size) {
  ImFont* f = render::gui::TextFont();
  if (!f || text.empty()) return;
  // Measured without wrapping, so text wider than the rectangle sticks out equally on both sides.
  ImVec2 ts = f->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
  dl->AddText(f, size, P(r.x + (r.width - ts.x) * 0.5f, r.y + (r.height - ts.y) * 0.5f), Col(Color::white()), text.c_str());
}
}  // namespace

void GUI::SetMatrix(const Matrix4x4& m) { g_matrix = m; }
Matrix4x4 GUI::matrix() { return g_matrix; }
int GUI::drawCalls() { return g_drawCalls; }

// Drops groups left open as well, so a missing EndGroup cannot shift the next frame. The color and
// enabled settings are not reset.
void GUI::ResetFrame() {
  g_drawCalls = 0;
  g_groups.clear();
  g_matrix = Matrix4x4::identity();
}

void GUI::Label(const Rect& rect, const std::string& text, float fontSize) {
  ImDrawList* dl = List();
  ImFont* f = render::gui::TextFont();
  if (!dl || !f) return;
  Rect r = Offset(rect);
  // The width is where lines wrap, with 0 meaning no wrapping; the height of the rectangle plays
  // no part.
  dl->AddText(f, fontSize, P(r.x, r.y), Col(Color::white()), text.c_str(), nullptr, r.width > 0 ? r.width : 0.0f);
}

void GUI::Box(const Rect& rect, const std::string& text) {
  ImDrawList* dl = List();
  if (!dl) return;
  Rect r = Offset(rect);
  dl->AddQuadFilled(P(r.x, r.y), P(r.x + r.width, r.y), P(r.x + r.width, r.y + r.height), P(r.x, r.y + r.height),
                    Col({0.1f, 0.1f, 0.1f, 0.7f}));
  CenteredText(dl, r, text, 16.0f);
}

// True only in the frame of the release, and only if the press began inside too: dragging onto or
// off the button does not click it. A disabled button is still drawn and still shows hover.
bool GUI::Button(const Rect& rect, const std::string& text) {
  ImDrawList* dl = List();
  if (!dl) return false;
  Rect r = Offset(rect);
  ImGuiIO& io = ImGui::GetIO();
  bool hover = MouseIn(r, io.MousePos);
  Color fill = hover ? (io.MouseDown[0] ? Color(0.3f, 0.3f, 0.35f, 0.9f) : Color(0.25f, 0.25f, 0.3f, 0.9f))
                     : Color(0.15f, 0.15f, 0.2f, 0.85f);
  dl->AddQuadFilled(P(r.x, r.y), P(r.x + r.width, r.y), P(r.x + r.width, r.y + r.height), P(r.x, r.y + r.height), Col(fill));
  CenteredText(dl, r, text, 16.0f);
  return enabled && hover && ImGui::IsMouseReleased(0) && MouseIn(r, io.MouseClickedPos[0]);
}

void GUI::DrawTextureWithTexCoords(const Rect& rect, const Texture* t, const Rect& uv) {
  ImDrawList* dl = List();
  if (!dl || !t) return;
  Rect r = Offset(rect);
  uintptr_t id = render::Device::Current().GuiTexture(const_cast<Texture*>(t));
  // When the device has no id for the texture, the font atlas takes its place so the quad still
  // has a valid image.
  ImTextureID tex = id ? reinterpret_cast<ImTextureID>(id) : ImGui::GetIO().Fonts->TexID;
  // Texture rows run bottom-up: the top of the rectangle takes the top of the picture (v max).
  dl->AddImageQuad(tex, P(r.x, r.y), P(r.x + r.width, r.y), P(r.x + r.width, r.y + r.height), P(r.x, r.y + r.height),
                   ImVec2(uv.xMin(), uv.yMax()), ImVec2(uv.xMax(), uv.yMax()), ImVec2(uv.xMax(), uv.yMin()),
                   ImVec2(uv.xMin(), uv.yMin()), Col(Color::white()));
}

// Compares the shape of the texture (ta) with that of the rectangle (ra). For a 2:1 texture in a
// 100 x 100 area, ScaleToFit draws 100 x 50 moved down by 25, and ScaleAndCrop fills the area with
// u from 0.25 to 0.75. Other modes stretch the whole picture.
void GUI::DrawTexture(const Rect& rect, const Texture* t, ScaleMode2D mode) {
  if (!t || t->width() <= 0 || t->height() <= 0) return;
  float ta = static_cast<float>(t->width()) / static_cast<float>(t->height());
  // A rectangle without height takes the texture's own ratio, which avoids dividing by zero.
  float ra = rect.height > 0 ? rect.width / rect.height : ta;
  Rect r = rect, uv(0, 0, 1, 1);
  if (mode == ScaleMode2D::ScaleToFit) {
    if (ra > ta) r = {rect.x + (rect.width - rect.height * ta) * 0.5f, rect.y, rect.height * ta, rect.height};
    else r = {rect.x, rect.y + (rect.height - rect.width / ta) * 0.5f, rect.width, rect.width / ta};
  } else if (mode == ScaleMode2D::ScaleAndCrop) {
    if (ra > ta) {
      float v = ta / ra;
      uv = {0, (1 - v) * 0.5f, 1, v};
    } else {
      float u = ra / ta;
      uv = {(1 - u) * 0.5f, 0, u, 1};
    }
  }
  DrawTextureWithTexCoords(r, t, uv);
}

// Returns the new value; the caller must store it or the knob springs back.
float GUI::HorizontalSlider(const Rect& rect, float value, float left, float right) {
  ImDrawList* dl = List();
  if (!dl) return value;
  Rect r = Offset(rect);
  ImGuiIO& io = ImGui::GetIO();
  // Tests where the press began, not where the mouse is, so a drag goes on outside the rectangle.
  // With r.x = 100, width 200 and the mouse at 150, t is 0.25, which on a 0 to 10 slider gives
  // 2.5.
  if (enabled && io.MouseDown[0] && MouseIn(r, io.MouseClickedPos[0]) && r.width > 0) {
    float t = Mathf::Clamp01((io.MousePos.x - r.x) / r.width);
    value = left + (right - left) * t;
  }
  // Only the knob is clamped: a value outside the range is returned as it came in. Equal ends put
  // the knob at the left.
  float t = right != left ? Mathf::Clamp01((value - left) / (right - left)) : 0.0f;
  float cy = r.y + r.height * 0.5f;
  dl->AddLine(P(r.x, cy), P(r.x + r.width, cy), Col({0.7f, 0.7f, 0.7f, 1}), 3.0f);
  dl->AddCircleFilled(P(r.x + r.width * t, cy), r.height * 0.4f, Col(Color::white()));
  return value;
}

bool GUI::Toggle(const Rect& rect, bool value, const std::string& text) {
  ImDrawList* dl = List();
  if (!dl) return value;
  Rect r = Offset(rect);
  float s = r.height;
  dl->AddRect(P(r.x, r.y), P(r.x + s, r.y + s), Col(Color::white()));
  if (value) dl->AddRectFilled(P(r.x + 3, r.y + 3), P(r.x + s - 3, r.y + s - 3), Col(Color::white()));
  if (ImFont* f = render::gui::TextFont()) dl->AddText(f, 16.0f, P(r.x + s + 6, r.y), Col(Color::white()), text.c_str());
  ImGuiIO& io = ImGui::GetIO();
  // Press and release must both fall in the whole rectangle, so clicking the text works as well as
  // the box.
  if (enabled && ImGui::IsMouseReleased(0) && MouseIn(r, io.MousePos) && MouseIn(r, io.MouseClickedPos[0])) value = !value;
  return value;
}

// Adds the parent's total, so groups at (10, 10) and then (5, 0) put a control at (0, 0) on (15,
// 10). Nothing is clipped to the group.
void GUI::BeginGroup(const Rect& r) {
  Vector2 o = g_groups.empty() ? Vector2() : g_groups.back();
  g_groups.push_back({o.x + r.x, o.y + r.y});
}

void GUI::EndGroup() {
  if (!g_groups.empty()) g_groups.pop_back();
}

Rect GUI::Window(int id, const Rect& r, const std::function<void(int)>& body, const std::string& title) {
  ui::UISystem* s = Engine::CurrentOrNull() ? &ui::UISystem::Of(Engine::Current()) : nullptr;
  if (!s || !s->frameOpen()) return r;
  ++g_drawCalls;
  // FirstUseEver makes r a starting place only; after that ImGui keeps what the user dragged, and
  // the returned rectangle reports it.
  ImGui::SetNextWindowPos(ImVec2(r.x, r.y), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(r.width, r.height), ImGuiCond_FirstUseEver);
  // ImGui hides what follows "##" but builds the window's identity from the whole label, so a
  // changed title counts as a new window even with the same id.
  std::string label = title + "##gui" + std::to_string(id);
  Rect out = r;
  if (ImGui::Begin(label.c_str())) {
    if (body) body(id);
  }
  ImVec2 p = ImGui::GetWindowPos(), sz = ImGui::GetWindowSize();
  out = {p.x, p.y, sz.x, sz.y};
  // ImGui wants End after every Begin, even when Begin returns false for a collapsed window and
  // the body is skipped.
  ImGui::End();
  return out;
}

void GUIUtility::RotateAroundPivot(float angle, const Vector2& pivot) {
  // Read from right to left: move the pivot to the origin, rotate, move back. The pivot (100, 50)
  // becomes (0, 0), is unchanged by the turn and returns to (100, 50).
  Matrix4x4 m = Matrix4x4::Translate({pivot.x, pivot.y, 0}) * Matrix4x4::Rotate(Quaternion::AngleAxis(angle, Vector3::forward())) *
                Matrix4x4::Translate({-pivot.x, -pivot.y, 0});
  // Multiplied on the left, so the rotation acts after the current matrix and the pivot is in
  // already transformed coordinates.
  GUI::SetMatrix(m * GUI::matrix());
}

}  // namespace eng
