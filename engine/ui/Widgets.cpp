/*
 * Turns pointer events into the state of buttons, toggles, sliders and scroll areas. Selectable
 * tracks hover and press and keeps the tint of its target graphic in step; the other controls lean
 * on its interactable check before they act. Toggle and Slider send changes through one Set each,
 * which stores the value, refreshes the visuals and then notifies. ScrollRect measures its content
 * in the view's space, moves it there and clamps it.
 */
#include "eng/ui/Widgets.h"

#include <cmath>

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/ui/EventListFields.h"

namespace eng {

void ColorBlock::DescribeFields(RecordFields<ColorBlock>& d) {
  d.Member("normalColor", &ColorBlock::normalColor)
      .Member("highlightedColor", &ColorBlock::highlightedColor)
      .Member("pressedColor", &ColorBlock::pressedColor)
      .Member("disabledColor", &ColorBlock::disabledColor)
      .Member("colorMultiplier", &ColorBlock::colorMultiplier);
}

namespace {
// Uses the nearest enabled canvas from the component upwards. Null means there is no such canvas
// or it has no event camera.
const Camera* EventCameraOf(const Component* c) {
  for (Transform* t = c->transform(); t; t = t->parent())
    if (auto* cv = t->gameObject()->GetComponent<Canvas>(); cv && cv->enabled()) return cv->eventCamera();
  return nullptr;
}
}  // namespace

// ---------------------------------------------------------------- Selectable

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("colors", &Selectable::colors);
}

// Both the own flag and the canvas groups around the object must allow it.
bool Selectable::IsInteractable() const { return interactable && GroupState::Of(gameObject()).interactable; }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
  RefreshTint();
}

void Selectable::OnDisable() {
  // A disabled component gets no up or exit call, so without this reset it would come back still
  // looking pressed or hovered.
  pressed_ = hovered_ = false;
  RefreshTint();
}

// Refreshed each frame because the interactable flag, a group above or the colors can change
// without a pointer event.
void Selectable::LateUpdate() { RefreshTint(); }

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic.get();
  if (!g || transition != Transition::ColorTint) return;
  // The first match wins: disabled beats pressed, and pressed beats highlighted.
  Color c = !IsInteractable() ? colors.disabledColor
            : pressed_        ? colors.pressedColor
            : hovered_        ? colors.highlightedColor
                              : colors.normalColor;
  // The tint is kept apart from the graphic's own color and multiplied with it at draw time, so
  // the color set in the scene stays as it is.
  g->stateTint = c * colors.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
  // There is no interactable check here: a control that was switched off while held must still let
  // go of its pressed state.
  pressed_ = false;
  RefreshTint();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  // Hover is recorded even while not interactable, so the highlight appears at once when the
  // control is switched on under the pointer.
  hovered_ = true;
  RefreshTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  RefreshTint();
}

// ---------------------------------------------------------------- Button

void Button::Press() {
  // Calls from code pass the same checks as clicks, so a disabled button does not fire either way.
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

// ---------------------------------------------------------------- Toggle

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  t.Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::Awake() {
  Selectable::Awake();
  RefreshGraphic();
}

void Toggle::OnEnable() {
  // A toggle that is enabled while on claims the group, and any other that was on goes off.
  if (isOn_ && group) group->NotifyToggleOn(this);
  RefreshGraphic();
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
  // Setting the same value again does nothing, so listeners hear only real changes.
  if (isOn_ == value) return;
  isOn_ = value;
  // The others go off before this toggle's own listeners run, so those see the group already
  // settled. Switching off does not call the group, which keeps this from recursing. The others
  // notify their listeners even when this change was made without notice.
  if (value && group) group->NotifyToggleOn(this);
  RefreshGraphic();
  if (notify) onValueChanged.Invoke(value);
}

void Toggle::RefreshGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActive() || !IsInteractable()) return;
  // In a group that needs one toggle on, the one that is on stays on.
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

// No member list is stored: each call searches the toggles and keeps those whose group is this
// one.
std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : FindObjectsOfType<Toggle>(true))
    if (t->group.get() == this) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  for (Toggle* t : toggles())
    if (t != on && t->isOn()) t->SetIsOn(false);
}

// ---------------------------------------------------------------- Slider

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue)
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

void Slider::Awake() {
  Selectable::Awake();
  // Clamped without a notification, so a start value outside the range is corrected silently.
  value_ = Clamp(value_);
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // Accepts a range given backwards: 10 to 0 clamps like 0 to 10.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = Mathf::Round(v);  // halves to even, like every rounding of the game
  return v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  if (v == value_) {
    // The visuals are refreshed even for an unchanged value, because the range may have moved
    // around it: 5 sits at 0.5 of 0 to 10 but at 0.25 of 0 to 20.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::SetMaxValue(float v) {
  maxValue = v;
  // Puts the value through the new range: 8 with the maximum lowered to 5 becomes 5, and listeners
  // are told.
  Set(value_, true);
}

void Slider::SetMinValue(float v) {
  minValue = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // An empty range has no position to compute, so it counts as 0 and avoids dividing by zero.
  if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
  return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::UpdateVisuals() {
  int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float n = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    Vector2 amin = f->anchorMin(), amax = f->anchorMax();
    // The fill grows from its start edge by moving anchors. At 0.3 it spans 0 to 0.3, or 0.7 to 1
    // when reversed. The anchors of the other axis are left alone.
    amin[axis] = reverse ? 1.0f - n : 0.0f;
    amax[axis] = reverse ? 1.0f : n;
    f->SetAnchorMin(amin);
    f->SetAnchorMax(amax);
  }
  if (RectTransform* h = handleRect.get()) {
    Vector2 amin = h->anchorMin(), amax = h->anchorMax();
    // Both anchors meet in one point, so the handle keeps its own size along the track and only
    // its place changes.
    amin[axis] = amax[axis] = reverse ? 1.0f - n : n;
    h->SetAnchorMin(amin);
    h->SetAnchorMax(amax);
  }
}

void Slider::SetFromPointer(const Vector2& screen) {
  // The track is the parent of the handle, else the parent of the fill, else the slider's own
  // rectangle.
  RectTransform* track = handleRect ? handleRect->parentRect() : fillRect ? fillRect->parentRect() : GetComponent<RectTransform>();
  if (!track) return;
  Vector2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(track, screen, EventCameraOf(this), local)) return;
  int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  Rect r = track->rect();
  float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  // Example: a track starting at -50 with a width of 200 and the pointer at 0 gives 50 / 200 =
  // 0.25, or 0.75 when reversed. A pointer beyond the ends stays at 0 or 1.
  float t = Mathf::Clamp01(((axis == 0 ? local.x : local.y) - (axis == 0 ? r.x : r.y)) / size);
  SetNormalizedValue(reverse ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsActive() && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsActive() && IsInteractable()) SetFromPointer(e.position);
}

// ---------------------------------------------------------------- ScrollRect

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::ViewRect() const {
  // Without a viewport, the scroll area's own rectangle serves as the view.
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

Bounds ScrollRect::ContentBoundsInView() const {
  RectTransform* view = ViewRect();
  RectTransform* c = content.get();
  Bounds b;
  if (!view || !c) return b;
  auto corners = c->GetWorldCorners();
  Vector3 p0 = view->transform()->InverseTransformPoint(corners[0]);
  // Starts as a point at the first corner. Growing a default box instead would pull the view's
  // origin into the bounds.
  b = Bounds(p0, Vector3::zero());
  for (auto& w : corners) b.Encapsulate(view->transform()->InverseTransformPoint(w));
  return b;
}

void ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* c = content.get();
  RectTransform* view = ViewRect();
  if (!c || !view) return;
  // The offset is in the view's space; the content moves in its parent's.
  Vector3 w0 = view->transform()->TransformPoint(Vector3::zero());
  Vector3 w1 = view->transform()->TransformPoint(Vector3(delta.x, delta.y, 0));
  Transform* parent = c->transform()->parent();
  // Transformed as a difference of two points, so the view's and the parent's rotation and scale
  // count but their positions do not.
  Vector3 d = parent ? parent->InverseTransformVector(w1 - w0) : (w1 - w0);
  c->SetAnchoredPosition(c->anchoredPosition() + Vector2(d.x, d.y));
}

void ScrollRect::ClampContent() {
  RectTransform* view = ViewRect();
  if (!content || !view) return;
  Bounds cb = ContentBoundsInView();
  Rect vr = view->rect();
  Vector2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    // An axis that can't scroll is left where it is, even if the content does not fill the view
    // there.
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float cmin = axis == 0 ? cb.min().x : cb.min().y, cmax = axis == 0 ? cb.max().x : cb.max().y;
    float vmin = axis == 0 ? vr.xMin() : vr.yMin(), vmax = axis == 0 ? vr.xMax() : vr.yMax();
    float o = 0;
    if (cmax - cmin <= vmax - vmin) o = axis == 0 ? vmin - cmin : vmax - cmax;  // short content sits top-left
    else if (cmin > vmin) o = vmin - cmin;
    else if (cmax < vmax) o = vmax - cmax;
    offset[axis] = o;
  }
  if (offset.sqrMagnitude() > 0) MoveContent(offset);
}

Vector2 ScrollRect::normalizedPosition() const {
  RectTransform* view = ViewRect();
  if (!content || !view) return {};
  Bounds cb = ContentBoundsInView();
  Rect vr = view->rect();
  Vector2 out;
  float hx = cb.size().x - vr.width, hy = cb.size().y - vr.height;
  // 0 shows the left or bottom end and 1 the right or top. A view of 0..100 with content at
  // -50..250 has 200 to scroll and gives 50 / 200 = 0.25. Content that fits the view gives 0.
  out.x = hx > 0 ? (vr.xMin() - cb.min().x) / hx : 0.0f;
  out.y = hy > 0 ? (vr.yMin() - cb.min().y) / hy : 0.0f;
  return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& v) {
  RectTransform* view = ViewRect();
  if (!content || !view) return;
  Bounds cb = ContentBoundsInView();
  Rect vr = view->rect();
  Vector2 offset;
  float hx = cb.size().x - vr.width, hy = cb.size().y - vr.height;
  // The reverse of normalizedPosition: with 200 to scroll, 0.5 puts the content's left edge 100
  // before the view's. Values outside 0 to 1 are not clamped here; LateUpdate pulls them back
  // unless a drag is on or the movement is unrestricted.
  if (hx > 0) offset.x = (vr.xMin() - v.x * hx) - cb.min().x;
  if (hy > 0) offset.y = (vr.yMin() - v.y * hy) - cb.min().y;
  MoveContent(offset);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  Vector2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, EventCameraOf(this), local)) return;
  dragging_ = true;
  // The drag start is kept in the view's space, which stays put while the content moves under it.
  dragStartPointer_ = local;
  dragStartContent_ = content ? content->anchoredPosition() : Vector2();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  Vector2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, EventCameraOf(this), local)) return;
  Vector2 delta = local - dragStartPointer_;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  // Each step goes back to the start and applies the whole distance again. Adding up small steps
  // would let the content slip away from the pointer once clamping had swallowed some of them.
  content->SetAnchoredPosition(dragStartContent_);
  MoveContent(delta);
  if (movementType != MovementType::Unrestricted) ClampContent();
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  Vector2 d = e.scrollDelta * (scrollSensitivity * 20.0f);
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  // Positive y scroll moves the content down and so shows what lies above: a delta of 3 at
  // sensitivity 1 moves it by 60 units.
  MoveContent({d.x, -d.y});
  if (movementType != MovementType::Unrestricted) ClampContent();
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::LateUpdate() {
  // Catches content or views that changed size without a scroll. During a drag, OnDrag does its
  // own clamping.
  if (!dragging_ && movementType != MovementType::Unrestricted) ClampContent();
}

void Button::Reflect(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick).Method("Press", &Button::Press); }

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

}  // namespace eng
