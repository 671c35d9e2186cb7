/*
 * Moves a smoothed point after the flight target and measures how fast that point travels. The
 * fixed step filters the raw target position and eases targetPos toward it. The frame update
 * divides the distance from lastTargetPos by the frame time and feeds velocityFilter, from which
 * TravelPitch takes its angle; AfterPlacing stores targetPos as the base of the next difference.
 */
#include "Game/Character/FlyCameraMode.h"

#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/Config/FlyConfig.h"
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

Character::Config::Config* FlyCameraMode::FindConfig() {
  auto* set = GetComponent<Character::Config::FlyConfig>();
  // Each flight starts from the set's own values.
  if (set) set->LoadDefault();
  return set;
}

float FlyCameraMode::TravelPitch() const { return Orbit::TravelPitch(velocityFilter.GetValue()); }

void FlyCameraMode::GameUpdate() {
  CameraMode::GameUpdate();
  if (!config) return;
  // With neither spring nor dead zone the point follows the raw target every frame instead of
  // stepping at the fixed rate.
  if (Float("Spring") <= 0 && Vector2("DeadZone").sqrMagnitude() <= Mathf::Epsilon) targetPos = TargetPosition();
  UpdateTargetDummy();
  float dt = eng::Time::deltaTime();
  if (dt > 0) {
    targetVelocity = (targetPos - lastTargetPos) / dt;
    velocityFilter.AddSample(targetVelocity);
  }
}

void FlyCameraMode::FixedStepUpdate() {
  if (!config || !CameraTransform()) return;
  targetFilter.AddSample(TargetPosition());
  UpdateCollision();
  eng::Vector2 dz = Vector2("DeadZone");
  eng::Vector3 goal = targetFilter.GetValue();
  if (dbgRing && dz.sqrMagnitude() > Mathf::Epsilon)
    Orbit::UpdateDebugRing(debugRing.get(), dbgRing, dz, targetPos, *CameraTransform());
  // goal is both input and output: DeadZoneGoal finishes reading the filtered point before it
  // writes. Inside the dead zone targetPos holds still.
  if (dz.sqrMagnitude() > Mathf::Epsilon && !Orbit::DeadZoneGoal(targetPos, goal, dz, *CameraTransform(), goal)) return;
  targetPos = eng::Vector3::SmoothDamp(targetPos, goal, springVelocity, Float("Spring"), eng::Time::deltaTime());
}

}  // namespace Game::GlobalComponent
