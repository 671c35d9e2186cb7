/*
 * Works out UI rectangles from anchors, pivot and size delta, and writes the resulting position to
 * the Transform. Sizes are computed on demand up the parent chain, while Apply records the
 * position it wrote so that ReadBack can notice moves made elsewhere. Changes to size, anchors or
 * pivot go through ApplyTree, as the children's positions depend on them.
 */
#include "eng/ui/RectTransform.h"

#include "eng/core/GameObject.h"
#include "eng/render/Camera.h"
#include "eng/core/Fields.h"

namespace eng {

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// The rectangle is in local space with the pivot at the origin. Anchors 0 to 1 in a parent 400
// wide, size delta -20 and pivot 0.5 give width 380 and x -190.
Rect RectTransform::rect() const {
  RectTransform* p = parentRect();
  Vector2 ps = p ? p->rect().size() : Vector2();
  Vector2 size = ps * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  Rect pr = p ? p->rect() : Rect();
  Vector2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.min() + pr.size() * a;
}

// A transform moved by other code since the last layout carries the anchored position with it.
void RectTransform::ReadBack() const {
  // Before the first Apply there is no written position to compare with, and the stored anchored
  // position must stand.
  if (!synced_) return;
  Vector3 lp = transform()->localPosition();
  if (lp.x != lastLocal_.x || lp.y != lastLocal_.y) {
    // Subtracts the reference of the last layout, since the move was made against that one:
    // reference 50 and a new x of 80 give 30.
    anchoredPosition_ = Vector2(lp.x, lp.y) - lastRef_;
    lastLocal_ = {lp.x, lp.y};
  }
}

Vector2 RectTransform::anchoredPosition() const {
  ReadBack();
  return anchoredPosition_;
}

void RectTransform::Apply() {
  ReadBack();
  Vector2 ref = AnchorReference();
  Vector3 lp = transform()->localPosition();
  Vector3 want(ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z);
  if (want.x != lp.x || want.y != lp.y) transform()->SetLocalPosition(want);
  lastLocal_ = {want.x, want.y};
  lastRef_ = ref;
  synced_ = true;
}

// Parents go first. Descent stops at a child without a RectTransform.
void RectTransform::ApplyTree() {
  Apply();
  for (Transform* c : transform()->children())
    if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) rt->ApplyTree();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  // Equal values are skipped only once a layout has been applied, so the first call always
  // positions the rectangle.
  if (synced_ && v.x == anchorMin_.x && v.y == anchorMin_.y) return;
  ReadBack();
  anchorMin_ = v;
  ApplyTree();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
  if (synced_ && v.x == anchorMax_.x && v.y == anchorMax_.y) return;
  ReadBack();
  anchorMax_ = v;
  ApplyTree();
}
void RectTransform::SetPivot(const Vector2& v) {
  if (synced_ && v.x == pivot_.x && v.y == pivot_.y) return;
  ReadBack();
  pivot_ = v;
  ApplyTree();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
  if (synced_ && v.x == sizeDelta_.x && v.y == sizeDelta_.y) return;
  ReadBack();
  sizeDelta_ = v;
  ApplyTree();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
  // Absorbs any outside move first; otherwise the ReadBack inside Apply would overwrite the new
  // value with it.
  ReadBack();
  anchoredPosition_ = v;
  // The size is unchanged, so the children's local positions still hold.
  Apply();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2::one() - pivot_); }

void RectTransform::SetOffsetMin(const Vector2& v) {
  // offsetMin() also brings anchoredPosition_ up to date before it is adjusted. The opposite
  // corner stays put: with pivot 0.5 and d = 10, the size loses 10 and the position gains 5.
  Vector2 d = v - offsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += d * (Vector2::one() - pivot_);
  ApplyTree();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  Vector2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += d * pivot_;
  ApplyTree();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* p = parentRect();
  Vector2 ps = p ? p->rect().size() : Vector2();
  Vector2 sd = sizeDelta_;
  int i = axis == Axis::Horizontal ? 0 : 1;
  // Solves the size formula of rect() for the delta: 300 wanted in a parent of 400 with anchors 0
  // to 1 gives -100.
  sd[i] = size - ps[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sd);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto c = GetLocalCorners();
  for (Vector3& p : c) p = transform()->TransformPoint(p);
  return c;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform* rt, const Vector2& screen,
                                                       const Camera* camera, Vector2& local) {
  if (!rt) return false;
  const Transform* t = rt->transform();
  // Without a camera, screen coordinates are taken directly as world x and y.
  if (!camera) {
    Vector3 p = t->InverseTransformPoint(Vector3(screen.x, screen.y, t->position().z));
    local = {p.x, p.y};
    return true;
  }
  Ray ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
  Plane plane(t->rotation() * Vector3::back(), t->position());
  float enter = 0;
  if (!plane.Raycast(ray, enter)) {
    // Rays from the far side of the plane still count as a hit point on it.
    plane.Flip();
    if (!plane.Raycast(ray, enter)) return false;
  }
  Vector3 p = t->InverseTransformPoint(ray.GetPoint(enter));
  local = {p.x, p.y};
  return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform* rt, const Vector2& screen, const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rt, screen, camera, local)) return false;
  return rt->rect().Contains(local);
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_)
      .Field("pivot", &RectTransform::pivot_);
}

}  // namespace eng
