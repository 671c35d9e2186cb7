// Joints on Bullet's constraints; the spring joint acts by force.
#include <algorithm>
#include <cmath>

#include "WorldImpl.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"

namespace eng {

using physics::Finite;
using physics::FromBt;
using physics::ToBt;

Joint::Joint() = default;
Joint::~Joint() {
  if (world_) world_->impl().RemoveJoint(*this);
}

void Joint::OnEnable() { physics::World::Of(Engine::Current()).impl().AddJoint(*this); }
void Joint::OnDisable() {
  if (world_) world_->impl().RemoveJoint(*this);
}

// The setters only store the value and mark the joint; the Bullet constraint keeps its old frames
// until Rebuild runs.
void Joint::SetConnectedBody(Rigidbody* b) {
  connectedBody_ = b;
  dirty_ = true;
}
void Joint::SetAnchor(const Vector3& a) {
  anchor_ = a;
  dirty_ = true;
}
void Joint::SetAxis(const Vector3& a) {
  axis_ = a;
  dirty_ = true;
}
void Joint::SetEnableCollision(bool v) {
  enableCollision_ = v;
  dirty_ = true;
}

btTypedConstraint* Joint::constraint() const { return world_ ? world_->impl().ConstraintOf(*this) : nullptr; }

// Unlinks first, then builds from the bodies' current poses. Each early return after that leaves
// dirty_ set, so the joint still counts as unbuilt and a later call can try again.
void Joint::Rebuild() {
  if (!world_) return;
  auto& w = world_->impl();
  w.Unlink(*this);
  Rigidbody* own = GetComponent<Rigidbody>();
  if (!own) {
    if (!warned_) Log::Error("Joint on '" + gameObject()->name() + "' needs a Rigidbody on its object");
    warned_ = true;
    dirty_ = true;
    return;
  }
  Rigidbody* other = connectedBody_.get();
  // A joint connected to its own body is treated as tied to the world.
  if (other == own) other = nullptr;
  // Build reads the Bullet bodies of both sides, so both must be in the simulation first.
  if (!own->inSimulation() || (other && !other->inSimulation())) {
    dirty_ = true;
    return;
  }
  // Set before Build, because HingeJoint::Apply runs inside it and wakes the bodies through own_
  // and other_.
  own_ = own;
  other_ = other;
  // A spring joint returns null here; it is still linked to its bodies below but owns no
  // constraint.
  if (btTypedConstraint* made = Build(*own, other)) {
    // Bullet's threshold is an impulse per step, so the force is multiplied by the step time: 500
    // at 0.02 s gives 10. An infinite force leaves Bullet's default in place.
    if (Finite(breakForce)) made->setBreakingImpulseThreshold(breakForce * w.dragDt);
    // Bullet's second argument disables collision between the linked bodies, hence the negation.
    w.world.addConstraint(made, !enableCollision_);
    w.SlotOf(slot_).constraint.reset(made);
  }
  own_->joints_.push_back(this);
  if (other_) other_->joints_.push_back(this);
  dirty_ = false;
}

void Joint::Frames(Rigidbody& own, Rigidbody* other, btTransform& inOwn, btTransform& inOther) const {
  // Callers pass the frame's world rotation in inOwn's basis; the origin is the anchor.
  Vector3 anchorW = own.transform()->TransformPoint(anchor_);
  // Takes the rotation out of inOwn before the next line overwrites it. Both results describe this
  // same world frame, each relative to its body; with no other body, inOther stays in world space.
  btTransform frame(inOwn.getRotation(), ToBt(anchorW));
  inOwn = Bt(&own)->getWorldTransform().inverse() * frame;
  inOther = other ? Bt(other)->getWorldTransform().inverse() * frame : frame;
}

btRigidBody* Joint::Bt(const Rigidbody* r) { return r ? r->bt() : nullptr; }

namespace {
// A zero axis has no direction and would give a broken frame, so the fallback replaces it.
Vector3 AxisOr(const Vector3& a, const Vector3& fallback) {
  Vector3 n = a.normalized();
  return n.sqrMagnitude() > 0 ? n : fallback;
}
}  // namespace

// ---- hinge ----

btTypedConstraint* HingeJoint::Build(Rigidbody& own, Rigidbody* other) {
  Vector3 axisW = AxisOr(own.transform()->TransformDirection(axis_), Vector3::right());
  // Bullet turns a hinge about its frames' z axis.
  btTransform a(ToBt(Quaternion::FromToRotation(Vector3::forward(), axisW))), b;
  Frames(own, other, a, b);
  btHingeConstraint* h = other ? new btHingeConstraint(*Bt(&own), *Bt(other), a, b)
                               : new btHingeConstraint(*Bt(&own), a);
  Apply(h);
  return h;
}

// Pushes the stored limits and motor into a live constraint. With none yet, the setters' values
// just wait in the fields until Build calls this.
void HingeJoint::Apply(btHingeConstraint* h) {
  if (!h) return;
  if (useLimits_) {
    // Kept short of 180 degrees, where the hinge angle wraps round. Reversed limits are swapped:
    // min 60 and max -30 become -30 to 60.
    float lo = std::clamp(limits_.min, -179.0f, 179.0f) * Mathf::Deg2Rad;
    float hi = std::clamp(limits_.max, -179.0f, 179.0f) * Mathf::Deg2Rad;
    if (hi < lo) std::swap(lo, hi);
    h->setLimit(lo, hi, 0.9f, 0.3f, 1.0f);
  } else {
    // A lower limit above the upper one is Bullet's way to say the hinge is free.
    h->setLimit(1, -1);
  }
  // The motor's strength is also an impulse per step: force 100 at 0.02 s gives 2.
  float dt = world_ ? world_->impl().dragDt : 0.02f;
  if (useMotor_)
    h->enableAngularMotor(true, motor_.targetVelocity * Mathf::Deg2Rad, motor_.freeSpin ? 0 : std::max(0.0f, motor_.force) * dt);
  else
    h->enableAngularMotor(false, 0, 0);
  // A sleeping body would not react to the new limits or motor.
  if (own_) Bt(own_)->activate(true);
  if (other_) Bt(other_)->activate(true);
}

void HingeJoint::PreStep(float) {}

void HingeJoint::SetUseLimits(bool v) {
  useLimits_ = v;
  Apply(static_cast<btHingeConstraint*>(constraint()));
}
void HingeJoint::SetLimits(const JointLimits& l) {
  limits_ = l;
  Apply(static_cast<btHingeConstraint*>(constraint()));
}
void HingeJoint::SetUseMotor(bool v) {
  useMotor_ = v;
  Apply(static_cast<btHingeConstraint*>(constraint()));
}
void HingeJoint::SetMotor(const JointMotor& m) {
  motor_ = m;
  Apply(static_cast<btHingeConstraint*>(constraint()));
}

float HingeJoint::angle() const {
  auto* h = static_cast<btHingeConstraint*>(constraint());
  if (!h) return 0;
  return h->getHingeAngle() * Mathf::Rad2Deg;
}

// Relative spin of the two bodies along the hinge axis, in degrees per second. Column 2 is the z
// axis of the hinge frame, turned here from the own body's space into the world's.
float HingeJoint::velocity() const {
  auto* h = static_cast<btHingeConstraint*>(constraint());
  if (!h || !own_) return 0;
  btVector3 axis = Bt(own_)->getWorldTransform().getBasis() * h->getAFrame().getBasis().getColumn(2);
  btVector3 wa = Bt(own_)->getAngularVelocity();
  btVector3 wb = other_ ? Bt(other_)->getAngularVelocity() : btVector3(0, 0, 0);
  return (wa - wb).dot(axis) * Mathf::Rad2Deg;
}

// ---- fixed ----

btTypedConstraint* FixedJoint::Build(Rigidbody& own, Rigidbody* other) {
  // Both frames start from the same world rotation, so the constraint holds the relative pose the
  // bodies have at build time.
  btTransform a(btQuaternion::getIdentity()), b;
  Frames(own, other, a, b);
  return new btFixedConstraint(*Bt(&own), other ? *Bt(other) : btTypedConstraint::getFixedBody(), a, b);
}

// ---- cone twist ----

btTypedConstraint* CharacterJoint::Build(Rigidbody& own, Rigidbody* other) {
  Vector3 twist = AxisOr(own.transform()->TransformDirection(axis_), Vector3::right());
  Vector3 swing = own.transform()->TransformDirection(swingAxis);
  // Removes the part of swing that lies along twist, since the basis needs perpendicular axes:
  // twist (1,0,0) with swing (1,1,0) leaves (0,1,0).
  swing = AxisOr(swing - twist * Vector3::Dot(swing, twist), Vector3::up());
  // The fallback up axis may itself be parallel to twist, as when twist points up; the cross
  // product then gives a usable one.
  if (std::fabs(Vector3::Dot(swing, twist)) > 0.99f) swing = AxisOr(Vector3::Cross(twist, Vector3::forward()), Vector3::up());
  // Bullet twists about the frames' x axis and swings about y and z.
  Quaternion basis = Quaternion::FromBasis(twist, swing, Vector3::Cross(twist, swing));
  btTransform a(ToBt(basis)), b;
  Frames(own, other, a, b);
  btConeTwistConstraint* c = other ? new btConeTwistConstraint(*Bt(&own), *Bt(other), a, b)
                                   : new btConeTwistConstraint(*Bt(&own), a);
  auto span = [](float deg) { return std::clamp(std::fabs(deg), 0.5f, 177.0f) * Mathf::Deg2Rad; };
  // Bullet takes one symmetric twist span, so the wider limit wins: low -20 and high 70 allow 70
  // degrees both ways.
  float twistSpan = std::max(std::fabs(lowTwistLimit.limit), std::fabs(highTwistLimit.limit));
  // Bullet's first swing span turns about z and its second about y, which is the swing axis here,
  // so swing2Limit goes first.
  c->setLimit(span(swing2Limit.limit), span(swing1Limit.limit), span(twistSpan));
  return c;
}

// ---- spring ----

btTypedConstraint* SpringJoint::Build(Rigidbody& own, Rigidbody* other) {
  if (autoConfigureConnectedAnchor || !configured_) {
    Vector3 a = own.transform()->TransformPoint(anchor_);
    if (autoConfigureConnectedAnchor) connectedAnchor = a;
    configured_ = true;
  }
  // connectedAnchor is a world point; storing it in the other body's space lets it move with that
  // body.
  localConnected_ = other ? other->transform()->InverseTransformPoint(connectedAnchor) : connectedAnchor;
  return nullptr;
}

// Applies the spring as a pair of opposite forces at the two anchors, so an off-centre anchor also
// turns its body.
void SpringJoint::PreStep(float) {
  if (!own_ || !own_->inSimulation()) return;
  btRigidBody* ra = Bt(own_);
  btRigidBody* rb = other_ ? Bt(other_) : nullptr;
  Vector3 a = own_->transform()->TransformPoint(anchor_);
  Vector3 b = other_ ? other_->transform()->TransformPoint(localConnected_) : localConnected_;
  Vector3 d = b - a;
  float dist = d.magnitude();
  if (dist < 1e-6f) return;
  float lo = std::max(0.0f, minDistance), hi = std::max(lo, maxDistance);
  // No force between lo and hi. With 1 and 3, a distance of 4 gives 1, 0.5 gives -0.5 (pushing
  // apart), and 2 gives 0.
  float stretch = dist > hi ? dist - hi : dist < lo ? dist - lo : 0.0f;
  if (stretch == 0) return;
  Vector3 dir = d / dist;
  // Bullet takes force and velocity points as offsets from the centre of mass, in world axes.
  Vector3 ca = FromBt(ra->getWorldTransform().getOrigin());
  Vector3 va = FromBt(ra->getVelocityInLocalPoint(ToBt(a - ca)));
  Vector3 vb;
  Vector3 cb;
  if (rb) {
    cb = FromBt(rb->getWorldTransform().getOrigin());
    vb = FromBt(rb->getVelocityInLocalPoint(ToBt(b - cb)));
  }
  // The damper acts on the speed at which the anchors part: spring 100, stretch 0.5, damper 5 and
  // speed 2 give 50 + 10 = 60, pulling them together.
  float f = spring * stretch + damper * Vector3::Dot(vb - va, dir);
  if (!own_->isKinematic()) {
    ra->applyForce(ToBt(dir * f), ToBt(a - ca));
    ra->activate(true);
  }
  if (rb && !other_->isKinematic()) {
    rb->applyForce(ToBt(dir * -f), ToBt(b - cb));
    rb->activate(true);
  }
}

// Fields bind straight to the members, so a write through them bypasses the setters and does not
// itself set dirty_.
void Joint::Reflect(TypeBuilder<Joint>& t) {
  t.Field("connectedBody", &Joint::connectedBody_)
      .Field("anchor", &Joint::anchor_)
      .Field("axis", &Joint::axis_)
      .Field("enableCollision", &Joint::enableCollision_)
      .Field("breakForce", &Joint::breakForce)
      .Field("breakTorque", &Joint::breakTorque);
}

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
  t.Field("useLimits", &HingeJoint::useLimits_)
      .Field("limits", &HingeJoint::limits_)
      .Field("useMotor", &HingeJoint::useMotor_)
      .Field("motor", &HingeJoint::motor_);
}

void CharacterJoint::Reflect(TypeBuilder<CharacterJoint>& t) {
  t.Field("swingAxis", &CharacterJoint::swingAxis)
      .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
      .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
      .Field("swing1Limit", &CharacterJoint::swing1Limit)
      .Field("swing2Limit", &CharacterJoint::swing2Limit);
}

void SpringJoint::Reflect(TypeBuilder<SpringJoint>& t) {
  t.Field("spring", &SpringJoint::spring)
      .Field("damper", &SpringJoint::damper)
      .Field("minDistance", &SpringJoint::minDistance)
      .Field("maxDistance", &SpringJoint::maxDistance)
      .Field("autoConfigureConnectedAnchor", &SpringJoint::autoConfigureConnectedAnchor)
      .Field("connectedAnchor", &SpringJoint::connectedAnchor);
}

}  // namespace eng
