#pragma once
// A wheel on a ray along its suspension: spring and damper hold the body up, tyre forces come from slip on
// a friction curve, motor torque drives and brake torque stops (never reverses) the wheel.
#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/physics/PhysicsFields.h"

namespace eng {

namespace physics {
class World;
class WorldImpl;
}

// Force share by slip: rises to the extremum, then falls to the asymptote and stays there.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;
  float Evaluate(float slip) const;
};

struct JointSpring {
  float spring = 0;
  float damper = 0;
  float targetPosition = 0;
};

namespace physics {
template <>
struct Record<WheelFrictionCurve> {
  using S = WheelFrictionCurve;
  static constexpr auto members = std::make_tuple(
      Member<S, float>{"extremumSlip", &S::extremumSlip}, Member<S, float>{"extremumValue", &S::extremumValue},
      Member<S, float>{"asymptoteSlip", &S::asymptoteSlip}, Member<S, float>{"asymptoteValue", &S::asymptoteValue},
      Member<S, float>{"stiffness", &S::stiffness});
};
template <>
struct Record<JointSpring> {
  using S = JointSpring;
  static constexpr auto members =
      std::make_tuple(Member<S, float>{"spring", &S::spring}, Member<S, float>{"damper", &S::damper},
                      Member<S, float>{"targetPosition", &S::targetPosition});
};
}  // namespace physics

struct WheelHit {
  Vector3 point;
  Vector3 normal;
  Vector3 forwardDir;
  Vector3 sidewaysDir;
  float force = 0;  // suspension force, N
  float forwardSlip = 0;
  float sidewaysSlip = 0;
  Collider* collider = nullptr;
};

class WheelCollider : public Component {
  ENG_TYPE(WheelCollider, Component)

 public:
  WheelCollider();
  ~WheelCollider() override;

  Vector3 center;
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  // targetPosition: rest point along the travel, 1 fully extended, 0 fully compressed.
  JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
  float mass = 20;
  float wheelDampingRate = 0.25f;
  // Height above the wheel's base where tyre forces act (higher resists roll less).
  float forceAppPointDistance = 0;
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

  float motorTorque() const { return motorTorque_; }
  void SetMotorTorque(float t);
  float brakeTorque() const { return brakeTorque_; }
  void SetBrakeTorque(float t);
  float steerAngle() const { return steerAngle_; }  // degrees about the wheel's up axis
  void SetSteerAngle(float a);

  bool isGrounded() const { return grounded_; }
  bool GetGroundHit(WheelHit& hit) const;
  // The wheel's centre and rotation (steer and spin) as simulated.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  float rpm() const;
  Rigidbody* attachedRigidbody() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<WheelCollider>& t);

 private:
  friend class physics::World;
  friend class physics::WorldImpl;
  // One step of the wheel: ground probe, suspension, tyre forces; `grounded` is the count on the body.
  void Step(float dt, int groundedOnBody);
  bool Probe();
  // The wheel's rotation, up and suspension origin in the world, read once per step by the probe (one walk
  // up the hierarchy) and used again by the step.
  void ReadFrame();

  physics::World* world_ = nullptr;
  int worldIndex_ = -1;
  Rigidbody* body_ = nullptr;
  float motorTorque_ = 0;
  float brakeTorque_ = 0;
  float steerAngle_ = 0;
  bool grounded_ = false;
  WheelHit hit_;
  float hitDistance_ = 0;
  float extension_ = 0;      // wheel centre below the suspension origin, 0..suspensionDistance
  float lastCompression_ = -1;
  float omega_ = 0;          // spin, rad/s
  float spinAngle_ = 0;      // degrees
  Quaternion frameRotation_;
  Vector3 frameUp_, frameOrigin_;
};

}  // namespace eng
