/*
 * Orbits the camera around a smoothed target point. PostUpdate reads the look input into yaw and
 * pitch, picks the point to look at and then places the camera behind it, in that order, because
 * UpdateDir consumes what the earlier steps leave in rotX, rotY and cameraTarget. Init has to find
 * the config first, since PostUpdate does nothing without it. UpdateCollision is a separate step
 * that works with targetDistance, the length of the orbit.
 */
#include "Game/Character/ChaseCameraMode.h"

#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/Config/Config.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Utils/Math.h"
#include "Game/UI/Controls.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/core/Fields.h"

namespace Game::GlobalComponent {

using eng::Mathf;
using Game::Character::Utils::Math;
namespace Orbit = Game::Character::Modes::Orbit;
namespace Input = Game::Character::Input;

// Without a Target the last point looked at stands in, so the view holds its place.
eng::Vector3 ChaseCameraMode::TargetPosition() const { return Target ? Target->position() : cameraTarget; }

void ChaseCameraMode::Init() {
  CameraMode::Init();
  eng::Vector3 target = TargetPosition();
  // With the flag set, targetPos starts right at the target; otherwise it keeps its earlier value.
  if (LerpFromLastPos) targetPos = target;
  if (eng::Transform* cam = CameraTransform()) cam->LookAt(cameraTarget);
  config = FindConfig();
  lastTargetPos = target;
  if (dbgRing && !debugRing) debugRing = Orbit::CreateDebugRing();
  targetVelocity = eng::Vector3::zero();
  targetFilter = Input::PositionFilter(10, 1.0f);
  targetFilter.Reset(target);
  velocityFilter = Input::PositionFilter(10, 1.0f);
  velocityFilter.Reset(eng::Vector3::zero());
  turn.resetTimeout = 0;
}

void ChaseCameraMode::OnActivate() {
  if (config) config->SetCameraMode(DefaultConfiguration);
  targetVelocity = eng::Vector3::zero();
  // For the next second UpdateDir overrides the angles, so look input has no lasting effect until
  // this runs out.
  activateTimeout = 1;
}

void ChaseCameraMode::Reset() { activateTimeout = 1; }

void ChaseCameraMode::UpdateCollision() {
  if (!collision) collision = Character::CollisionSystem::CameraCollision::Instance();
  eng::Vector3 aim = targetPos + GetOffsetPos();
  // The wanted distance includes the rollback that UpdateDir worked out from the speed when it
  // last ran.
  Orbit::UpdateCollision(collision.get(), aim, GetTargetHeadPos(), CameraTransform()->forward(),
                         Float("Distance") + rollbackDistance, targetDistance, coll, eng::Time::deltaTime());
}

eng::Vector3 ChaseCameraMode::GetOffsetPos() const {
  eng::Transform* cam = CameraTransform();
  if (!cam || !config) return eng::Vector3::zero();
  return Orbit::OffsetPos(*cam, Vector3Or("TargetOffset", eng::Vector3::zero()));
}

void ChaseCameraMode::PostUpdate() {
  Input::InputManager* hub = InputManager.get();
  if (!config || !CameraTransform()) return;
  // Realigns the view through the same countdown as an activation, but for only 0.1 s.
  if (hub && hub->GetInput<bool>(Input::InputType::Reset, false)) activateTimeout = 0.1f;
  UpdateFOV();
  RotateCamera();
  UpdateDistance();
  UpdateDir();
}

void ChaseCameraMode::UpdateFOV() { ViewCamera->fieldOfView = Float("FOV"); }

void ChaseCameraMode::RotateCamera() {
  eng::Vector2 look(UI::Controls::GetAxis("Horizontal_R"), UI::Controls::GetAxis("Vertical_R"));
  rotationInput = look.sqrMagnitude() > Mathf::Epsilon;
  rotationInputTimeout += eng::Time::deltaTime();
  if (rotationInput) {
    rotationInputTimeout = 0;
    // Manual looking drops the automatic turn back to its slowest speed, so the next one does not
    // start at full pace.
    turn.autoRotSpeed = Float("AutoTurnMinSpeed");
  }
  // The angles are taken from the camera's actual direction on each call, so input is added to
  // where the view really points.
  Math::ToSpherical(CameraTransform()->forward(), rotX, rotY);
  rotY += Float("RotationSpeedY") * look.y;
  rotX += Float("RotationSpeedX") * look.x;
  rotY = Orbit::ClampPitch(rotY, Float("RotationYMin"), Float("RotationYMax"));
}

void ChaseCameraMode::UpdateDistance() {
  // A currCollisionTargetDist of 1 gives the offset aim point and 0 gives the head; 0.75 lies a
  // quarter of the way toward the head.
  cameraTarget =
      eng::Vector3::LerpUnclamped(targetPos + GetOffsetPos(), GetTargetHeadPos(), 1.0f - coll.currCollisionTargetDist);
}

void ChaseCameraMode::UpdateDir() {
  activateTimeout -= eng::Time::deltaTime();
  if (activateTimeout > 0) {
    rotY = TravelPitch();
    if (Target) rotX = Orbit::Heading(Target->forward());
  }
  UpdateAutoReset();
  eng::Vector3 dir;
  Math::ToCartesian(rotX, rotY, dir);
  eng::Transform* cam = CameraTransform();
  cam->SetForward(dir);
  // Distance 6, SpeedRollback 0.02 and a filtered speed of 25 give 6 * 0.5 = 3. The clamp limits
  // the rollback to one full Distance.
  rollbackDistance = Float("Distance") * Mathf::Clamp01(Float("SpeedRollback") * velocityFilter.GetValue().magnitude());
  // Reads the forward vector just set above, so the direction must be applied before the position.
  cam->SetPosition(cameraTarget - cam->forward() * targetDistance);
  AfterPlacing();
}

void ChaseCameraMode::UpdateAutoReset() {
  if (!Bool("AutoReset")) return;
  Orbit::AutoTurnParams p{Float("AutoResetTimeout"), Float("WhenRotateSpeed"), Float("AutoTurnMinSpeed"),
                          Float("AutoTurnMaxSpeed"), Float("AutoTurnAcceleration")};
  Orbit::AutoTurn(p, turn, rotX, rotY, targetVelocity, TravelPitch(),
                  rotationInputTimeout, eng::Time::deltaTime());
}

void ChaseCameraMode::Reflect(eng::TypeBuilder<ChaseCameraMode>& t) {
  t.Field("LerpFromLastPos", &ChaseCameraMode::LerpFromLastPos).Field("dbgRing", &ChaseCameraMode::dbgRing);
}

}  // namespace Game::GlobalComponent
