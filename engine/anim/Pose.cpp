/*
 * Moves world-space poses between skeletons and fades out of a stored one. CopyPose matches
 * children by name and writes directly, while PoseSnapshot records bones by path, to be put on a
 * skeleton whole or mixed into the bones it came from. PoseBlend owns a snapshot and turns time
 * into its weight: Begin arms it, and Apply is then called with times from the same clock until
 * the weight reaches 0. Parents are written before children throughout, because moving a parent
 * also moves what hangs below it.
 */
#include "eng/anim/Pose.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"

namespace eng::anim {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Looks at direct children only; with duplicate names the first one wins.
Transform* ChildNamed(const Transform& t, const std::string& name) {
  for (int i = 0; i < t.childCount(); ++i)
    if (t.GetChild(i)->gameObject()->name() == name) return t.GetChild(i);
  return nullptr;
}

int CopyRecurse(const Transform& from, Transform& to) {
  Vector3 p = from.position();
  Quaternion q = from.rotation();
  // A broken pose is not carried over into a body that physics will simulate.
  if (!Finite(p) || !Finite(q)) return 0;
  to.SetPositionAndRotation(p, q);
  to.SetLocalScale(from.localScale());
  int n = 1;
  // The target's children drive the walk. One with no namesake in the source is left as it is,
  // along with everything below it.
  for (int i = 0; i < to.childCount(); ++i) {
    Transform* child = to.GetChild(i);
    if (Transform* src = ChildNamed(from, child->gameObject()->name())) n += CopyRecurse(*src, *child);
  }
  return n;
}

}  // namespace

// Returns the number of transforms posed. The check on the first level runs before anything is
// written, so a skeleton with no matching names keeps its root pose too.
int CopyPose(const Transform& from, Transform& to) {
  if (from.childCount() > 0 && to.childCount() > 0) {
    bool any = false;
    for (int i = 0; i < to.childCount() && !any; ++i) any = ChildNamed(from, to.GetChild(i)->gameObject()->name());
    if (!any) {
      Log::Error("pose copy from '" + from.gameObject()->name() + "' to '" + to.gameObject()->name() +
                 "': no bone names match; nothing posed");
      return 0;
    }
  }
  return CopyRecurse(from, to);
}

PoseSnapshot PoseSnapshot::Capture(Transform& root, const std::string& skipTag) {
  PoseSnapshot s;
  std::function<void(Transform&, const std::string&)> walk = [&](Transform& t, const std::string& path) {
    // The tag leaves out only the transform that carries it; its children are still walked and
    // their paths still include its name.
    if (skipTag.empty() || !t.gameObject()->CompareTag(skipTag)) {
      Bone b;
      b.path = path;
      b.transform.Reset(&t);
      b.position = t.position();
      b.rotation = t.rotation();
      if (Finite(b.position) && Finite(b.rotation)) s.bones_.push_back(std::move(b));
    }
    for (int i = 0; i < t.childCount(); ++i) {
      Transform& c = *t.GetChild(i);
      walk(c, path.empty() ? c.gameObject()->name() : path + "/" + c.gameObject()->name());
    }
  };
  walk(root, "");
  return s;
}

const PoseSnapshot::Bone* PoseSnapshot::Find(const std::string& path) const {
  for (auto& b : bones_)
    if (b.path == path) return &b;
  return nullptr;
}

bool PoseSnapshot::ApplyTo(Transform& root) const {
  // All paths are resolved before the first write, so a skeleton that lacks a bone is not left
  // half posed.
  std::vector<Transform*> targets;
  std::string missing;
  int count = 0;
  for (auto& b : bones_) {
    Transform* t = b.path.empty() ? &root : root.Find(b.path);
    // Only missing bones raise count, and the first five are named: 7 missing gives five names and
    // ", ...".
    if (!t && ++count <= 5) missing += (missing.empty() ? "" : ", ") + b.path;
    targets.push_back(t);
  }
  if (count > 0) {
    Log::Error("pose for '" + root.gameObject()->name() + "': the skeleton lacks " + std::to_string(count) +
               " bones of the pose (" + missing + (count > 5 ? ", ..." : "") + "); nothing posed");
    return false;
  }
  for (size_t i = 0; i < bones_.size(); ++i) targets[i]->SetPositionAndRotation(bones_[i].position, bones_[i].rotation);
  return true;
}

void PoseSnapshot::Blend(float weight, const std::vector<std::string>& movedBones) const {
  // A NaN weight would pass through clamp and end up in the transforms.
  if (!std::isfinite(weight)) return;
  float w = std::clamp(weight, 0.0f, 1.0f);
  // Parents first (capture order), so each child blends from where its parent put it.
  for (auto& b : bones_) {
    Transform* t = b.transform.get();
    // The root has the empty path and is left out, so the blend does not drag the whole body back
    // to where it was captured.
    if (!t || b.path.empty()) continue;
    const std::string& name = t->gameObject()->name();
    bool moves = std::find(movedBones.begin(), movedBones.end(), name) != movedBones.end();
    // Bones not listed only rotate and so keep their current offset from the parent.
    if (moves) t->SetPosition(Vector3::Lerp(t->position(), b.position, w));
    t->SetRotation(Quaternion::Slerp(t->rotation(), b.rotation, w));
  }
}

void PoseBlend::Begin(PoseSnapshot snapshot, float startTime, float duration, float delay) {
  snapshot_ = std::move(snapshot);
  start_ = startTime;
  duration_ = std::max(0.0f, duration);
  delay_ = std::max(0.0f, delay);
  active_ = !snapshot_.empty();
}

float PoseBlend::WeightAt(float now) const {
  if (!active_) return 0;
  // Full weight through the delay, then a straight fall to 0. With start 10, delay 0.5 and
  // duration 2, the weight at 11.5 is 1 - 1 / 2 = 0.5, and it reaches 0 at 12.5.
  float t = now - start_ - delay_;
  if (t <= 0) return 1;
  if (duration_ <= 0) return 0;
  return std::clamp(1 - t / duration_, 0.0f, 1.0f);
}

float PoseBlend::Apply(float now, const std::vector<std::string>& movedBones) {
  if (!active_) return 0;
  float w = WeightAt(now);
  snapshot_.Blend(w, movedBones);
  // Checked after the blend, so the call that reaches 0 ends the fade and later calls return at
  // once.
  if (w <= 0) active_ = false;
  return w;
}

}  // namespace eng::anim
