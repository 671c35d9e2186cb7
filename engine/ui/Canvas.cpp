/*
 * Places screen canvases over the display and works out the scale and group state that nested
 * interface objects inherit. An enabled canvas registers with the UISystem and leaves it when
 * disabled. Questions of scale and event camera are answered by the outermost enabled canvas, so
 * nested canvases follow their root's settings. FitToScreen then writes position, scale and size
 * to the root's transform alone.
 */
#include "eng/ui/Canvas.h"

#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/render/Camera.h"
#include "eng/render/Screen.h"
#include "eng/ui/UISystem.h"
#include "eng/core/Fields.h"

namespace eng {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("worldCamera", &Canvas::worldCamera);
}

void Canvas::OnEnable() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  ui::UISystem::Of(Engine::Current()).Add(this);
}

void Canvas::OnDisable() {
  // Uses Current, which may be null, where OnEnable uses Of; with no system there is nothing to
  // leave.
  if (ui::UISystem* s = ui::UISystem::Current()) s->Remove(this);
}

// Disabled canvases above do not count, and neither does this canvas's own enabled state.
bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

// Walks all the way up and overwrites root at each enabled canvas, so the topmost one wins, not
// the nearest.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
  auto* scaler = root->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->ComputeScale(static_cast<float>(render::Display::width()), static_cast<float>(render::Display::height()));
}

// Null means that no camera is involved, as for a root drawn in screen space. A world-space root
// without its own camera uses the main one.
const Camera* Canvas::eventCamera() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root->renderMode != RenderMode::WorldSpace) return nullptr;
  if (Camera* c = root->worldCamera.get()) return c;
  return Camera::main();
}

void Canvas::FitToScreen() {
  if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  float s = scaleFactor();
  // Written this way round so that NaN is caught as well; s divides the size below.
  if (!(s > 0)) s = 1.0f;
  float w = static_cast<float>(render::Display::width()), h = static_cast<float>(render::Display::height());
  Transform* t = transform();
  Vector3 pos(w * 0.5f, h * 0.5f, 0);
  // Each value is compared before it is set, so an unchanged screen causes no writes to the
  // transform.
  if (t->position() != pos) t->SetPosition(pos);
  if (t->localScale() != Vector3(s, s, 1)) t->SetLocalScale({s, s, 1});
  if (t->rotation() != Quaternion::identity()) t->SetRotation(Quaternion::identity());
  if (rt->anchorMin() != Vector2() || rt->anchorMax() != Vector2() || rt->pivot() != Vector2(0.5f, 0.5f) ||
      rt->sizeDelta() != Vector2(w / s, h / s)) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // The size is in canvas units and the scale brings it back to pixels: a 1920 wide screen at s
    // = 2 gets 960 units, and 960 * 2 covers it.
    rt->SetSizeDelta({w / s, h / s});
  }
}

void Canvas::ForceUpdateCanvases() {
  if (ui::UISystem* s = ui::UISystem::Current()) s->Layout();
}

// Blends the width and height ratios as logarithms, so doubling and halving weigh the same. For
// 1600 x 600 against a reference of 800 x 600, lw = 1 and lh = 0: a match of 0 gives 2, 1 gives 1,
// and 0.5 gives about 1.41.
float CanvasScaler::ComputeScale(float w, float h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
  float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  return std::pow(2.0f, lw + (lh - lw) * m);
}

// Combines the groups from the object up to the root: alphas multiply, so 0.5 inside 0.5 gives
// 0.25, and one false flag is enough to turn the result false. A null object yields the default
// state.
GroupState GroupState::Of(const GameObject* go) {
  GroupState s;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    // Checked after the group's own values are applied: it cuts off only the groups above it.
    if (g->ignoreParentGroups) break;
  }
  return s;
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
  t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace eng
