/*
 * Does the arithmetic of an orbiting camera as free functions: dead zone, pitch limits, collision
 * distance, debug ring and automatic turning. Whatever must last between frames lives in structs
 * and references owned by the caller, so each caller has to pass the same ones every time.
 * Directions are held as rotX and rotY in radians, while limits and turning speeds are in degrees.
 */
#include "Game/Character/Modes/OrbitSteps.h"

#include <cmath>

#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/Utils/Math.h"
#include "Game/Character/Utils/RingPrimitive.h"
#include "eng/math/Mathf.h"

namespace Game::Character::Modes::Orbit {

using Utils::Math;

eng::Vector3 OffsetPos(const eng::Transform& cam, const eng::Vector3& o) {
  eng::Vector3 f = Math::VectorXZ(cam.forward());
  eng::Vector3 r = Math::VectorXZ(cam.right());
  return f * o.z + r * o.x + eng::Vector3::up() * o.y;
}

bool DeadZoneGoal(const eng::Vector3& targetPos, const eng::Vector3& filtered, const eng::Vector2& dz,
                  const eng::Transform& cam, eng::Vector3& goal) {
  // Finds how far the point must move for the target to sit on the rim of an ellipse with radii
  // dz.x sideways and dz.y in depth. With dz (1, 2) and the target 5 straight ahead of a level
  // camera, r is 2 and the goal lies 3 ahead.
  eng::Vector3 d = filtered - targetPos;
  float m = d.magnitude();
  if (m <= dz.x && m <= dz.y) return false;
  // Written as a negation so that NaN is turned away along with zero before the division.
  if (!(m > 0)) return false;
  eng::Vector3 u = d / m;
  eng::Vector3 local = cam.InverseTransformDirection(u);
  float theta = std::atan2(local.x, local.z);
  float r = eng::Vector3(std::sin(theta) * dz.x, 0, std::cos(theta) * dz.y).magnitude();
  if (m <= r) return false;
  goal = targetPos + u * (m - r);
  return true;
}

float ClampPitch(float rotY, float yMinDeg, float yMaxDeg) {
  // rotY has the opposite sign to the limits: -1 rad counts as 57.3 degrees, and with a maximum of
  // 45 it becomes -0.785 rad.
  float p = -rotY * eng::Mathf::Rad2Deg;
  if (p > yMaxDeg) rotY = -yMaxDeg * eng::Mathf::Deg2Rad;
  if (p < yMinDeg) rotY = -yMinDeg * eng::Mathf::Deg2Rad;
  return rotY;
}

float Heading(const eng::Vector3& dir) { return std::atan2(dir.x, dir.z); }

// Needs no unit vectors and stays precise near 0 and 180 degrees, where an arc cosine loses
// accuracy.
float AngleBetween(const eng::Vector3& a, const eng::Vector3& b) {
  return std::atan2(eng::Vector3::Cross(a, b).magnitude(), eng::Vector3::Dot(a, b)) * eng::Mathf::Rad2Deg;
}

void UpdateCollision(CollisionSystem::CameraCollision* collision, const eng::Vector3& aimPoint,
                     const eng::Vector3& head, const eng::Vector3& dir, float wanted, float& targetDistance,
                     CollisionState& s, float dt) {
  // Without a collision object these values make the distance jump straight to the wanted one.
  float returnSpeed = 1, clipSpeed = 1, returnTargetSpeed = 0, targetClipSpeed = 0;
  if (collision) {
    collision->ProcessCollision(aimPoint, head, dir, wanted, s.collisionTargetDist, s.collisionDistance);
    returnSpeed = collision->GetReturnSpeed();
    clipSpeed = collision->GetClipSpeed();
    returnTargetSpeed = collision->GetReturnTargetSpeed();
    targetClipSpeed = collision->GetTargetClipSpeed();
  } else {
    s.collisionTargetDist = 1;
    s.collisionDistance = wanted;
  }
  // A wanted distance of 0 from the data has no ratio: the aim-point factor is left as the collision gave it.
  if (wanted > 0) s.collisionTargetDist = eng::Mathf::Min(s.collisionTargetDist, s.collisionDistance / wanted);
  // The factor is a share per call, not per second: with 0.5, a distance of 2 and a free distance
  // of 4 give 3. Moving out and pulling in have separate factors.
  float a = s.collisionDistance >= targetDistance ? returnSpeed : clipSpeed;
  targetDistance = a * s.collisionDistance + (1 - a) * targetDistance;
  float smooth = s.currCollisionTargetDist <= s.collisionTargetDist ? returnTargetSpeed : targetClipSpeed;
  s.currCollisionTargetDist =
      eng::Mathf::SmoothDamp(s.currCollisionTargetDist, s.collisionTargetDist, s.collisionTargetVelocity, smooth, dt);
}

}  // namespace Game::Character::Modes::Orbit

namespace Game::Character::Modes::Orbit {

eng::GameObject* CreateDebugRing() {
  eng::GameObject* ring = Utils::RingPrimitive::Create(3, 3, 0.1f, 50, eng::Color(1, 0, 0, 1));
  if (ring) ring->SetActive(true);
  return ring;
}

void UpdateDebugRing(eng::GameObject* ring, bool show, const eng::Vector2& dz, const eng::Vector3& targetPos,
                     const eng::Transform& cam) {
  if (!ring) return;
  Utils::RingPrimitive::Generate(ring, dz.x, dz.y, 0.1f, 50);
  ring->transform()->SetPosition(targetPos + eng::Vector3::up() * 2.0f);
  eng::Vector3 f = Math::VectorXZ(cam.forward());
  // A camera looking straight up or down leaves no horizontal direction for LookRotation.
  if (f.sqrMagnitude() <= eng::Mathf::Epsilon) f = eng::Vector3::forward();
  ring->transform()->SetRotation(eng::Quaternion::LookRotation(f));
  ring->SetActive(show);
}

float TravelPitch(const eng::Vector3& velocity) {
  if (velocity.sqrMagnitude() <= eng::Mathf::Epsilon) return 0;
  float down = eng::Quaternion::LookRotation(velocity).eulerAngles().x;
  // Euler angles run from 0 to 360, so a climb of 30 degrees arrives as 330, becomes -30 and is
  // returned as +0.52 rad.
  if (down > 180) down -= 360;
  return -down * eng::Mathf::Deg2Rad;
}

void AutoTurn(const AutoTurnParams& p, AutoTurnState& s, float& rotX, float& rotY, const eng::Vector3& velocity,
              float goalPitch, float rotationInputTimeout, float dt) {
  s.resetTimeout -= dt;
  // A small rotationInputTimeout rearms the delay, and no turning happens until it has run out.
  if (rotationInputTimeout < 0.1f) s.resetTimeout = p.resetTimeout;
  if (s.resetTimeout > 0) {
    s.autoCameraVelocityTurn = false;
    return;
  }
  s.resetTimeout = 0;
  float speed = velocity.magnitude() * 3.6f;
  float w = p.whenRotateSpeed;
  float goalX;
  // Two thresholds stop the turn from flickering on and off: with w at 20 it starts above 20 and,
  // once started, lasts until speed falls to about 2.
  if (speed > w || (s.autoCameraVelocityTurn && speed > 0.1f * w)) {
    goalX = Heading(velocity);
    s.autoCameraVelocityTurn = true;
  } else {
    // Too slow to follow the flight heading: the current one is kept and only the pitch moves to
    // its goal.
    goalX = rotX;
    s.autoRotSpeed = p.minSpeed;
  }
  if (s.autoCameraVelocityTurn && speed < 0.1f * w) s.autoCameraVelocityTurn = false;

  eng::Vector3 dir, goal;
  Math::ToCartesian(rotX, rotY, dir);
  Math::ToCartesian(goalX, goalPitch, goal);
  float angle = AngleBetween(dir, goal);
  // Speed grows by at most the acceleration factor per call: from 10 with factor 1.1, a wide angle
  // gives 11. Near the goal the current speed is the lower bound, so it does not drop here.
  s.autoRotSpeed = eng::Mathf::Clamp(angle, s.autoRotSpeed, eng::Mathf::Min(s.autoRotSpeed * p.acceleration, p.maxSpeed));
  // Never past the goal within a frame.
  float step = eng::Mathf::Min(s.autoRotSpeed * dt, angle);
  if (step < eng::Mathf::Epsilon) {
    // On the goal, the next turn starts slowly again.
    s.autoRotSpeed = p.minSpeed;
    return;
  }
  eng::Vector3 axis = eng::Vector3::Cross(dir, goal);
  // Straight behind: turn round about the vertical rather than over the top.
  if (axis.sqrMagnitude() < 1e-10f) axis = eng::Vector3::up();
  Math::ToSpherical(eng::Quaternion::AngleAxis(step, axis.normalized()) * dir, rotX, rotY);
}

}  // namespace Game::Character::Modes::Orbit
