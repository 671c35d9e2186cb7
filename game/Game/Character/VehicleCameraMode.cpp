#include "Game/Character/VehicleCameraMode.h"

#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/Config/CarConfig.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Utils/Math.h"
#include "Game/UI/Controls.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"

namespace Game::GlobalComponent {

ENG_REGISTER_TYPE(VehicleCameraMode);

using eng::Mathf;
using Game::Character::Utils::Math;
namespace Orbit = Game::Character::Modes::Orbit;
namespace Input = Game::Character::Input;

eng::Vector3 VehicleCameraMode::TargetPosition() const { return Target ? Target->position() : cameraTarget; }

void VehicleCameraMode::Init() {
  CameraMode::Init();
  eng::Vector3 target = TargetPosition();
  if (LerpFromLastPos) targetPos = target;
  if (eng::Transform* cam = CameraTransform()) cam->LookAt(cameraTarget);
  config = GetComponent<Character::Config::CarConfig>();
  lastTargetPos = target;
  if (dbgRing && !debugRing) debugRing = Orbit::CreateDebugRing();
  targetVelocity = eng::Vector3::zero();
  targetFilter = Input::PositionFilter(10, 1.0f);
  targetFilter.Reset(target);
  velocityFilter = Input::PositionFilter(10, 1.0f);
  velocityFilter.Reset(eng::Vector3::zero());
  turn.resetTimeout = 0;
}

void VehicleCameraMode::OnActivate() {
  if (config) config->SetCameraMode(DefaultConfiguration);
  targetVelocity = eng::Vector3::zero();
  activateTimeout = 1;
}

void VehicleCameraMode::Reset() { activateTimeout = 1; }

void VehicleCameraMode::FixedStepUpdate() {
  if (!config || !CameraTransform()) return;
  eng::Vector3 target = TargetPosition();
  targetFilter.AddSample(target);
  UpdateCollision();
  UpdateTargetDummy();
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
  if (!(dt > 0)) return;
  targetVelocity = (TargetPosition() - lastTargetPos) / dt;
  velocityFilter.AddSample(targetVelocity);
}

void VehicleCameraMode::UpdateCollision() {
  if (!collision) collision = Character::CollisionSystem::CameraCollision::Instance();
  eng::Vector3 aim = targetPos + GetOffsetPos();
  Orbit::UpdateCollision(collision.get(), aim, GetTargetHeadPos(), CameraTransform()->forward(),
                         Float("Distance") + rollbackDistance, targetDistance, coll, eng::Time::deltaTime());
}

eng::Vector3 VehicleCameraMode::GetOffsetPos() const {
  eng::Transform* cam = CameraTransform();
  if (!cam || !config) return eng::Vector3::zero();
  return Orbit::OffsetPos(*cam, Vector3Or("TargetOffset", eng::Vector3::zero()));
}

void VehicleCameraMode::PostUpdate() {
  Input::InputManager* hub = InputManager.get();
  if (!config || !CameraTransform()) return;
  if (hub && hub->GetInput<bool>(Input::InputType::Reset, false)) activateTimeout = 0.1f;
  UpdateFOV();
  RotateCamera();
  UpdateDistance();
  UpdateDir();
}

void VehicleCameraMode::UpdateFOV() { ViewCamera->fieldOfView = Float("FOV"); }

void VehicleCameraMode::RotateCamera() {
  eng::Vector2 look(UI::Controls::GetAxis("Horizontal_R"), UI::Controls::GetAxis("Vertical_R"));
  rotationInput = look.sqrMagnitude() > Mathf::Epsilon;
  rotationInputTimeout += eng::Time::deltaTime();
  if (rotationInput) {
    rotationInputTimeout = 0;
    turn.autoRotSpeed = Float("AutoTurnMinSpeed");
  }
  Math::ToSpherical(CameraTransform()->forward(), rotX, rotY);
  rotY += Float("RotationSpeedY") * look.y;
  rotX += Float("RotationSpeedX") * look.x;
  rotY = Orbit::ClampPitch(rotY, Float("RotationYMin"), Float("RotationYMax"));
}

void VehicleCameraMode::UpdateDistance() {
  cameraTarget =
      eng::Vector3::LerpUnclamped(targetPos + GetOffsetPos(), GetTargetHeadPos(), 1.0f - coll.currCollisionTargetDist);
}

void VehicleCameraMode::UpdateDir() {
  activateTimeout -= eng::Time::deltaTime();
  if (activateTimeout > 0) {
    rotY = -Float("DefaultYRotation") * Mathf::Deg2Rad;
    if (Target) rotX = Orbit::Heading(Target->forward());
  }
  UpdateAutoReset();
  eng::Vector3 dir;
  Math::ToCartesian(rotX, rotY, dir);
  eng::Transform* cam = CameraTransform();
  cam->SetForward(dir);
  rollbackDistance = Float("Distance") * Mathf::Clamp01(Float("SpeedRollback") * velocityFilter.GetValue().magnitude());
  cam->SetPosition(cameraTarget - cam->forward() * targetDistance);
}

void VehicleCameraMode::UpdateAutoReset() {
  if (!Bool("AutoReset")) return;
  Orbit::AutoTurnParams p{Float("AutoResetTimeout"), Float("WhenRotateSpeed"), Float("AutoTurnMinSpeed"),
                          Float("AutoTurnMaxSpeed"), Float("AutoTurnAcceleration")};
  Orbit::AutoTurn(p, turn, rotX, rotY, targetVelocity, -Float("DefaultYRotation") * Mathf::Deg2Rad,
                  rotationInputTimeout, eng::Time::deltaTime());
}

}  // namespace Game::GlobalComponent
