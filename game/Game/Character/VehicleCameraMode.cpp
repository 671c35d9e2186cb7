/*
 * Steps the camera's target point once per physics step, and nothing happens without a config and
 * a camera transform. Collision, dummy and velocity are updated first, from the state the previous
 * step left. Then targetPos moves by spring, either toward a dead-zone goal or straight at the
 * vehicle, and lastTargetPos is stored for the next step's velocity.
 */
#include "Game/Character/VehicleCameraMode.h"

#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/Config/CarConfig.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Utils/Math.h"
#include "Game/UI/Controls.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"

namespace Game::GlobalComponent {

using eng::Mathf;
using Game::Character::Utils::Math;
namespace Orbit = Game::Character::Modes::Orbit;
namespace Input = Game::Character::Input;

Character::Config::Config* VehicleCameraMode::FindConfig() { return GetComponent<Character::Config::CarConfig>(); }

// Degrees to radians with the sign flipped: a DefaultYRotation of 10 gives about -0.175.
float VehicleCameraMode::TravelPitch() const { return -Float("DefaultYRotation") * Mathf::Deg2Rad; }

void VehicleCameraMode::FixedStepUpdate() {
  if (!config || !CameraTransform()) return;
  eng::Vector3 target = TargetPosition();
  targetFilter.AddSample(target);
  UpdateCollision();
  UpdateTargetDummy();
  // Has to run before lastTargetPos is rewritten below, as the velocity is the distance from that
  // older point divided by dt.
  UpdateTargetVelocity();
  float dt = eng::Time::deltaTime();
  eng::Vector2 dz = Vector2("DeadZone");
  if (dz.sqrMagnitude() > Mathf::Epsilon) {
    if (dbgRing) Orbit::UpdateDebugRing(debugRing.get(), dbgRing, dz, targetPos, *CameraTransform());
    eng::Vector3 goal;
    if (Orbit::DeadZoneGoal(targetPos, targetFilter.GetValue(), dz, *CameraTransform(), goal))
      targetPos = eng::Vector3::SmoothDamp(targetPos, goal, springVelocity, Float("Spring"), dt);
    // The speed is measured from this point: with a dead zone it follows the vehicle itself, every step,
    // so the pull-back and the automatic turn see the vehicle's real speed.
    lastTargetPos = target;
  } else {
    targetPos = eng::Vector3::SmoothDamp(lastTargetPos, target, springVelocity, Float("Spring"), dt);
    lastTargetPos = targetPos;
  }
}

void VehicleCameraMode::UpdateTargetVelocity() {
  float dt = eng::Time::deltaTime();
  // With a zero dt the division would give infinity or NaN, so the last velocity stays and the
  // filter gets no sample.
  if (!(dt > 0)) return;
  targetVelocity = (TargetPosition() - lastTargetPos) / dt;
  velocityFilter.AddSample(targetVelocity);
}

}  // namespace Game::GlobalComponent
