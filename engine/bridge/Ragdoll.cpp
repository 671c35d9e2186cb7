/*
 * Turns the skeleton under an object into rigid bodies linked by joints, as a table of bones
 * describes. Build checks its whole input before changing anything, then adds colliders, bodies
 * and joints in that order. If a listed bone already has a body, it builds nothing new and applies
 * velocity, layer and collision settings to what Find returns. A Ragdoll keeps the skeleton and
 * pairs of bone name and body; its methods go through those pairs, skipping bodies that are null,
 * or walk the skeleton's children.
 */
#include "eng/bridge/Ragdoll.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "eng/anim/Rig.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Joints.h"
#include "eng/physics/Physics.h"

namespace eng {

namespace {

// Searches depth first, the object itself before its children, so the first match in that order
// wins when names repeat.
Transform* FindNamed(Transform* t, std::string_view name) {
  if (!t) return nullptr;
  if (t->gameObject()->name() == name) return t;
  for (int i = 0; i < t->childCount(); ++i)
    if (Transform* f = FindNamed(t->GetChild(i), name)) return f;
  return nullptr;
}

Transform* SkeletonOf(GameObject& root) { return FindNamed(root.transform(), "metarig"); }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Size.x is a capsule's diameter and Size.y its full height, which is raised to at least the
// diameter: 0.2 by 0.1 gives radius 0.1 and height 0.2. The small minimums keep a flat or empty
// shape from making a collider of no size.
void AddShape(GameObject& go, const RigBone& rb) {
  if (rb.Shape == RigShape::Capsule) {
    auto* c = go.AddComponent<CapsuleCollider>();
    c->SetCenter(rb.Center);
    c->SetRadius(std::max(0.005f, rb.Size.x * 0.5f));
    c->SetHeight(std::max(rb.Size.y, rb.Size.x));
    c->SetDirection(1);
  } else {
    auto* b = go.AddComponent<BoxCollider>();
    b->SetCenter(rb.Center);
    b->SetSize({std::max(0.01f, rb.Size.x), std::max(0.01f, rb.Size.y), std::max(0.01f, rb.Size.z)});
  }
}

}  // namespace

const std::vector<RagdollBoneDef>& Ragdoll::HumanoidBones() {
  using J = RagdollJoint;
  // Parents are named, not indexed, and must be rows of the table themselves to have a body. Hinge
  // rows stop after the low and high limits, since Build reads no swing limits for them.
  static const std::vector<RagdollBoneDef> bones = {
      {"hips", "", J::None},
      {"spine", "hips", J::Character, {0, 1, 0}, {1, 0, 0}, -15, 15, 20, 15},
      {"chest", "spine", J::Character, {0, 1, 0}, {1, 0, 0}, -10, 10, 15, 10},
      {"head", "chest", J::Character, {0, 1, 0}, {1, 0, 0}, -40, 40, 30, 30},
      {"upper_arm.L", "chest", J::Character, {0, -1, 0}, {1, 0, 0}, -30, 30, 80, 60},
      {"forearm.L", "upper_arm.L", J::Hinge, {1, 0, 0}, {0, 1, 0}, -130, 5},
      {"upper_arm.R", "chest", J::Character, {0, -1, 0}, {1, 0, 0}, -30, 30, 80, 60},
      {"forearm.R", "upper_arm.R", J::Hinge, {1, 0, 0}, {0, 1, 0}, -130, 5},
      {"thigh.L", "hips", J::Character, {0, -1, 0}, {1, 0, 0}, -20, 20, 70, 30},
      {"shin.L", "thigh.L", J::Hinge, {1, 0, 0}, {0, 1, 0}, -5, 130},
      {"thigh.R", "hips", J::Character, {0, -1, 0}, {1, 0, 0}, -20, 20, 70, 30},
      {"shin.R", "thigh.R", J::Hinge, {1, 0, 0}, {0, 1, 0}, -5, 130},
  };
  return bones;
}

// Collects bodies that already exist and adds none. Bones that are absent or have no body are left
// out silently, so the result may be partial, or empty without a skeleton.
Ragdoll Ragdoll::Find(GameObject& root, const std::vector<RagdollBoneDef>* table) {
  const auto& bones = table ? *table : HumanoidBones();
  Ragdoll r;
  Transform* skeleton = SkeletonOf(root);
  if (!skeleton) return r;
  r.skeleton_.Reset(skeleton);
  for (auto& b : bones)
    if (Transform* t = FindNamed(skeleton, b.bone))
      if (auto* body = t->gameObject()->GetComponent<Rigidbody>()) r.bodies_.emplace_back(b.bone, body);
  return r;
}

Ragdoll Ragdoll::Build(GameObject& root, const RagdollSettings& s) {
  const auto& bones = s.bones ? *s.bones : HumanoidBones();
  Transform* skeleton = SkeletonOf(root);
  if (!skeleton) {
    Log::Error("ragdoll of '" + root.name() + "': no skeleton \"metarig\" under it; nothing built");
    return {};
  }
  // Check everything first: a half-built ragdoll would fall apart.
  std::vector<Transform*> found;
  std::string missing;
  for (auto& b : bones) {
    Transform* t = FindNamed(skeleton, b.bone);
    // A bone that exists but carries no RigBone counts as missing too, as it would have neither
    // shape nor mass of its own.
    if (!t || !t->gameObject()->GetComponent<RigBone>()) missing += (missing.empty() ? "" : ", ") + b.bone;
    // Pushed even when null, so that found[i] stays in step with bones[i]; the check below returns
    // before a null could be used.
    found.push_back(t);
  }
  if (!missing.empty()) {
    Log::Error("ragdoll of '" + root.name() + "': the rig lacks the bones " + missing + "; nothing built");
    return {};
  }
  if (!Finite(s.velocity)) {
    Log::Error("ragdoll of '" + root.name() + "': launch velocity is not finite; nothing built");
    return {};
  }
  // One body on one listed bone is enough to take this path. Mass, drag, sleep threshold and
  // joints then stay as they are, and s supplies only velocity, layer and self-collision.
  for (Transform* t : found)
    if (t->gameObject()->GetComponent<Rigidbody>()) {
      Ragdoll r = Find(root, s.bones);
      r.SetVelocity(s.velocity);
      if (s.layer >= 0) r.SetLayer(s.layer);
      if (!s.selfCollision) r.IgnoreOwnCollisions();
      return r;
    }

  auto isBody = [&](Transform* t) { return std::find(found.begin(), found.end(), t) != found.end(); };
  // Mass of a body: its bone's and that of the body-less bones hanging below it.
  std::function<float(Transform*)> massBelow = [&](Transform* t) {
    // The descent stops at a child with a body of its own, so no mass is counted twice. A forearm
    // of 1.0 with a body-less hand of 0.4 weighs 1.4; negative masses count as 0.
    float m = 0;
    if (auto* rb = t->gameObject()->GetComponent<RigBone>()) m += std::max(0.0f, rb->Mass);
    for (int i = 0; i < t->childCount(); ++i)
      if (!isBody(t->GetChild(i))) m += massBelow(t->GetChild(i));
    return m;
  };
  // Every bone's shape becomes a collider; those of body-less bones join the body above them.
  std::function<void(Transform*)> shapes = [&](Transform* t) {
    if (auto* rb = t->gameObject()->GetComponent<RigBone>()) AddShape(*t->gameObject(), *rb);
    for (int i = 0; i < t->childCount(); ++i) shapes(t->GetChild(i));
  };
  shapes(skeleton);

  Ragdoll r;
  r.skeleton_.Reset(skeleton);
  for (size_t i = 0; i < bones.size(); ++i) {
    GameObject& go = *found[i]->gameObject();
    auto* body = go.AddComponent<Rigidbody>();
    // The floor keeps a body from having no mass when the rig gives none.
    body->SetMass(std::max(0.1f, massBelow(found[i])));
    body->SetDrag(s.drag);
    body->SetAngularDrag(s.angularDrag);
    body->SetSleepThreshold(s.sleepThreshold);
    // Each body gets the same velocity, so the ragdoll sets off as a whole without the joints
    // being pulled apart.
    body->SetVelocity(s.velocity);
    r.bodies_.emplace_back(bones[i].bone, body);
  }
  // A second pass, because a joint looks up its parent's body by name, and the table may list a
  // parent after its child.
  for (size_t i = 0; i < bones.size(); ++i) {
    const RagdollBoneDef& b = bones[i];
    if (b.joint == RagdollJoint::None || b.parent.empty()) continue;
    // Null when a custom table names a parent that is not one of its rows. The bone then keeps its
    // body but gets no joint.
    Rigidbody* parent = r.Body(b.parent);
    if (!parent) {
      Log::Error("ragdoll of '" + root.name() + "': bone '" + b.bone + "' hangs from '" + b.parent +
                 "', which has no body; left loose");
      continue;
    }
    GameObject& go = *found[i]->gameObject();
    if (b.joint == RagdollJoint::Character) {
      auto* j = go.AddComponent<CharacterJoint>();
      j->SetAxis(b.axis);
      j->swingAxis = b.swingAxis;
      j->lowTwistLimit.limit = b.low;
      j->highTwistLimit.limit = b.high;
      j->swing1Limit.limit = b.swing1;
      j->swing2Limit.limit = b.swing2;
      j->SetConnectedBody(parent);
    } else {
      auto* j = go.AddComponent<HingeJoint>();
      j->SetAxis(b.axis);
      JointLimits l;
      l.min = b.low;
      l.max = b.high;
      j->SetLimits(l);
      j->SetUseLimits(true);
      j->SetConnectedBody(parent);
    }
  }
  // Has to come after the colliders are added, since it covers only those present at the time of
  // the call.
  if (!s.selfCollision) r.IgnoreOwnCollisions();
  if (s.layer >= 0) r.SetLayer(s.layer);
  return r;
}

// Switches off contact for each pair of colliders under the skeleton, which overlap near the
// joints. The number of calls grows with the square of the count: 12 colliders make 66 pairs.
void Ragdoll::IgnoreOwnCollisions() const {
  if (!skeleton_) return;
  std::vector<Collider*> cols;
  skeleton_->gameObject()->GetComponentsInChildren<Collider>(cols, true);
  for (size_t a = 0; a < cols.size(); ++a)
    for (size_t b = a + 1; b < cols.size(); ++b) Physics::IgnoreCollision(cols[a], cols[b], true);
}

// Gives null both for an unknown name and for a body that no longer exists, so callers must check.
Rigidbody* Ragdoll::Body(std::string_view bone) const {
  for (auto& [name, body] : bodies_)
    if (name == bone) return body.get();
  return nullptr;
}

float Ragdoll::totalMass() const {
  float m = 0;
  for (auto& [name, body] : bodies_)
    if (body) m += body->mass();
  return m;
}

// The speed of the fastest body, not an average; 0 when there are no bodies left.
float Ragdoll::maxSpeed() const {
  float v = 0;
  for (auto& [name, body] : bodies_)
    if (body) v = std::max(v, body->velocity().magnitude());
  return v;
}

void Ragdoll::SetVelocity(const Vector3& v) const {
  // The whole call is refused, so the bodies keep their old velocities; a NaN passed on would
  // spoil their positions as well.
  if (!Finite(v)) {
    Log::Error("ragdoll: a velocity that is not finite was refused");
    return;
  }
  for (auto& [name, body] : bodies_)
    if (body) body->SetVelocity(v);
}

void Ragdoll::SetKinematic(bool kinematic) const {
  for (auto& [name, body] : bodies_)
    if (body) body->SetIsKinematic(kinematic);
}

void Ragdoll::SetLayer(int layer) const {
  // Layers run from 0 to 31; other values are ignored without a message. The walk covers the
  // entire skeleton, because colliders also sit on bones that have no body.
  if (layer < 0 || layer > 31 || !skeleton_) return;
  std::function<void(Transform*)> walk = [&](Transform* t) {
    t->gameObject()->SetLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
  };
  walk(skeleton_.get());
}

}  // namespace eng
