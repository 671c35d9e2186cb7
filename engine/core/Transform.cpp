/*
 * Keeps a tree of local poses and derives world poses from it on demand by walking parent links,
 * so moving a parent needs no update of its children's stored poses. World setters convert into
 * the parent's space, store the local value and call Touch, which stamps versions from one global
 * counter that tell readers what changed. Reparenting runs through SetParent, which detaches,
 * attaches, optionally restores the world pose, and then brings the object's scene and active
 * state in line with the new parent.
 */
#include "eng/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "eng/core/Engine.h"
#include "eng/core/GameObject.h"

namespace eng {

namespace {
std::atomic<uint64_t> g_poseCounter{1};
std::atomic<uint64_t> g_hierarchyCounter{1};

// A zero divisor gives 0 for that axis instead of infinity or NaN, so a flattened scale such as
// (2, 0, 1) can still be inverted on its other axes.
Vector3 Div(const Vector3& a, const Vector3& b) {
  auto d = [](float x, float y) { return y == 0.f ? 0.f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

// Marks this transform as changed and raises subtreeVersion_ on it and on each ancestor.
// Descendants are not visited; they notice the change through poseVersion, which looks upward.
void Transform::Touch() {
  const uint64_t v = g_poseCounter++;
  localVersion_ = v;
  for (Transform* t = this; t; t = t->parent_) t->subtreeVersion_ = v;
}

uint64_t Transform::hierarchyVersion() { return g_hierarchyCounter.load(); }

// World pose depends on the whole parent chain, so the newest local stamp on that chain is its
// version. With a local stamp of 4 here and 9 on the parent, the result is 9.
uint64_t Transform::poseVersion() const {
  uint64_t v = 0;
  for (const Transform* t = this; t; t = t->parent_) v = std::max(v, t->localVersion_);
  return v;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
  // keeps rounding errors from building up over repeated calls.
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
  localRotation_.Normalize();
  Touch();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

// Multiplies scales axis by axis and ignores the rotations between levels, so under a rotated,
// unevenly scaled chain it is only an approximation.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  return s;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q;
  Touch();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Touch();
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  for (const Transform* t = parent_; t; t = t->parent_)
    m = Matrix4x4::TRS(t->localPosition_, t->localRotation_, t->localScale_) * m;
  return m;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 r = localRotation_ * Vector3::Scale(p, localScale_) + localPosition_;
  return parent_ ? parent_->TransformPoint(r) : r;
}

// Undoes TransformPoint from the root down: ancestors first, then this position, rotation and
// scale. With position x 1, scale 2 and no rotation, a parent-space x of 5 becomes (5 - 1) / 2 =
// 2.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
  return Div(Quaternion::Inverse(localRotation_) * (local - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  Vector3 r = localRotation_ * Vector3::Scale(v, localScale_);
  return parent_ ? parent_->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  Vector3 local = parent_ ? parent_->InverseTransformVector(v) : v;
  return Div(Quaternion::Inverse(localRotation_) * local, localScale_);
}

void Transform::Translate(const Vector3& d, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
  Quaternion q = Quaternion::Euler(eulers);
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  if (space == Space::Self) SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  else SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 f = worldPosition - position();
  // A target almost at this position gives no usable direction, so the rotation stays as it was.
  if (f.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(f, worldUp));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Walks one child level per segment, taking the first sibling whose name matches, without
// backtracking to later ones of the same name. Empty segments are skipped, so "a//b" equals "a/b",
// and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (seg.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name() == seg) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  // Roots have no child list to search, so their index is their rank among the parentless objects
  // of the scene.
  if (!parent_) {
    Scene* s = gameObject()->scene();
    if (!s) return 0;
    int i = 0;
    for (auto& o : s->objects())
      if (!o->transform()->parent_) {
        if (o.get() == gameObject()) return i;
        ++i;
      }
    return 0;
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::find(v.begin(), v.end(), this));
  // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C. Clamping
  // lets SetAsLastSibling pass the full child count.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  SetSiblingIndex(parent_->childCount());
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  ++g_hierarchyCounter;
  auto& v = parent_->children_;
  v.erase(std::find(v.begin(), v.end(), this));
  parent_ = nullptr;
}

// Expects a transform already detached, since the old parent's list is not touched here. A
// negative or too large index appends.
void Transform::AttachTo(Transform* parent, int index) {
  parent_ = parent;
  if (!parent) return;
  ++g_hierarchyCounter;
  auto& v = parent->children_;
  if (index < 0 || index > static_cast<int>(v.size())) v.push_back(this);
  else v.insert(v.begin() + index, this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) {
    SetAsLastSibling();
    return;
  }
  // IsChildOf also counts the transform itself, so this refuses self-parenting too.
  if (parent && parent->IsChildOf(this)) return;  // would make a loop
  // The world pose must be read before the links change, because it is computed through the old
  // parents.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  DetachFromParent();
  AttachTo(parent, -1);
  if (worldPositionStays) {
    localPosition_ = parent ? parent->InverseTransformPoint(wp) : wp;
    localRotation_ = parent ? Quaternion::Inverse(parent->rotation()) * wr : wr;
    localScale_ = parent ? Div(ws, parent->lossyScale()) : ws;
  }
  Touch();
  GameObject* go = gameObject();
  // The scene move comes before the activity check below, which reads the object's scene again.
  if (parent && parent->gameObject()->scene() != go->scene() && Engine::CurrentOrNull())
    Engine::Current().MoveToScene(go, *parent->gameObject()->scene());
  std::vector<GameObject*> changed;
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : go->IsTemplate() ? false : true;
  if (go->scene() && !go->scene()->isLoaded()) parentActive = false;
  go->RefreshActiveInHierarchy(parentActive, changed);
  if (!changed.empty() && Engine::CurrentOrNull()) Engine::Current().OnActivationChanged(changed);
}

void Transform::DetachChildren() {
  // Iterates over a copy because SetParent erases each child from children_.
  auto kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace eng
