#pragma once
// Steps shared by the orbiting camera modes (on foot, flying, vehicle).
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/math/Math.h"

namespace Game::Character::CollisionSystem {
class CameraCollision;
}

namespace Game::Character::Modes::Orbit {

// offset in the camera's horizontal frame: x along its flattened right, y world up, z its flattened forward.
eng::Vector3 OffsetPos(const eng::Transform& cam, const eng::Vector3& offset);

// Where the dead-zone ellipse (half-axes dz.x across the view, dz.y along it) drags the smoothed point so
// that the filtered target lies on its edge. False while the target is inside: the point stays.
bool DeadZoneGoal(const eng::Vector3& targetPos, const eng::Vector3& filtered, const eng::Vector2& dz,
                  const eng::Transform& cam, eng::Vector3& goal);

// Clamps the pitch (radians, up positive) so the downward tilt in degrees stays within yMin..yMax.
float ClampPitch(float rotY, float yMinDeg, float yMaxDeg);

// Heading (radians) of a direction.
float Heading(const eng::Vector3& dir);
// Degrees between two directions, exact also for small angles.
float AngleBetween(const eng::Vector3& a, const eng::Vector3& b);

// The collision step of the orbit modes: asks the camera collision for the aim-point factor and the free
// distance, then eases the camera distance and the aim-point factor toward them.
struct CollisionState {
  float collisionDistance = 0;
  float collisionTargetDist = 1;
  float currCollisionTargetDist = 0;
  float collisionTargetVelocity = 0;
};
void UpdateCollision(CollisionSystem::CameraCollision* collision, const eng::Vector3& aimPoint,
                     const eng::Vector3& head, const eng::Vector3& dir, float wanted, float& targetDistance,
                     CollisionState& s, float dt);

}  // namespace Game::Character::Modes::Orbit

namespace Game::Character::Modes::Orbit {

// The automatic turn of the flying and vehicle modes: once the look control has been idle for the
// timeout, the view follows the direction of travel above a speed (and keeps following down to a tenth
// of it), turning at a speed that starts at the minimum and grows per frame.
struct AutoTurnParams {
  float resetTimeout = 1;       // "AutoResetTimeout", seconds
  float whenRotateSpeed = 20;   // "WhenRotateSpeed", km/h
  float minSpeed = 5;           // "AutoTurnMinSpeed", degrees per second
  float maxSpeed = 180;         // "AutoTurnMaxSpeed"
  float acceleration = 1.1f;    // "AutoTurnAcceleration", factor per frame
};
struct AutoTurnState {
  float resetTimeout = 0;
  bool autoCameraVelocityTurn = false;
  float autoRotSpeed = 0;
};
void AutoTurn(const AutoTurnParams& p, AutoTurnState& s, float& rotX, float& rotY, const eng::Vector3& velocity,
              float goalPitch, float rotationInputTimeout, float dt);

// The dead-zone debug ring: made red with radii 3 when a mode with its flag on activates, then reshaped to
// the dead zone, placed 2 above the smoothed point and turned to the camera's horizontal forward.
eng::GameObject* CreateDebugRing();
void UpdateDebugRing(eng::GameObject* ring, bool show, const eng::Vector2& dz, const eng::Vector3& targetPos,
                     const eng::Transform& cam);

// Pitch (radians, up positive) of a direction of travel; level for no movement.
float TravelPitch(const eng::Vector3& velocity);

}  // namespace Game::Character::Modes::Orbit
