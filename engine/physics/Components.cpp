// Rigid bodies and colliders: settings, forces and shape building.
#include "eng/physics/Rigidbody.h"
#include "eng/physics/Collider.h"
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "WorldImpl.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"

namespace eng {

using physics::Finite;
using physics::FromBt;
using physics::ToBt;

namespace {
// Gives the quoted object name for log messages, or ? when the component has no game object.
std::string Where(const Component& c) { return c.gameObject() ? "'" + c.gameObject()->name() + "'" : "?"; }

// The setters' rules, also applied to values read from files when the body wakes.
float NonNegative(float v, float fallback) { return Finite(v) ? std::max(0.0f, v) : fallback; }
// NaN, infinity, zero and negative masses all become 0.001, so the divisions by mass_ in AddForce
// and SetMass have a positive divisor once a value has passed through here.
float UsableMass(const Rigidbody& b, float m) {
  if (Finite(m) && m > 0) return m;
  Log::Warning("Rigidbody on " + Where(b) + ": mass must be positive, got " + std::to_string(m) + "; using 0.001");
  return 0.001f;
}
bool UsableCentre(const Rigidbody& b, const Vector3& c) {
  if (Finite(c)) return true;
  Log::Warning("Rigidbody on " + Where(b) + ": ignored an invalid centre of mass");
  return false;
}
bool UsableInertia(const Rigidbody& b, const Vector3& t) {
  if (Finite(t) && t.x >= 0 && t.y >= 0 && t.z >= 0) return true;
  Log::Warning("Rigidbody on " + Where(b) + ": ignored an invalid inertia tensor");
  return false;
}

// Combines two materials' values by the stronger of their rules.
btScalar Combine(const btCollisionObject* a, const btCollisionObject* b, btScalar va, btScalar vb, int shift) {
  // Objects that are neither a body nor a collider carry no packed rule in their user index, so
  // they count as Multiply. For the others the rule sits in four bits: friction in bits 0 to 3,
  // bounce in bits 4 to 7, as packed by Collider::SetMaterial.
  auto rule = [&](const btCollisionObject* o) {
    int k = o->getUserIndex();
    if (k != physics::kKindBody && k != physics::kKindCollider) return static_cast<int>(PhysicMaterialCombine::Multiply);
    return (o->getUserIndex2() >> shift) & 0xF;
  };
  // Strength rises from Average through Minimum and Multiply to Maximum. The ranking is spelled
  // out, so it does not depend on the enum's numeric values.
  auto rank = [](int r) {
    switch (static_cast<PhysicMaterialCombine>(r)) {
      case PhysicMaterialCombine::Average: return 0;
      case PhysicMaterialCombine::Minimum: return 1;
      case PhysicMaterialCombine::Multiply: return 2;
      case PhysicMaterialCombine::Maximum: return 3;
    }
    return 0;
  };
  int ra = rule(a), rb = rule(b);
  // With frictions 0.4 and 0.6, Average against Maximum picks Maximum and gives 0.6, while Average
  // on both sides gives 0.5.
  int r = rank(ra) >= rank(rb) ? ra : rb;
  switch (static_cast<PhysicMaterialCombine>(r)) {
    case PhysicMaterialCombine::Average: return (va + vb) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(va, vb);
    case PhysicMaterialCombine::Multiply: return va * vb;
    case PhysicMaterialCombine::Maximum: return std::max(va, vb);
  }
  return va * vb;
}
// The cap comes after the rule: frictions 5 and 4 under Multiply give 20, which is cut to 10.
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return std::min<btScalar>(Combine(a, b, a->getFriction(), b->getFriction(), 0), 10.0f);
}
btScalar CombineBounce(const btCollisionObject* a, const btCollisionObject* b) {
  return Combine(a, b, a->getRestitution(), b->getRestitution(), 4);
}
// The constructor runs during static initialisation and points Bullet's global callbacks at the
// two functions above. These globals are shared by the whole process, so the rules hold for each
// Bullet world in it.
struct CombineInstaller {
  CombineInstaller() {
    gCalculateCombinedFrictionCallback = &CombineFriction;
    gCalculateCombinedRestitutionCallback = &CombineBounce;
  }
} g_combineInstaller;

// Updates the friction and bounce of contact points that already exist for an object.
void RefreshContactMaterials(physics::WorldImpl& w, const btCollisionObject* o) {
  int n = w.dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
    // The object may be on either side of a pair, so both are compared. The scan covers all
    // manifolds in the world, so its cost grows with the number of touching pairs and not with
    // this object's contacts.
    if (m->getBody0() != o && m->getBody1() != o) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      btManifoldPoint& p = m->getContactPoint(k);
      // Bullet stores the combined values in each contact point when it makes the point. Without
      // this rewrite, a resting contact could keep the old material until Bullet replaced the
      // point.
      p.m_combinedFriction = CombineFriction(m->getBody0(), m->getBody1());
      p.m_combinedRestitution = CombineBounce(m->getBody0(), m->getBody1());
    }
  }
}
}  // namespace

// ================================================================ Rigidbody

Rigidbody::Rigidbody() = default;

// A body that never got a world has nothing to undo. Otherwise it leaves the simulation first and
// gives up its slot second.
Rigidbody::~Rigidbody() {
  if (!world_) return;
  world_->impl().RemoveBody(*this);
  world_->impl().Release(*this);
}

// Null until the body has a world, so callers check the result or test inSimulation() first.
btRigidBody* Rigidbody::bt() const { return world_ ? world_->impl().BodyOf(*this) : nullptr; }

// Velocity and sleep writes before the body first joins need a Bullet body to hold them.
btRigidBody* Rigidbody::btOrMake() {
  // MakeBody must come first, because both Apply calls return without effect while bt() is null.
  // With no current engine the result is null, and the setters that call this then drop the write.
  if (!world_) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    physics::World::Of(*e).impl().MakeBody(*this);
    ApplySettings();
    ApplyMassProperties();
  }
  return bt();
}

// Having a Bullet body is not enough: btOrMake can create one ahead of joining, and this stays
// false until the slot is marked as in the world.
bool Rigidbody::inSimulation() const { return world_ && world_->impl().SlotOf(slot_).inWorld; }

// Cleaning comes before AddBody so that the world is handed checked values.
void Rigidbody::OnEnable() {
  SanitizeSettings();
  physics::World::Of(Engine::Current()).impl().AddBody(*this);
}

// Values read from files skip the setters' checks: the same rules apply before the body is built.
void Rigidbody::SanitizeSettings() {
  mass_ = UsableMass(*this, mass_);
  drag_ = NonNegative(drag_, 0);
  angularDrag_ = NonNegative(angularDrag_, 0);
  maxAngularVelocity_ = NonNegative(maxAngularVelocity_, 7.0f);
  sleepThreshold_ = NonNegative(sleepThreshold_, 0.005f);
  // Dropping the override falls back to the automatic value, since ComOffset and inertiaTensor use
  // autoCom_ and autoInertia_ when the optional is empty.
  if (com_ && !UsableCentre(*this, *com_)) com_.reset();
  if (inertia_ && !UsableInertia(*this, *inertia_)) inertia_.reset();
}
void Rigidbody::OnDisable() {
  // A move asked for before leaving would otherwise carry a body that comes back elsewhere (a pooled
  // character) back to where it left.
  hasMovePos_ = hasMoveRot_ = false;
  if (world_) world_->impl().RemoveBody(*this);
}

// Offset from the transform's origin to the centre of mass, in the body's own axes. Bullet places
// a body's origin at its centre of mass, so position() and worldCenterOfMass() need this to
// convert between the two.
Vector3 Rigidbody::ComOffset() const { return com_.value_or(autoCom_); }

void Rigidbody::ApplySettings() {
  btRigidBody* rb = bt();
  if (!rb) return;  // applied when the body is made
  float dt = world_->impl().dragDt;
  // Bullet scales velocity by (1 - damping)^dt per step, while drag here means a factor of 1 -
  // drag * dt, so the formula solves for damping. With drag 1 and dt 0.02, k is 0.98 and damping
  // is 1 - 0.98^50, about 0.636; raised back over one step it gives 0.98 again. Drag of 50 or more
  // at that dt makes k zero, and the body stops completely.
  auto damping = [dt](float drag) {
    float k = std::max(0.0f, 1.0f - std::max(drag, 0.0f) * dt);
    return k <= 0 ? 1.0f : 1.0f - std::pow(k, 1.0f / dt);
  };
  rb->setDamping(damping(drag_), damping(angularDrag_));
  Vector3 g = world_->impl().gravity;
  int flags = rb->getFlags();
  // A Bullet world writes its own gravity into a body when the body is added. The flag prevents
  // that, so the zero set for a body without gravity survives joining the world.
  if (useGravity_) {
    rb->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(ToBt(g));
  } else {
    rb->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  // A zero factor makes Bullet discard forces and impulses along that world axis. Freezing Y alone
  // gives (1, 0, 1).
  rb->setLinearFactor(btVector3((constraints_ & kFreezePositionX) ? 0 : 1, (constraints_ & kFreezePositionY) ? 0 : 1,
                                   (constraints_ & kFreezePositionZ) ? 0 : 1));
  rb->setAngularFactor(btVector3((constraints_ & kFreezeRotationX) ? 0 : 1, (constraints_ & kFreezeRotationY) ? 0 : 1,
                                    (constraints_ & kFreezeRotationZ) ? 0 : 1));
  // Sleep below the kinetic energy per kilogram of the threshold, moving or turning.
  float still = std::sqrt(2.0f * sleepThreshold_);
  // Solving v * v / 2 = threshold for v gives the speed limit: a threshold of 0.005 becomes 0.1,
  // used for both linear and angular speed.
  rb->setSleepingThresholds(still, still);
  int cf = rb->getCollisionFlags();
  // Bullet reads a kinematic body's pose from its motion state and derives its velocity from the
  // change, so one must be attached, and the body must not fall asleep. A new state starts from
  // the current pose because setMotionState copies the state's pose into the body. The slot owns
  // the state, and Bullet holds a raw pointer.
  if (isKinematic_) {
    rb->setCollisionFlags(cf | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->forceActivationState(DISABLE_DEACTIVATION);
    auto& motion = world_->impl().SlotOf(slot_).motion;
    if (!motion) motion = std::make_unique<btDefaultMotionState>(rb->getWorldTransform());
    rb->setMotionState(motion.get());
  } else {
    rb->setCollisionFlags(cf & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // The plain setActivationState refuses to leave DISABLE_DEACTIVATION, hence the forced call.
    // Other states are left alone, so changing a setting does not wake a sleeping body.
    if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
    rb->setMotionState(nullptr);
  }
  // Bullet sweeps a body once its motion in one step exceeds the threshold. A smallest extent of
  // 0.2 gives a threshold of 0.1 and a swept radius of 0.04. The box is measured at identity so
  // the body's current rotation does not affect it, and the 0.01 floor keeps the threshold above
  // zero, which would switch sweeping off.
  if (detection_ != CollisionDetectionMode::Discrete) {
    btVector3 mn, mx;
    rb->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 ext = mx - mn;
    float smallest = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
    rb->setCcdMotionThreshold(smallest * 0.5f);
    rb->setCcdSweptSphereRadius(smallest * 0.2f);
  } else {
    rb->setCcdMotionThreshold(0);
  }
}

void Rigidbody::ApplyMassProperties() {
  btRigidBody* rb = bt();
  if (!rb) return;
  // Bullet treats zero mass as immovable: forces and contacts do not push a kinematic body. mass_
  // keeps its value for when the body turns dynamic again.
  if (isKinematic_) {
    rb->setMassProps(0, btVector3(0, 0, 0));
  } else {
    rb->setMassProps(mass_, ToBt(inertia_.value_or(autoInertia_)));
  }
  // setMassProps changes the inertia in local axes. This call refreshes the world-space inverse
  // that AddTorque reads.
  rb->updateInertiaTensor();
}

void Rigidbody::SetMass(float m) {
  m = UsableMass(*this, m);
  if (m == mass_) return;
  // For a fixed shape, inertia grows in proportion to mass, so going from 2 to 6 triples it. The
  // ratio needs the old mass_, so this must precede the assignment. An explicit inertia_ is left
  // as it was set.
  autoInertia_ = autoInertia_ * (m / mass_);
  mass_ = m;
  ApplyMassProperties();
}

void Rigidbody::SetDrag(float d) {
  drag_ = NonNegative(d, 0);
  ApplySettings();
}
void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = NonNegative(d, 0);
  ApplySettings();
}
void Rigidbody::SetUseGravity(bool v) {
  useGravity_ = v;
  ApplySettings();
  // Bullet does not move sleeping bodies, so without waking, a body resting in mid-air would stay
  // there after gravity is turned on.
  if (v) WakeUp();
}
// Nothing is pushed to Bullet here. The body and its colliders are marked for rebuilding and the
// world is told, because the change can alter the shapes themselves. AddForce and AddTorque heed
// the new value at once.
void Rigidbody::SetIsKinematic(bool v) {
  if (v == isKinematic_) return;
  isKinematic_ = v;
  shapeDirty_ = true;
  // A triangle mesh may stay on a kinematic body but must turn convex on a dynamic one.
  for (Collider* c : colliders_) c->shapeDirty_ = true;
  if (world_) world_->impl().MarkTopology();
}
void Rigidbody::SetConstraints(int c) {
  constraints_ = c;
  ApplySettings();
}
// The limit is applied when SetAngularVelocity is next called; this call does not slow a body that
// already spins faster.
void Rigidbody::SetMaxAngularVelocity(float v) { maxAngularVelocity_ = NonNegative(v, 7.0f); }
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
  detection_ = m;
  ApplySettings();
}
void Rigidbody::SetSleepThreshold(float v) {
  sleepThreshold_ = NonNegative(v, 0.005f);
  ApplySettings();
}

Vector3 Rigidbody::centerOfMass() const { return ComOffset(); }
void Rigidbody::SetCenterOfMass(const Vector3& c) {
  if (!UsableCentre(*this, c)) return;
  com_ = c;
  // Shapes are placed relative to Bullet's body origin, which is the centre of mass, so moving the
  // centre means rebuilding them.
  shapeDirty_ = true;
  if (world_) world_->impl().MarkDirty();
}
void Rigidbody::ResetCenterOfMass() {
  com_.reset();
  shapeDirty_ = true;
  if (world_) world_->impl().MarkDirty();
}
Vector3 Rigidbody::worldCenterOfMass() const {
  if (inSimulation()) return FromBt(bt()->getWorldTransform().getOrigin());
  // Outside the simulation the transform gives the pose. The offset is rotated but not scaled.
  return transform()->position() + transform()->rotation() * ComOffset();
}
Vector3 Rigidbody::inertiaTensor() const { return inertia_.value_or(autoInertia_); }
// The components are moments about the body's own axes. Zero passes the check, and Bullet then
// uses an inverse inertia of zero, so torque does not turn the body about that axis.
void Rigidbody::SetInertiaTensor(const Vector3& t) {
  if (!UsableInertia(*this, t)) return;
  inertia_ = t;
  ApplyMassProperties();
}
void Rigidbody::ResetInertiaTensor() {
  inertia_.reset();
  ApplyMassProperties();
}

Vector3 Rigidbody::velocity() const {
  btRigidBody* b = bt();
  return b ? FromBt(b->getLinearVelocity()) : Vector3::zero();
}
void Rigidbody::SetVelocity(const Vector3& v) {
  if (!Finite(v)) {
    Log::Warning("Rigidbody on " + Where(*this) + ": ignored an invalid (NaN) velocity");
    return;
  }
  // Before the body joins, this creates a Bullet body to hold the value. Waking is left to nonzero
  // velocities in the simulation, so setting zero on a sleeping body does not disturb it.
  btRigidBody* b = btOrMake();
  if (!b) return;
  b->setLinearVelocity(ToBt(v));
  if (inSimulation() && v.sqrMagnitude() > 0) b->activate(true);
}
Vector3 Rigidbody::angularVelocity() const {
  btRigidBody* b = bt();
  return b ? FromBt(b->getAngularVelocity()) : Vector3::zero();
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!Finite(w)) {
    Log::Warning("Rigidbody on " + Where(*this) + ": ignored an invalid (NaN) angular velocity");
    return;
  }
  btRigidBody* b = btOrMake();
  if (!b) return;
  Vector3 c = w;
  // Shortens the vector but keeps its axis: with a limit of 7, (0, 14, 0) becomes (0, 7, 0).
  if (c.magnitude() > maxAngularVelocity_) c = c.normalized() * maxAngularVelocity_;
  b->setAngularVelocity(ToBt(c));
  if (inSimulation() && c.sqrMagnitude() > 0) b->activate(true);
}
Vector3 Rigidbody::GetPointVelocity(const Vector3& p) const {
  // Linear velocity plus the turn about the centre of mass. A body at rest but spinning at (0, 1,
  // 0) gives (0, 0, -1) at a point one unit along X from the centre.
  return velocity() + Vector3::Cross(angularVelocity(), p - worldCenterOfMass());
}
Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& lp) const {
  return GetPointVelocity(transform()->TransformPoint(lp));
}

Vector3 Rigidbody::position() const {
  if (!inSimulation()) return transform()->position();
  const btTransform& t = bt()->getWorldTransform();
  // Undoes the centre-of-mass offset: with no rotation, an offset of (0, 1, 0) and a Bullet origin
  // at (0, 5, 0), the result is (0, 4, 0).
  return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * ComOffset();
}
void Rigidbody::SetPosition(const Vector3& p) {
  if (!Finite(p)) {
    Log::Warning("Rigidbody on " + Where(*this) + ": ignored an invalid (NaN) position");
    return;
  }
  // The write goes to the transform, while position() reads Bullet's pose during simulation.
  transform()->SetPosition(p);
}
Quaternion Rigidbody::rotation() const {
  if (!inSimulation()) return transform()->rotation();
  return FromBt(bt()->getWorldTransform().getRotation());
}
void Rigidbody::SetRotation(const Quaternion& q) {
  if (!Finite(q)) {
    Log::Warning("Rigidbody on " + Where(*this) + ": ignored an invalid (NaN) rotation");
    return;
  }
  transform()->SetRotation(q);
}
void Rigidbody::MovePosition(const Vector3& p) {
  if (!Finite(p)) {
    Log::Warning("Rigidbody on " + Where(*this) + ": ignored an invalid (NaN) move");
    return;
  }
  // Only the target is recorded, and a later call replaces an earlier one. OnDisable discards a
  // target still waiting.
  movePos_ = p;
  hasMovePos_ = true;
}
void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!Finite(q)) {
    Log::Warning("Rigidbody on " + Where(*this) + ": ignored an invalid (NaN) rotation");
    return;
  }
  moveRot_ = Quaternion::Normalize(q);
  hasMoveRot_ = true;
}

// Feeds the same pending sums as AddForce and AddTorque, and works on velocities directly, so mass
// and inertia play no part.
void Rigidbody::AddVelocityChange(const Vector3& dv, const Vector3& dw) {
  pendingDv_ += dv;
  pendingDw_ += dw;
  hasPending_ = true;
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  // A body enabled this frame joins the world at the next step; what is added meanwhile acts then.
  if ((worldIndex_ < 0 && !inSimulation()) || isKinematic_) return;
  if (!Finite(f)) {
    Log::Warning("Rigidbody on " + Where(*this) + ": ignored an invalid (NaN) force");
    return;
  }
  // Forces and velocity changes are summed apart. For a mass of 2 and a push of 10, Force adds 10
  // and Acceleration 20 to the pending force, while Impulse adds 5 and VelocityChange 10 to the
  // pending velocity change.
  switch (mode) {
    case ForceMode::Force: pendingForce_ += f; break;
    case ForceMode::Acceleration: pendingForce_ += f * mass_; break;
    case ForceMode::Impulse: pendingDv_ += f / mass_; break;
    case ForceMode::VelocityChange: pendingDv_ += f; break;
  }
  hasPending_ = true;
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  // Stricter than AddForce: the rotation and world inverse inertia used below come from the Bullet
  // body, so it must be in the simulation.
  if (!inSimulation() || isKinematic_) return;
  if (!Finite(t)) {
    Log::Warning("Rigidbody on " + Where(*this) + ": ignored an invalid (NaN) torque");
    return;
  }
  btRigidBody* rb = bt();
  const btMatrix3x3& invI = rb->getInvInertiaTensorWorld();
  switch (mode) {
    case ForceMode::Force: pendingTorque_ += t; break;
    case ForceMode::Acceleration: {
      // Torque that gives this angular acceleration: I * a, with I in world axes.
      btMatrix3x3 r(rb->getWorldTransform().getBasis());
      // The inertia is diagonal in body axes, so r * d * r.transpose() turns it into world axes.
      // Unrotated, with inertia (2, 3, 4), an acceleration of (0, 5, 0) needs a torque of (0, 15,
      // 0).
      Vector3 i = inertiaTensor();
      btMatrix3x3 d(i.x, 0, 0, 0, i.y, 0, 0, 0, i.z);
      pendingTorque_ += FromBt((r * d * r.transpose()) * ToBt(t));
      break;
    }
    // The inverse inertia turns an angular impulse into a change of spin: unrotated, with inertia
    // (2, 3, 4), an impulse of (0, 6, 0) adds (0, 2, 0).
    case ForceMode::Impulse: pendingDw_ += FromBt(invI * ToBt(t)); break;
    case ForceMode::VelocityChange: pendingDw_ += t; break;
  }
  hasPending_ = true;
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) { AddForce(rotation() * f, mode); }
void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
  // The point is checked along with the force up front, so an invalid point cancels the push as
  // well as the turn.
  if ((worldIndex_ < 0 && !inSimulation()) || isKinematic_ || !Finite(f) || !Finite(p)) return;
  AddForce(f, mode);
  // A body that joins the world at the next step has no inertia yet: it gets the push without the turn.
  if (inSimulation()) AddTorque(Vector3::Cross(p - worldCenterOfMass(), f), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!inSimulation() || isKinematic_ || !Finite(force) || !Finite(position)) return;
  Vector3 c = worldCenterOfMass();
  float dist = Vector3::Distance(c, position);
  if (radius > 0 && dist > radius) return;
  // Strength falls off linearly from the real position: a force of 100 with radius 10 at distance
  // 4 gives 60, and at the edge 0. A radius of zero or less means no limit and full strength at
  // any distance.
  float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
  // Lowering the source changes the direction, giving more lift, but not the falloff, which was
  // measured before. If the centre coincides with the lowered source there is no direction, and up
  // is used.
  Vector3 from = position - Vector3(0, upwardsModifier, 0);
  Vector3 dir = (c - from).normalized();
  if (dir.sqrMagnitude() == 0) dir = Vector3::up();
  AddForce(dir * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const { return inSimulation() && !bt()->isActive(); }
// Velocities are cleared so the body does not resume its old motion on waking. Kinematic bodies
// are skipped because ApplySettings keeps them permanently active.
void Rigidbody::Sleep() {
  if (isKinematic_) return;
  btRigidBody* b = btOrMake();
  if (!b) return;
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::WakeUp() {
  if (inSimulation()) bt()->activate(true);
}

// ================================================================ Collider

Collider::Collider() = default;

Collider::~Collider() {
  if (!world_) return;
  world_->impl().RemoveCollider(*this);
  world_->impl().Release(*this);
}

btCollisionShape* Collider::builtShape() const { return world_ ? world_->impl().ShapeOf(*this) : nullptr; }

void Collider::OnEnable() { physics::World::Of(Engine::Current()).impl().AddCollider(*this); }
void Collider::OnDisable() {
  if (world_) world_->impl().RemoveCollider(*this);
}

// The shape is not rebuilt here: the flag and MarkDirty leave that to the world, so several
// changes in a row need not each build a shape.
void Collider::ShapeChanged() {
  shapeDirty_ = true;
  if (world_) world_->impl().MarkDirty();
}

void Collider::SetIsTrigger(bool v) {
  if (v == isTrigger_) return;
  isTrigger_ = v;
  shapeDirty_ = true;
  // A trigger is not part of its body's shape, as inSimulation() shows, so this changes which
  // Bullet object holds the collider and not just its shape.
  if (world_) world_->impl().MarkTopology();
}

void Collider::SetMaterial(const PhysicMaterial& m) {
  material_ = m;
  // A friction rule of 1 and a bounce rule of 2 pack into 33; Combine reads back 33 & 15 = 1 and
  // (33 >> 4) & 15 = 2.
  int combine = static_cast<int>(m.frictionCombine) | (static_cast<int>(m.bounceCombine) << 4);
  if (!world_) return;
  auto& w = world_->impl();
  // A collider with its own Bullet object is updated directly. One merged into a body shares that
  // body's single friction and bounce, so the first collider in the list decides them; for the
  // others the material is stored and nothing is pushed.
  btCollisionObject* target = nullptr;
  if (w.SlotOf(slot_).inWorld) {
    target = w.ObjectOf(*this);
  } else if (body_ && !isTrigger_ && !body_->colliders_.empty() && body_->colliders_.front() == this) {
    target = w.BodyOf(*body_);
  }
  if (!target) return;
  // All three values must be written before RefreshContactMaterials, which recombines them from
  // the object.
  target->setFriction(m.dynamicFriction);
  target->setRestitution(m.bounciness);
  target->setUserIndex2(combine);
  RefreshContactMaterials(w, target);
}

Rigidbody* Collider::attachedRigidbody() const { return worldIndex_ >= 0 ? body_ : nullptr; }

// There are two ways in: through the collider's own object, or as a non-trigger part of a
// simulated body. The second also needs a built shape, since a collider whose shape was refused is
// absent from the body.
bool Collider::inSimulation() const {
  if (!world_) return false;
  if (world_->impl().SlotOf(slot_).inWorld) return true;
  return body_ && !isTrigger_ && builtShape() && body_->inSimulation();
}

namespace {
// TransformPoint applies scale to the centre. The pose itself carries no scale because the shapes
// are built with it already applied.
btTransform ShapePose(const Transform* t, const Vector3& center) {
  return ToBt(t->TransformPoint(center), t->rotation());
}
}  // namespace

Bounds Collider::bounds() const {
  btCollisionShape* shape = builtShape();
  // Outside the simulation the result is a zero-size box at the transform's position.
  if (!shape || !inSimulation()) return Bounds(transform()->position(), Vector3::zero());
  btVector3 mn, mx;
  shape->getAabb(ShapePose(transform(), ShapeCenter()), mn, mx);
  Bounds b;
  b.SetMinMax(FromBt(mn), FromBt(mx));
  return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  btCollisionShape* shape = builtShape();
  if (!shape || !shape->isConvex()) return position;
  btGjkEpaSolver2::sResults res;
  btTransform pose = ShapePose(transform(), ShapeCenter());
  // The query point is treated as a sphere of zero radius. A distance of zero or less means it
  // touches or lies inside the shape and is its own closest point; otherwise the first witness is
  // the point on the shape. The solver handles convex shapes, hence the check above.
  btScalar d = btGjkEpaSolver2::SignedDistance(ToBt(position), 0, static_cast<const btConvexShape*>(shape), pose, res);
  if (d <= 0) return position;
  return FromBt(res.witnesses[0]);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  btCollisionShape* shape = builtShape();
  if (!shape || !Finite(ray.origin) || ray.direction.sqrMagnitude() == 0) return false;
  // The cap gives Bullet a finite end point even when maxDistance is infinite.
  float len = std::min(maxDistance, 1e5f);
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * len);
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  // A merged collider has no Bullet object of its own, so a temporary one carries the shape for
  // this test. Other colliders cannot block the ray, and the collider need not be in the
  // simulation, just have a built shape.
  btCollisionObject probe;
  probe.setCollisionShape(shape);
  btTransform pose = ShapePose(transform(), ShapeCenter());
  probe.setWorldTransform(pose);
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                  &probe, shape, pose, cb);
  if (!cb.hasHit()) return false;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld).normalized();
  // The hit fraction runs from 0 to 1 along the ray, so 0.25 of a length of 20 is a distance of 5.
  // This equals world distance when the ray's direction has unit length.
  hit.distance = cb.m_closestHitFraction * len;
  hit.collider = const_cast<Collider*>(this);
  hit.rigidbody = attachedRigidbody();
  hit.transform = transform();
  return true;
}

// ---- shapes ----

namespace {
// Sizes: NaN is unusable; negative is taken as its size; zero is thinned to a millimetre.
bool CleanSize(float& v, const Component& c, const char* what) {
  if (!Finite(v)) {
    Log::Error(std::string("Collider on ") + Where(c) + " has an invalid " + what + "; it is left out of the simulation");
    return false;
  }
  if (v < 0) {
    Log::Warning(std::string("Collider on ") + Where(c) + " has a negative " + what + "; using its size");
    v = -v;
  }
  // Comes after the sign flip, so -0.0004 first becomes 0.0004 and then 0.001, with a warning for
  // each change.
  if (v < 0.001f) {
    Log::Warning(std::string("Collider on ") + Where(c) + " has a zero " + what + "; using 1 mm");
    v = 0.001f;
  }
  return true;
}
}  // namespace

btCollisionShape* BoxCollider::BuildShape(const Vector3& scale, bool) const {
  Vector3 s = Vector3::Scale(size_, scale);
  if (!CleanSize(s.x, *this, "size") || !CleanSize(s.y, *this, "size") || !CleanSize(s.z, *this, "size"))
    return nullptr;
  // Bullet takes half extents: size (2, 2, 2) at scale (1, 1, 3) becomes (2, 2, 6) and is passed
  // as (1, 1, 3).
  auto* box = new btBoxShape(ToBt(s * 0.5f));
  return box;
}
float BoxCollider::Volume() const { return std::fabs(size_.x * size_.y * size_.z); }

btCollisionShape* SphereCollider::BuildShape(const Vector3& scale, bool) const {
  // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2, 3) gives
  // 1.5.
  float r = radius_ * std::max({scale.x, scale.y, scale.z});
  if (!CleanSize(r, *this, "radius")) return nullptr;
  return new btSphereShape(r);
}
float SphereCollider::Volume() const { return 4.18879f * std::fabs(radius_ * radius_ * radius_); }

btCollisionShape* CapsuleCollider::BuildShape(const Vector3& scale, bool) const {
  int axis = direction_;
  if (axis < 0 || axis > 2) {
    Log::Warning("Capsule collider on " + Where(*this) + " has direction " + std::to_string(axis) + "; using Y");
    axis = 1;
  }
  float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
  // The radius follows the larger scale of the two axes across the capsule, and the height follows
  // the scale along it.
  float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
  float r = radius_ * across;
  float h = height_ * along;
  if (!CleanSize(r, *this, "radius") || !Finite(h)) return nullptr;
  // height_ includes both round caps, but Bullet wants the straight part alone: height 2 with
  // radius 0.5 leaves 1. A height below the diameter leaves 0, which makes a sphere.
  float cylinder = std::max(0.0f, std::fabs(h) - 2 * r);
  if (axis == 0) return new btCapsuleShapeX(r, cylinder);
  if (axis == 2) return new btCapsuleShapeZ(r, cylinder);
  return new btCapsuleShape(r, cylinder);
}
float CapsuleCollider::Volume() const {
  float r = std::fabs(radius_);
  float cyl = std::max(0.0f, std::fabs(height_) - 2 * r);
  return 3.14159265f * r * r * cyl + 4.18879f * r * r * r;
}

// The array points into the two vectors and the tree points into the array, so the vectors must
// not change once the array exists. Members are destroyed in reverse order, tree first, which
// keeps those pointers valid to the end.
struct MeshCollider::Baked {
  std::vector<int> indices;
  std::vector<btScalar> vertices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
};

MeshCollider::MeshCollider() = default;
// This runs before ~Collider, which releases the shape, so the shared pointer is handed to the
// world to keep the data alive past that point.
MeshCollider::~MeshCollider() {
  // Bullet must let go of the shapes (released with the collider) before the triangle data they point into goes.
  if (world_ && baked_) world_->impl().graveyardData.push_back(baked_);
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
  mesh_ = std::move(mesh);
  // The shape in use still points into the old data until it is rebuilt, so the world keeps a
  // reference. Clearing baked_ then makes BuildShape bake the new mesh.
  if (world_ && baked_) world_->impl().graveyardData.push_back(baked_);
  baked_.reset();
  ShapeChanged();
}

btCollisionShape* MeshCollider::BuildShape(const Vector3& scale, bool onBody) const {
  if (!mesh_ || mesh_->triangles.size() < 3 || mesh_->vertices.empty()) {
    Log::Error("Mesh collider on " + Where(*this) + " has no triangles; it is left out of the simulation");
    return nullptr;
  }
  int nv = static_cast<int>(mesh_->vertices.size());
  // Bullet follows indices without checking them, so one bad index refuses the whole mesh.
  for (int i : mesh_->triangles)
    if (i < 0 || i >= nv) {
      Log::Error("Mesh collider on " + Where(*this) + " has a triangle index out of range; it is left out of the simulation");
      return nullptr;
    }
  for (const Vector3& v : mesh_->vertices)
    if (!Finite(v)) {
      Log::Error("Mesh collider on " + Where(*this) + " has an invalid vertex; it is left out of the simulation");
      return nullptr;
    }
  if (!Finite(scale) || scale.x <= 0 || scale.y <= 0 || scale.z <= 0) {
    Log::Error("Mesh collider on " + Where(*this) + " has a zero scale; it is left out of the simulation");
    return nullptr;
  }
  bool useHull = convex_;
  if (!useHull && onBody) {
    Log::Warning("Mesh collider on " + Where(*this) +
                 " is not convex but moves with a dynamic body; its convex hull is used");
    useHull = true;
  }
  if (useHull) {
    auto* hull = new btConvexHullShape();
    // Passing false puts off the bounds update, so it is done once after the last point instead of
    // per vertex. The scale goes into the points themselves, so a hull is built afresh for each
    // scale.
    for (const Vector3& v : mesh_->vertices) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
    hull->recalcLocalAabb();
    hull->setMargin(0.01f);
    return hull;
  }
  // The triangle tree is baked once from unscaled vertices and reused, so a change of scale costs
  // just a new wrapper.
  if (!baked_) {
    auto b = std::make_shared<Baked>();
    b->indices = mesh_->triangles;
    // Drops a trailing partial triangle: 8 indices become 6.
    b->indices.resize(b->indices.size() / 3 * 3);
    for (const Vector3& v : mesh_->vertices) {
      b->vertices.push_back(v.x);
      b->vertices.push_back(v.y);
      b->vertices.push_back(v.z);
    }
    b->array = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(b->indices.size() / 3), b->indices.data(),
                                                            3 * static_cast<int>(sizeof(int)), nv, b->vertices.data(),
                                                            3 * static_cast<int>(sizeof(btScalar)));
    b->tree = std::make_unique<btBvhTriangleMeshShape>(b->array.get(), true);
    baked_ = b;
  }
  // The wrapper applies the scale but does not own the tree, so baked_ must outlive it.
  return new btScaledBvhTriangleMeshShape(baked_->tree.get(), ToBt(scale));
}

// Uses the volume of the unscaled bounding box, not of the mesh itself. Thin sides count as 0.01,
// so a flat 10 by 10 sheet gives 1 instead of 0.
float MeshCollider::Volume() const {
  if (!mesh_ || mesh_->vertices.empty()) return 0;
  Bounds b(mesh_->vertices[0], Vector3::zero());
  for (const Vector3& v : mesh_->vertices) b.Encapsulate(v);
  Vector3 s = b.size();
  return std::max(s.x, 0.01f) * std::max(s.y, 0.01f) * std::max(s.z, 0.01f);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger_).Field("material", &Collider::material_);
}

// Fields bind to the members and not to setters, so a loaded size is checked in BuildShape, by
// CleanSize.
void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Field("center", &CapsuleCollider::center_)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
  t.Field("convex", &MeshCollider::convex_).Field("sharedMesh", &MeshCollider::mesh_);
}

// Loaded values land in the members unchecked; SanitizeSettings applies the setters' rules in
// OnEnable.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("constraints", &Rigidbody::constraints_)
      .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_)
      .Field("collisionDetectionMode", &Rigidbody::detection_)
      .Field("sleepThreshold", &Rigidbody::sleepThreshold_)
      .Field("centerOfMass", &Rigidbody::com_)  // null or left out: automatic
      .Field("inertiaTensor", &Rigidbody::inertia_);
}

}  // namespace eng
