#pragma once
// A simulated body: its colliders (on its object and below, up to the next body) make its shape.
#include <optional>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/physics/PhysicsTypes.h"

class btRigidBody;

namespace eng {

namespace physics {
class World;
class WorldImpl;
}
class Joint;
class Physics;
class WheelCollider;

class Rigidbody : public Component {
  ENG_TYPE(Rigidbody, Component)

 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float m);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool v);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool v);
  int constraints() const { return constraints_; }
  void SetConstraints(int c);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float v);
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode m);

  // Centre of mass in the transform's local space; automatic (from the colliders) until set.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& c);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;
  // Principal moments in the transform's local axes; automatic until set.
  Vector3 inertiaTensor() const;
  void SetInertiaTensor(const Vector3& t);
  void ResetInertiaTensor();

  // Velocity writes take effect at once, in or out of the world.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& w);
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;
  Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

  // The body's pose as simulated (the transform's pose while out of the world).
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  // Moves the body at the next step: kinematic bodies sweep (pushing others), dynamic ones are placed.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  // Forces and accelerations act over the next step; impulses and velocity changes at its start.
  void AddForce(const Vector3& f, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& f, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& t, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& t, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& f, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  // Pushes away from `position` with the force falling off linearly to zero at `radius` (0: no falloff).
  // The upwards modifier lowers the explosion's centre, lifting what it throws.
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
  float sleepThreshold() const { return sleepThreshold_; }
  void SetSleepThreshold(float v);

  bool inSimulation() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Rigidbody>& t);

 private:
  friend class physics::World;
  friend class physics::WorldImpl;
  friend class Physics;
  friend class Collider;
  friend class Joint;
  friend class WheelCollider;
  void ApplySettings();
  void ApplyMassProperties();
  void SanitizeSettings();
  void AddVelocityChange(const Vector3& dv, const Vector3& dw);
  Vector3 ComOffset() const;  // centre of mass, local (unscaled, transform axes)
  // The Bullet body, held by the world: null out of a world; the second joins the current engine's world
  // (out of the simulation) to have one.
  btRigidBody* bt() const;
  btRigidBody* btOrMake();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = kConstraintsNone;
  float maxAngularVelocity_ = 7;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  float sleepThreshold_ = 0.005f;

  std::optional<Vector3> com_;      // set: the centre of mass; empty: from the colliders
  std::optional<Vector3> inertia_;  // set: the principal moments; empty: from the colliders
  Vector3 autoCom_{0, 0, 0};
  Vector3 autoInertia_{1, 1, 1};

  // Kept by the world. Its slot holds the Bullet body (as long as the component), the compound shape when
  // several colliders or an offset need one, and the kinematic target carrier.
  physics::World* world_ = nullptr;
  physics::Handle slot_;
  int worldIndex_ = -1;
  std::vector<Collider*> colliders_;       // solid colliders in shape order
  std::vector<Joint*> joints_;             // joints that use this body
  std::vector<Collider*> stashed_;         // scratch while attachments are worked out
  bool shapeDirty_ = true;
  uint64_t poseVersion_ = 0;
  int layer_ = 0;
  Vector3 builtScale_{1, 1, 1};
  Vector3 pendingForce_, pendingTorque_;   // N and N m over the next step
  Vector3 pendingDv_, pendingDw_;          // at the next step
  bool hasPending_ = false;
  bool hasMovePos_ = false, hasMoveRot_ = false;
  Vector3 movePos_;
  Quaternion moveRot_ = Quaternion::identity();
  Vector3 lastGoodPos_;
  Quaternion lastGoodRot_ = Quaternion::identity();
  Vector3 stepVelocity_;                   // linear velocity before the step, for contact records
  uint32_t layerBits_ = 0;                 // layers of its colliders
  int listenerKey_ = -1;
  size_t listenerSize_ = 0;
  bool hasListeners_ = false;
  bool badPoseLogged_ = false;
  int groundedWheels_ = 0;                 // wheels on the ground this step
};

}  // namespace eng
