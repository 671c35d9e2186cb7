/*
 * Holds the enabled canvases, world texts and event systems and takes them through a frame. Frame
 * begin lays out the canvases, then turns the queued pointer samples into handler calls; render
 * begin lays out again and draws into an ImGui list, which render end submits. Raycasts and
 * drawing share one recursive walk over a canvas, so both see the same order, groups and clips.
 * Between samples, each pointer id keeps its own record of what it hovers, presses and drags.
 */
#include "eng/ui/UISystem.h"
#include "eng/ui/Events.h"

#include <algorithm>
#include <cfloat>

#include <imgui.h>
#include <imgui_internal.h>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/render/Camera.h"
#include "eng/render/Device.h"
#include "eng/render/Screen.h"
#include "eng/render/Gui.h"
#include "eng/render/RenderSystem.h"
#include "eng/ui/GUI.h"
#include "eng/ui/Layout.h"
#include "eng/ui/TextMesh.h"
#include "eng/core/Fields.h"

namespace eng {

using ui::PointerInput;
using ui::PointerSample;
using ui::UISystem;

namespace {

// Handlers may destroy their own object or its components at once: everything is held by handle, and
// callers look their objects up again after each call.
template <class I, class F>
bool Execute(GameObject* target, F&& f) {
  Ref<GameObject> go(target);
  if (!go || !go->activeInHierarchy()) return false;
  // The handlers are gathered before the first call, since a handler may add or remove components
  // and so change the list being iterated.
  std::vector<Ref<Component>> comps;
  for (auto& c : go->components())
    if (dynamic_cast<I*>(c.get())) comps.emplace_back(c.get());
  bool any = false;
  for (const Ref<Component>& r : comps) {
    // An earlier handler may have destroyed or deactivated the whole object; the remaining ones
    // are then not called.
    if (!go || !go->activeInHierarchy()) break;
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    any = true;
    Engine::Current().Guard(c, "pointer event", [&] { f(*dynamic_cast<I*>(c)); });
  }
  return any;
}

// The nearest object from go upwards with an enabled handler of that kind.
template <class I>
GameObject* HandlerOf(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    GameObject* g = t->gameObject();
    // An inactive object is passed over and the search goes on with its parent.
    if (!g->activeInHierarchy()) continue;
    for (auto& c : g->components())
      if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return g;
  }
  return nullptr;
}

ImU32 ToImColor(const Color& c) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)));
}

// The mask clip in force at a node. While on is false, r has no meaning and nothing is clipped.
struct Clip {
  bool on = false;
  Rect r;  // screen pixels, origin bottom-left
};

}  // namespace

// State of one pass over one or more canvases. With raycast set it fills hits, with dl set it
// draws, and with neither it only numbers the graphics. One instance serves several canvases in
// turn, so depth keeps rising from each to the next.
struct ui::UISystem::Walk {
  // Raycast
  bool raycast = false;
  Vector2 point;
  std::vector<RaycastResult>* hits = nullptr;
  // Draw
  ImDrawList* dl = nullptr;
  float screenH = 0;
  int depth = 0;
  int drawn = 0;
  Canvas* canvas = nullptr;
  const Camera* camera = nullptr;
};

// ---------------------------------------------------------------- registry

UISystem& ui::UISystem::Of(Engine& engine) { return engine.GetOrCreateSubsystem<UISystem>(); }

// Unlike Of, this does not create the system. Null means there is no engine or the system was not
// made yet, so callers such as OnDisable have to check.
UISystem* ui::UISystem::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetSubsystem<UISystem>() : nullptr;
}

void ui::UISystem::Add(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end()) return;
  // The running number breaks ties between equal sorting orders. A canvas that is removed and
  // added again gets a higher number and then draws over its equals.
  c->order_ = ++canvasCounter_;
  canvases_.push_back(c);
}

void ui::UISystem::Add(EventSystem* e) {
  if (std::find(eventSystems_.begin(), eventSystems_.end(), e) == eventSystems_.end()) eventSystems_.push_back(e);
}
void ui::UISystem::Remove(EventSystem* e) {
  eventSystems_.erase(std::remove(eventSystems_.begin(), eventSystems_.end(), e), eventSystems_.end());
}
void ui::UISystem::Add(TextMesh* t) {
  if (std::find(textMeshes_.begin(), textMeshes_.end(), t) == textMeshes_.end()) textMeshes_.push_back(t);
}
void ui::UISystem::Remove(TextMesh* t) { textMeshes_.erase(std::remove(textMeshes_.begin(), textMeshes_.end(), t), textMeshes_.end()); }

// With several event systems enabled, the one added first counts; when it is removed the next
// takes its place.
EventSystem* ui::UISystem::eventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.front(); }

void ui::UISystem::Remove(Canvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }

std::vector<Canvas*> ui::UISystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // Back to front: a lower sortingOrder comes first and is drawn under the later ones. Orders 5,
  // 0, 0 added in that sequence come out as second, third, first.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->order_ < b->order_;
  });
  return out;
}

// ---------------------------------------------------------------- layout

namespace {
void LayoutNode(GameObject* root) {
  WalkSubtree(root, [](GameObject* go) {
    // An inactive object stops the descent, so its whole subtree keeps the layout it had.
    if (!go->activeInHierarchy()) return eng::Walk::SkipChildren;
    if (auto* rt = go->GetComponent<RectTransform>()) rt->Apply();
    if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
    return eng::Walk::Continue;
  });
}
}  // namespace

void ui::UISystem::Layout() {
  // Nested canvases are not started from here; they are reached as part of their root's subtree.
  for (Canvas* c : RootCanvases()) {
    c->FitToScreen();
    LayoutNode(c->gameObject());
  }
}

// ---------------------------------------------------------------- walking a canvas (raycast and draw)

namespace {

Vector2 ToScreen(const Vector3& world, const Camera* cam) {
  // Without a camera the world coordinates already are screen pixels.
  if (!cam) return {world.x, world.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// The upright box around the four projected corners. For a rotated rectangle it is larger than the
// rectangle itself: a 100 by 100 square turned by 45 degrees gives about 141 by 141.
Rect ScreenBox(RectTransform* rt, const Camera* cam) {
  auto c = rt->GetWorldCorners();
  float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
  for (auto& w : c) {
    Vector2 s = ToScreen(w, cam);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Boxes that don't meet give an empty box, never a negative size: 0..10 and 20..30 become
  // 20..20.
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void DrawText(ImDrawList* dl, Text& t, float alpha, float screenH, const Camera* cam) {
  RectTransform* rt = t.rectTransform();
  ImFont* font = render::gui::TextFont();
  if (!rt || !font || t.text.empty()) return;
  Rect local = rt->rect();
  Rect box = ScreenBox(rt, cam);
  // Pixels per canvas unit: a rectangle 50 units high that covers 100 pixels gives 2, so a size of
  // 14 is drawn at 28. Lines are laid out in canvas units and scaled only when positioned.
  float scale = local.height > 0 ? box.height / local.height : 1.0f;
  float size = t.FittedSize();
  bool wrap = t.horizontalOverflow == HorizontalWrapMode::Wrap;
  auto lines = t.Layout(size, local.width, wrap);
  float lineH = Text::LineHeight(size) * t.lineSpacing;
  if (t.verticalOverflow == VerticalWrapMode::Truncate && lineH > 0) {
    // At least one line stays, however low the rectangle. The 0.01 absorbs rounding: a height of
    // 59.995 with lines of 20 still fits 3 lines instead of 2.
    size_t fit = static_cast<size_t>(std::max(1.0f, std::floor((local.height + 0.01f) / lineH)));
    if (lines.size() > fit) lines.resize(fit);
  }
  float total = lineH * static_cast<float>(lines.size());
  int a = static_cast<int>(t.alignment);
  // The alignment counts row by row, three columns to a row. Value 5 gives ax 1 and ay 0.5, which
  // is right and middle.
  float ax = static_cast<float>(a % 3) * 0.5f, ay = static_cast<float>(a / 3) * 0.5f;
  // Canvas units from the top-left of the rectangle, then to screen pixels (ImGui's y runs down).
  float top = (local.height - total) * ay;
  Color c = t.color * t.stateTint;
  c.a *= alpha;
  ImU32 col = ToImColor(c);
  float px = size * scale;
  for (size_t i = 0; i < lines.size(); ++i) {
    float x = (local.width - lines[i].width) * ax;
    // Extra line spacing is split evenly above and below the glyphs: a line height of 20 with
    // spacing 1.5 makes a step of 30 and an offset of 5.
    float y = top + lineH * static_cast<float>(i) + (lineH - Text::LineHeight(size)) * 0.5f;
    ImVec2 pos(box.xMin() + x * scale, (screenH - box.yMax()) + y * scale);
    dl->AddText(font, px, pos, col, lines[i].text.c_str(), lines[i].text.c_str() + lines[i].text.size());
  }
}

void DrawMesh(ImDrawList* dl, Graphic& g, float alpha, float screenH, const Camera* cam) {
  UIMesh mesh;
  g.PopulateMesh(mesh);
  if (mesh.vertices.empty()) return;
  ImGuiIO& io = ImGui::GetIO();
  auto tex = g.mainTexture();
  // Without a usable texture the graphic samples the white pixel of the font atlas, so its vertex
  // colors come through unchanged and it can share a batch with text.
  ImTextureID id = io.Fonts->TexID;
  bool white = true;
  if (tex) {
    uintptr_t h = render::Device::Current().GuiTexture(tex.get());
    if (h) {
      id = reinterpret_cast<ImTextureID>(h);
      white = false;
    }
  }
  Matrix4x4 m = g.transform()->localToWorldMatrix();
  ImVec2 wp = io.Fonts->TexUvWhitePixel;
  dl->PushTextureID(id);
  int n = static_cast<int>(mesh.vertices.size());
  // There is one index for each vertex, so the mesh is read as a plain triangle list: every three
  // vertices in a row form a triangle, and shared corners have to be repeated.
  dl->PrimReserve(n, n);
  // Read after PrimReserve, which may start a new vertex offset and reset the counter, and before
  // the loop, because PrimWriteVtx advances it.
  ImDrawIdx base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
  for (int i = 0; i < n; ++i) {
    const UIVertex& v = mesh.vertices[static_cast<size_t>(i)];
    Vector2 s = ToScreen(m.MultiplyPoint3x4(v.position), cam);
    Color c = v.color * g.stateTint;
    c.a *= alpha;
    ImVec2 uv = white ? wp : ImVec2(v.uv.x, v.uv.y);
    // Screen y runs up from the bottom while ImGui's runs down from the top, hence the flip.
    dl->PrimWriteVtx(ImVec2(s.x, screenH - s.y), uv, ToImColor(c));
    dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
  }
  dl->PopTextureID();
}

}  // namespace

void ui::UISystem::WalkCanvas(Canvas* canvas, Walk& w) {
  w.canvas = canvas;
  w.camera = canvas->eventCamera();
  // A world canvas can't be projected without a camera. It is skipped whole, and its graphics take
  // no depth numbers.
  if (canvas->renderMode == RenderMode::WorldSpace && !w.camera) return;
  struct State {
    GroupState group;
    Clip clip;
  };
  // The state is passed by value: what an object changes in its group or clip reaches its
  // descendants but not its siblings.
  std::function<void(GameObject*, State)> visit = [&](GameObject* go, State st) {
    if (!go->activeInHierarchy()) return;
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) {
      // The reset has to come before this group's own values are applied. Under a parent alpha of
      // 0.5, an own alpha of 0.8 gives 0.4, or 0.8 when parents are ignored.
      if (g->ignoreParentGroups) st.group = {};
      st.group.alpha *= g->alpha;
      st.group.interactable = st.group.interactable && g->interactable;
      st.group.blocksRaycasts = st.group.blocksRaycasts && g->blocksRaycasts;
    }
    auto* mask = go->GetComponent<Mask>();
    bool masks = (mask && mask->enabled()) || [&] {
      auto* m2 = go->GetComponent<RectMask2D>();
      return m2 && m2->enabled();
    }();
    for (auto& comp : go->components()) {
      auto* g = dynamic_cast<Graphic*>(comp.get());
      if (!g || !g->enabled()) continue;
      // Each enabled graphic visited takes a number, whether or not it is hit or drawn, so the
      // depths of a raycast and of a draw agree for an unchanged scene.
      g->depth_ = w.depth++;
      if (w.raycast && g->raycastTarget && st.group.blocksRaycasts &&
          (!st.clip.on || st.clip.r.Contains(w.point)) && g->Raycast(w.point, w.camera)) {
        RaycastResult r;
        r.gameObject = go;
        r.graphic = g;
        // This is the root canvas the walk began at, also for graphics below a nested canvas.
        r.canvas = w.canvas;
        r.sortingOrder = w.canvas->sortingOrder;
        r.depth = g->depth_;
        r.screenPosition = w.point;
        w.hits->push_back(r);
      }
      // A mask with showMaskGraphic off hides the graphics on its own object only. They can still
      // be hit by the raycast above, and the children are still drawn and clipped.
      if (w.dl && !(mask && mask->enabled() && !mask->showMaskGraphic) && st.group.alpha > 0) {
        ++w.drawn;
        if (auto* t = dynamic_cast<Text*>(g)) DrawText(w.dl, *t, st.group.alpha, w.screenH, w.camera);
        else DrawMesh(w.dl, *g, st.group.alpha, w.screenH, w.camera);
      }
    }
    bool pushed = false;
    if (masks) {
      // The clip is set after the object's own graphics were handled, so a mask cuts its children
      // and not itself. Nested masks narrow the clip by intersection.
      if (auto* rt = go->GetComponent<RectTransform>()) {
        Rect box = ScreenBox(rt, w.camera);
        st.clip.r = st.clip.on ? Intersect(st.clip.r, box) : box;
        st.clip.on = true;
        if (w.dl) {
          w.dl->PushClipRect(ImVec2(st.clip.r.xMin(), w.screenH - st.clip.r.yMax()),
                             ImVec2(st.clip.r.xMax(), w.screenH - st.clip.r.yMin()), true);
          pushed = true;
        }
      }
    }
    std::vector<Transform*> kids = go->transform()->children();
    for (Transform* c : kids) visit(c->gameObject(), st);
    // Each push must be matched here, or the clip would leak to the siblings drawn next.
    if (pushed) w.dl->PopClipRect();
  };
  visit(canvas->gameObject(), State{});
}

// Returns the hits front to back. Canvases without an enabled GraphicRaycaster give no hits but
// still use up depth numbers.
std::vector<RaycastResult> ui::UISystem::RaycastAll(const Vector2& screen) {
  std::vector<RaycastResult> hits;
  Walk w;
  w.raycast = true;
  w.point = screen;
  w.hits = &hits;
  for (Canvas* c : RootCanvases()) {
    auto* gr = c->GetComponent<GraphicRaycaster>();
    if (!gr || !gr->enabled()) {
      w.depth += 0;
      // Still number the graphics so depths stay comparable with drawing.
      Walk count;
      count.depth = w.depth;
      WalkCanvas(c, count);
      w.depth = count.depth;
      continue;
    }
    WalkCanvas(c, w);
  }
  // Depth alone is enough to order hits across canvases, since the canvases are walked back to
  // front with one rising counter. The highest depth was drawn last and lies on top.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  return hits;
}

void ui::UISystem::Draw(ImDrawList* dl) {
  Walk w;
  w.dl = dl;
  w.screenH = static_cast<float>(render::Display::height());
  // World texts first: the interface draws over them.
  ImFont* font = render::gui::TextFont();
  if (const Camera* cam = Camera::main(); cam && font) {
    for (TextMesh* t : textMeshes_) {
      Vector2 s;
      float px = 0;
      // Texts less than one pixel high are dropped as unreadable.
      if (t->text.empty() || !t->ScreenPlacement(*cam, s, px) || px < 1) continue;
      ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0, t->text.c_str());
      int a = static_cast<int>(t->anchor);
      float ax = static_cast<float>(a % 3) * 0.5f, ay = static_cast<float>(a / 3) * 0.5f;
      // The anchor names the part of the text that sits on the point. Value 7 gives ax 0.5 and ay
      // 1, so the text is centered above the point.
      ImVec2 pos(s.x - size.x * ax, (w.screenH - s.y) - size.y * ay);
      dl->AddText(font, px, pos, ToImColor(t->color), t->text.c_str());
      ++w.drawn;
    }
  }
  for (Canvas* c : RootCanvases()) WalkCanvas(c, w);
  drawn_ = w.drawn;
}

// ---------------------------------------------------------------- pointers

void ui::UISystem::EnterExit(PointerEventData& d, GameObject* now) {
  // The chain runs from the object under the pointer up to the root. Going from A/B/C to A/B/D
  // sends exit to C and enter to D, while A and B hear nothing. A null object exits everything.
  Ref<GameObject> target(now);
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = now ? now->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
  auto in = [](const std::vector<Ref<GameObject>>& v, GameObject* g) {
    return std::find_if(v.begin(), v.end(), [g](const Ref<GameObject>& r) { return r.get() == g; }) != v.end();
  };
  std::vector<Ref<GameObject>> old;
  for (auto& r : d.hovered_)
    if (r) old.push_back(r);
  // Exits go from the innermost object outwards, and the enters below from the root inwards. Both
  // lists are handles, so objects destroyed by a handler on the way are skipped.
  for (auto& g : old)
    if (g && !in(chain, g.get())) Execute<IPointerExitHandler>(g.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (*it && !in(old, it->get())) Execute<IPointerEnterHandler>(it->get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
  d.hovered_.clear();
  // Rebuilt only after the handlers have run, so that objects they destroyed are not kept.
  for (auto& g : chain)
    if (g) d.hovered_.push_back(g);
  d.enter_ = target;
}

void ui::UISystem::Process(const PointerSample& s) {
  // The first sample of an id creates its record.
  PointerEventData& d = pointers_[s.id];
  d.pointerId = s.id;
  d.used_ = false;
  // A fresh press has no delta: the stored position is where the pointer was last seen, or zero
  // for a new finger, and would show up as a jump.
  d.delta = (s.phase == PointerPhase::Down && !d.down_) ? Vector2() : s.position - d.position;
  d.position = s.position;
  // The raycast is done once, before any handler. Changes the handlers make to the scene count
  // from the next sample on.
  auto hits = RaycastAll(s.position);
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  // Looked up again after every handler: one may destroy what the pointer is over.
  Ref<GameObject> currentRef(d.pointerCurrentRaycast.gameObject);
  auto current = [&] { return currentRef.get(); };
  int threshold = 10;
  if (EventSystem* es = eventSystem()) threshold = es->pixelDragThreshold;

  switch (s.phase) {
    case PointerPhase::Down: {
      EnterExit(d, current());
      d.down_ = true;
      d.pressPosition = s.position;
      d.pointerPressRaycast = d.pointerCurrentRaycast;
      d.eligibleForClick = true;
      d.dragging = false;
      d.useDragThreshold = true;
      d.delta = {};
      Ref<GameObject> press;
      // The press goes to the nearest object that handles pointer down. Only when there is none
      // does the nearest click handler become the target, without a down call.
      if (GameObject* h = HandlerOf<IPointerDownHandler>(current())) {
        press = h;
        Execute<IPointerDownHandler>(h, [&](IPointerDownHandler& x) { x.OnPointerDown(d); });
      } else {
        press = HandlerOf<IPointerClickHandler>(current());
      }
      float now = Time::unscaledTime();
      if (press && press == d.press_ && now - d.clickTime < 0.3f) ++d.clickCount;
      else d.clickCount = 1;
      d.clickTime = now;
      d.press_ = press;
      d.rawPress_ = currentRef;
      // The drag target is searched for separately and may be an ancestor of the pressed object,
      // such as a scroll area around a button.
      d.drag_.Reset(HandlerOf<IDragHandler>(current()));
      if (GameObject* dg = d.drag_.get())
        Execute<IInitializePotentialDragHandler>(dg, [&](IInitializePotentialDragHandler& x) { x.OnInitializePotentialDrag(d); });
      break;
    }
    case PointerPhase::Move: {
      // A hovering mouse gets enter and exit; a finger only while it touches.
      if (s.id == 0 || d.down_) EnterExit(d, current());
      if (!d.down_) break;
      Ref<GameObject> drag = d.drag_;
      if (drag && !d.dragging) {
        // Compared as squares to save the root: with a threshold of 10, a move by (6, 8) gives 36
        // + 64 = 100 and starts the drag.
        float t2 = static_cast<float>(threshold * threshold);
        if (!d.useDragThreshold || (s.position - d.pressPosition).sqrMagnitude() >= t2) {
          Execute<IBeginDragHandler>(drag.get(), [&](IBeginDragHandler& x) { x.OnBeginDrag(d); });
          d.dragging = true;
          // Dragging something else than what was pressed releases the press: no click follows.
          if (d.press_ && d.press_ != drag) {
            Execute<IPointerUpHandler>(d.press_.get(), [&](IPointerUpHandler& x) { x.OnPointerUp(d); });
            d.press_.Reset();
          }
          // The click survives a drag only when the pressed object is also the dragged one.
          d.eligibleForClick = d.press_ && d.press_ == drag && d.eligibleForClick;
        }
      }
      if (d.dragging && drag) Execute<IDragHandler>(drag.get(), [&](IDragHandler& x) { x.OnDrag(d); });
      break;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
      if (!d.down_) break;
      Ref<GameObject> press = d.press_;
      if (press) Execute<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& x) { x.OnPointerUp(d); });
      // The up handler may have destroyed the pressed object: no click then.
      if (s.phase == PointerPhase::Up && press && d.eligibleForClick && HandlerOf<IPointerClickHandler>(current()) == press.get())
        Execute<IPointerClickHandler>(press.get(), [&](IPointerClickHandler& x) { x.OnPointerClick(d); });
      if (d.dragging && d.drag_.get())
        Execute<IEndDragHandler>(d.drag_.get(), [&](IEndDragHandler& x) { x.OnEndDrag(d); });
      // The press state is cleared after the up, click and end drag calls, so those handlers can
      // still read dragging and the press data.
      d.down_ = false;
      d.dragging = false;
      d.eligibleForClick = false;
      d.press_.Reset();
      d.rawPress_.Reset();
      d.drag_.Reset();
      // Pointer 0 is the mouse and keeps its record, since it goes on hovering. A lifted finger
      // leaves all it was over and its record is erased, after which d must not be touched.
      if (s.id != 0) {
        EnterExit(d, nullptr);
        pointers_.erase(s.id);
      }
      break;
    }
  }
}

bool ui::UISystem::IsPointerOver(int id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second.enter_.get() != nullptr;
}

bool ui::UISystem::IsAnyPointerOver() const {
  for (auto& [id, d] : pointers_)
    if (d.enter_.get()) return true;
  return false;
}

// Null for an id without a record. A finger's record ends with its release, so callers should not
// hold on to the result.
const PointerEventData* ui::UISystem::pointer(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- frame

void ui::UISystem::OnFrameBegin() {
  // Layout comes first so that the pointer samples are tested against up-to-date rectangles.
  Layout();
  for (const PointerSample& s : PointerInput::Drain()) Process(s);
}

void ui::UISystem::OnRenderBegin() {
  bool null = render::Device::IsNull();
  render::gui::EnsureContext(!null);
  ImGuiContext* ctx = ImGui::GetCurrentContext();
  if (ctx->WithinFrameScope) ImGui::EndFrame();  // a frame left open by an earlier failure
  ImGuiIO& io = ImGui::GetIO();
  if (null) io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;  // nothing draws; allow big lists
  render::Device::Current().GuiNewFrame();
  io.DisplaySize = ImVec2(static_cast<float>(render::Display::width()), static_cast<float>(render::Display::height()));
  float dt = Time::unscaledDeltaTime();
  // ImGui requires a positive time step, so a frame with no elapsed time counts as 1/60 second.
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  ImGui::NewFrame();
  frameOpen_ = true;
  GUI::ResetFrame();
  // Laid out a second time so that changes made since the frame began already show in this
  // picture.
  Layout();
  // The background list puts the interface behind any ImGui window.
  if (!null || drawWithoutRenderer) Draw(ImGui::GetBackgroundDrawList());
  else drawn_ = 0;
}

void ui::UISystem::OnRenderEnd() {
  // Without an open frame there is nothing to submit. The flag is cleared first, so a second call
  // does nothing.
  if (!frameOpen_) return;
  frameOpen_ = false;
  ImGui::Render();
  render::RenderSystem::Of(Engine::Current()).SubmitGui(ImGui::GetDrawData());
}

// ---------------------------------------------------------------- EventSystem

EventSystem* EventSystem::current() {
  UISystem* s = UISystem::Current();
  return s ? s->eventSystem() : nullptr;
}
void EventSystem::OnEnable() { ui::UISystem::Of(Engine::Current()).Add(this); }
void EventSystem::OnDisable() {
  if (UISystem* s = UISystem::Current()) s->Remove(this);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  UISystem* s = UISystem::Current();
  return s && s->IsPointerOver(pointerId);
}

bool EventSystem::IsPointerOverGameObject() {
  UISystem* s = UISystem::Current();
  return s && s->IsAnyPointerOver();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screen) { return ui::UISystem::Of(Engine::Current()).RaycastAll(screen); }

void EventSystem::Reflect(TypeBuilder<EventSystem>& t) {
  t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

}  // namespace eng
