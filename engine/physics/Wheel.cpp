// Wheels: a ray along the suspension, a spring-damper holding the body, and tyre forces by slip.
#include "eng/physics/WheelCollider.h"
#include <algorithm>
#include <cmath>

#include "WorldImpl.h"
#include "eng/core/GameObject.h"

namespace eng {

using physics::Finite;
using physics::FromBt;
using physics::ToBt;

// Maps the size of a slip to a force factor: a straight rise to the extremum, a straight fall to
// the asymptote, then flat. The sign is dropped, so callers put the direction back. With extremum
// 1 at slip 0.4 and asymptote 0.5 at 0.8, a slip of 0.6 gives t = 0.5 and a result of 0.75.
float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  if (extremumSlip <= 0) return asymptoteValue;
  if (s <= extremumSlip) return extremumValue * s / extremumSlip;
  // An asymptote slip at or before the extremum leaves no falling stretch; returning here keeps
  // the division below from a zero or negative gap.
  if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip) return asymptoteValue;
  float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
  return extremumValue + (asymptoteValue - extremumValue) * t;
}

WheelCollider::WheelCollider() = default;
// A null world_ means the wheel was already taken out, or the world went first and cleared the
// pointer.
WheelCollider::~WheelCollider() {
  if (world_) world_->impl().RemoveWheel(*this);
}

void WheelCollider::OnEnable() { physics::World::Of(Engine::Current()).impl().AddWheel(*this); }
void WheelCollider::OnDisable() {
  if (world_) world_->impl().RemoveWheel(*this);
}

void WheelCollider::SetMotorTorque(float t) { motorTorque_ = Finite(t) ? t : 0.0f; }
void WheelCollider::SetBrakeTorque(float t) { brakeTorque_ = Finite(t) ? std::max(0.0f, t) : 0.0f; }
void WheelCollider::SetSteerAngle(float a) { steerAngle_ = Finite(a) ? a : 0.0f; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

// Hangs the wheel below its mount by the last stepped extension, or by the full travel in the air.
// The product applies spin first and steering second, so the axle turns with the steering.
void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform* t = transform();
  Vector3 up = t->up();
  float ext = grounded_ ? extension_ : std::max(0.0f, suspensionDistance);
  position = t->TransformPoint(center) - up * ext;
  rotation = t->rotation() * Quaternion::AngleAxis(steerAngle_, Vector3::up()) *
             Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

float WheelCollider::rpm() const { return omega_ * 60.0f / (2.0f * Mathf::PI); }

void WheelCollider::ReadFrame() {
  Vector3 p = center;
  Quaternion q = Quaternion::identity();
  for (const Transform* t = transform(); t; t = t->parent()) {
    p = t->localRotation() * Vector3::Scale(p, t->localScale()) + t->localPosition();
    q = t->localRotation() * q;
  }
  frameRotation_ = q;
  frameUp_ = q * Vector3::up();
  frameOrigin_ = p;
}

bool WheelCollider::Probe() {
  grounded_ = false;
  // grounded_ is already false here, so a wheel that can't be probed counts as airborne in Step.
  if (!world_ || !body_ || !body_->inSimulation()) return false;
  auto& w = world_->impl();
  ReadFrame();
  const Vector3 up = frameUp_;
  const Vector3 origin = frameOrigin_;
  // From the mount to the tyre's lowest point at full travel. With 0.3 of travel and a radius of
  // 0.4 the ray is 0.7 long, and a hit at 0.55 leaves an extension of 0.15.
  float length = std::max(0.0f, suspensionDistance) + radius;
  if (!Finite(origin) || !(length > 0)) return false;
  int layer = gameObject()->layer();
  std::vector<RaycastHit>& hits = w.scratchHits;
  hits.clear();
  w.Ray(origin, -up, length, w.matrix[static_cast<size_t>(layer)], false, false, hits, w.BodyOf(*body_));
  if (hits.empty()) return false;
  grounded_ = true;
  hitDistance_ = hits[0].distance;
  hit_.point = hits[0].point;
  hit_.normal = hits[0].normal;
  hit_.collider = hits[0].collider;
  body_->groundedWheels_++;
  return true;
}

// Needs Probe to have run for this step, as it reads the frame and hit left there. groundedOnBody
// must be the body's final count, so PreStep probes all wheels before it steps the first.
void WheelCollider::Step(float dt, int groundedOnBody) {
  float travel = std::max(0.0f, suspensionDistance);
  float inertia = std::max(0.5f * mass * radius * radius, 1e-3f);
  if (!grounded_ || !body_) {
    extension_ = travel;
    // Marks that there is no earlier compression, so the first grounded step gets no damper kick
    // from a made-up speed.
    lastCompression_ = -1;
    hit_ = WheelHit{};
    // In the air the wheel spins up under the motor and slows under the brake.
    omega_ += motorTorque_ / inertia * dt;
    float slow = (brakeTorque_ + wheelDampingRate) / inertia * dt;
    // Slowing stops at zero: with slow at 0.5 a speed of 2 becomes 1.5, but 0.3 becomes 0 instead
    // of turning backwards.
    omega_ = std::fabs(omega_) <= slow ? 0.0f : omega_ - std::copysign(slow, omega_);
    spinAngle_ = std::fmod(spinAngle_ + omega_ * dt * Mathf::Rad2Deg, 360.0f);
    return;
  }
  btRigidBody* rb = world_->impl().BodyOf(*body_);
  const Vector3 up = frameUp_;

  // Suspension: spring about the rest point along the travel, damper on the compression speed.
  float ext = hitDistance_ - radius;
  extension_ = std::clamp(ext, 0.0f, travel);
  float compression = travel - ext;
  float compressionSpeed = lastCompression_ < 0 ? 0.0f : (compression - lastCompression_) / dt;
  lastCompression_ = compression;
  float rest = std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f) * travel;
  // The rest point is a fraction of the travel, measured as extension. With travel 0.3, target 0.5
  // and spring 30000, an extension of 0.1 gives 30000 * 0.05 = 1500 before damping.
  float load = suspensionSpring.spring * (rest - ext) + suspensionSpring.damper * compressionSpeed;
  if (ext < 0) load += suspensionSpring.spring * 4.0f * -ext;  // bottomed out: the bump stop
  // The ground can only push; a negative load would pull the body down.
  load = std::max(0.0f, load);
  hit_.force = load;

  Vector3 com = FromBt(rb->getWorldTransform().getOrigin());
  Vector3 n = hit_.normal;
  Quaternion wheelRot = frameRotation_ * Quaternion::AngleAxis(steerAngle_, Vector3::up());
  Vector3 fwd = wheelRot * Vector3::forward();
  fwd = (fwd - n * Vector3::Dot(fwd, n)).normalized();
  Vector3 side = Vector3::Cross(n, fwd);
  hit_.forwardDir = fwd;
  hit_.sidewaysDir = side;
  Vector3 p = hit_.point;
  // A parked body may sleep: the wheel wakes it only to drive.
  if (!rb->isActive() && motorTorque_ == 0) {
    omega_ = 0;
    return;
  }
  // Bullet takes the offset from the centre of mass, not a world point.
  rb->applyForce(ToBt(up * load), ToBt(p - com));
  rb->activate(true);
  if (fwd.sqrMagnitude() == 0) return;

  Vector3 v = FromBt(rb->getVelocityInLocalPoint(ToBt(p - com)));
  float vf = Vector3::Dot(v, fwd);
  float vs = Vector3::Dot(v, side);
  int shared = std::max(1, groundedOnBody);
  // Mass the contact point moves with along a direction, split between the grounded wheels.
  auto pointMass = [&](const Vector3& dir) {
    btVector3 r = ToBt(p - com);
    btVector3 rxd = r.cross(ToBt(dir));
    // An off-centre push also turns the body, so the mass felt at the contact is at most the
    // body's own. Dividing by shared keeps several wheels from each cancelling the whole motion.
    float inv = rb->getInvMass() + rxd.dot(rb->getInvInertiaTensorWorld() * rxd);
    return inv > 0 ? 1.0f / inv / static_cast<float>(shared) : 0.0f;
  };
  float massF = pointMass(fwd), massS = pointMass(side);

  // Longitudinal: motor torque over the radius drives; the brake resists rolling up to its torque but
  // never more than stops the wheel this step.
  float drive = motorTorque_ / radius;
  float brakeMax = (brakeTorque_ + wheelDampingRate) / radius;
  float stop = -vf * massF / dt;
  // With drive 0 and stop -300, a brakeMax of 1000 gives -300 and halts the contact, while 200
  // gives -200 and it keeps rolling.
  float brake = std::clamp(stop - drive, -brakeMax, brakeMax);
  float fx = drive + brake;
  // Sideways: the force that would cancel the sliding this step.
  float fs = -vs * massS / dt;

  // Limits a wanted force to what the curve allows and reports the matching slip. Up to the peak
  // the demand is met in full; at 1.5 times the peak, slip lies halfway between extremum and
  // asymptote.
  auto grip = [load](float demand, const WheelFrictionCurve& c, float& slip) {
    float peak = c.extremumValue * c.stiffness * load;
    if (peak <= 0 || demand == 0) {
      slip = 0;
      return 0.0f;
    }
    float share = std::fabs(demand) / peak;
    if (share <= 1) {
      slip = std::copysign(share * c.extremumSlip, demand);
      return demand;
    }
    // Past the peak the tyre slides: slip grows with the excess and the force falls along the curve.
    float s = c.extremumSlip + (c.asymptoteSlip - c.extremumSlip) * std::min(1.0f, share - 1);
    slip = std::copysign(s, demand);
    return std::copysign(c.Evaluate(s) * c.stiffness * load, demand);
  };
  float slipX = 0, slipS = 0;
  float gx = grip(fx, forwardFriction, slipX);
  float gs = grip(fs, sidewaysFriction, slipS);
  // Both directions share one grip budget.
  float px = forwardFriction.extremumValue * forwardFriction.stiffness * load;
  float ps = sidewaysFriction.extremumValue * sidewaysFriction.stiffness * load;
  if (px > 0 && ps > 0) {
    // Both directions at full peak give e = 2, so each is scaled by about 0.71.
    float e = (gx / px) * (gx / px) + (gs / ps) * (gs / ps);
    if (e > 1) {
      float k = 1.0f / std::sqrt(e);
      gx *= k;
      gs *= k;
    }
  }
  hit_.forwardSlip = -slipX;
  hit_.sidewaysSlip = -slipS;
  Vector3 at = p + up * forceAppPointDistance;
  rb->applyForce(ToBt(fwd * gx + side * gs), ToBt(at - com));

  bool sliding = std::fabs(slipX) > forwardFriction.extremumSlip;
  if (!sliding) omega_ = vf / radius;
  else if (std::fabs(drive) > brakeMax) omega_ = (vf + std::copysign(std::fabs(slipX) * 10.0f, drive)) / radius;
  else omega_ = 0;  // locked under the brake
  spinAngle_ = std::fmod(spinAngle_ + omega_ * dt * Mathf::Rad2Deg, 360.0f);
}

void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t) {
  t.Field("center", &WheelCollider::center)
      .Field("radius", &WheelCollider::radius)
      .Field("suspensionDistance", &WheelCollider::suspensionDistance)
      .Field("suspensionSpring", &WheelCollider::suspensionSpring)
      .Field("mass", &WheelCollider::mass)
      .Field("wheelDampingRate", &WheelCollider::wheelDampingRate)
      .Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
      .Field("forwardFriction", &WheelCollider::forwardFriction)
      .Field("sidewaysFriction", &WheelCollider::sidewaysFriction);
}

}  // namespace eng
