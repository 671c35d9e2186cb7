#pragma once
// Joints between a body on this object and a connected body (or the world when none).
#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/physics/PhysicsFields.h"

class btTypedConstraint;
class btRigidBody;
class btHingeConstraint;

namespace eng {

namespace physics {
class World;
class WorldImpl;
}

struct JointLimits {
  float min = 0;  // degrees
  float max = 0;
  float bounciness = 0;
};

struct JointMotor {
  float targetVelocity = 0;  // degrees per second
  float force = 0;
  bool freeSpin = false;
};

// One limit of a character joint: degrees from the pose at creation.
struct SoftJointLimit {
  float limit = 0;
  float bounciness = 0;
  float contactDistance = 0;
};

namespace physics {
template <>
struct Record<JointLimits> {
  using S = JointLimits;
  static constexpr auto members = std::make_tuple(Member<S, float>{"min", &S::min}, Member<S, float>{"max", &S::max},
                                                  Member<S, float>{"bounciness", &S::bounciness});
};
template <>
struct Record<JointMotor> {
  using S = JointMotor;
  static constexpr auto members =
      std::make_tuple(Member<S, float>{"targetVelocity", &S::targetVelocity}, Member<S, float>{"force", &S::force},
                      Member<S, bool>{"freeSpin", &S::freeSpin});
};
template <>
struct Record<SoftJointLimit> {
  using S = SoftJointLimit;
  static constexpr auto members =
      std::make_tuple(Member<S, float>{"limit", &S::limit}, Member<S, float>{"bounciness", &S::bounciness},
                      Member<S, float>{"contactDistance", &S::contactDistance});
};
}  // namespace physics

class Joint : public Component {
  ENG_TYPE(Joint, Component)

 public:
  Joint();
  ~Joint() override;

  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody* b);
  // In this object's local space.
  const Vector3& anchor() const { return anchor_; }
  void SetAnchor(const Vector3& a);
  const Vector3& axis() const { return axis_; }
  void SetAxis(const Vector3& a);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool v);
  float breakForce = Mathf::Infinity;
  float breakTorque = Mathf::Infinity;

  void OnEnable() override;
  void OnDisable() override;

  // Break force and torque: left out of a file, the joint never breaks.
  static void Reflect(TypeBuilder<Joint>& t);

 protected:
  friend class physics::World;
  friend class physics::WorldImpl;
  // Makes the Bullet constraint between the two bodies, frames fixed at the current poses.
  virtual btTypedConstraint* Build(Rigidbody& own, Rigidbody* other) = 0;
  // Per-step work of joints that act by force (springs) or keep settings in step.
  virtual void PreStep(float dt) {}
  void Rebuild();
  static btRigidBody* Bt(const Rigidbody* r);
  // The constraint in the world's slot, or null.
  btTypedConstraint* constraint() const;
  // Frame of the joint in the body's centre-of-mass space: origin at the anchor, x along the axis.
  void Frames(Rigidbody& own, Rigidbody* other, class btTransform& inOwn, class btTransform& inOther) const;

  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_{0, 0, 0};
  Vector3 axis_{1, 0, 0};
  bool enableCollision_ = false;

  // Kept by the world while registered; the constraint is in the slot.
  physics::World* world_ = nullptr;
  physics::Handle slot_;
  int worldIndex_ = -1;
  Rigidbody* own_ = nullptr;
  Rigidbody* other_ = nullptr;
  bool dirty_ = true;
  bool broken_ = false;
  bool warned_ = false;
};

class HingeJoint : public Joint {
  ENG_TYPE(HingeJoint, Joint)

 public:
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool v);
  const JointLimits& limits() const { return limits_; }
  void SetLimits(const JointLimits& l);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool v);
  const JointMotor& motor() const { return motor_; }
  void SetMotor(const JointMotor& m);
  // Degrees from the pose at creation, about the axis.
  float angle() const;
  float velocity() const;  // degrees per second

  static void Reflect(TypeBuilder<HingeJoint>& t);

 protected:
  btTypedConstraint* Build(Rigidbody& own, Rigidbody* other) override;
  void PreStep(float dt) override;

 private:
  void Apply(btHingeConstraint* h);
  bool useLimits_ = false;
  JointLimits limits_;
  bool useMotor_ = false;
  JointMotor motor_;
};

class FixedJoint : public Joint {
  ENG_TYPE(FixedJoint, Joint)

 protected:
  btTypedConstraint* Build(Rigidbody& own, Rigidbody* other) override;
};

// Ragdoll joint: a swing cone around the twist axis and a twist range.
class CharacterJoint : public Joint {
  ENG_TYPE(CharacterJoint, Joint)

 public:
  Vector3 swingAxis{0, 1, 0};
  SoftJointLimit lowTwistLimit{-20};
  SoftJointLimit highTwistLimit{70};
  SoftJointLimit swing1Limit{40};  // about the swing axis
  SoftJointLimit swing2Limit{40};  // about the third axis

  static void Reflect(TypeBuilder<CharacterJoint>& t);

 protected:
  btTypedConstraint* Build(Rigidbody& own, Rigidbody* other) override;
};

// Pulls the anchors together when they are further apart than maxDistance (or nearer than minDistance).
class SpringJoint : public Joint {
  ENG_TYPE(SpringJoint, Joint)

 public:
  float spring = 10;
  float damper = 0.2f;
  float minDistance = 0;
  float maxDistance = 0;
  // World-space anchor on the connected side; taken from the pose at creation unless set.
  Vector3 connectedAnchor;
  bool autoConfigureConnectedAnchor = true;

  static void Reflect(TypeBuilder<SpringJoint>& t);

 protected:
  btTypedConstraint* Build(Rigidbody& own, Rigidbody* other) override;
  void PreStep(float dt) override;

 private:
  Vector3 localConnected_;  // in the connected body's transform space, or world when none
  bool configured_ = false;
};

}  // namespace eng
