#include "Game/Character/FlyCameraMode.h"

#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/Config/FlyConfig.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Utils/Math.h"
#include "Game/UI/Controls.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"

namespace Game::GlobalComponent {

ENG_REGISTER_TYPE(FlyCameraMode);

using eng::Mathf;
using Game::Character::Utils::Math;
namespace Orbit = Game::Character::Modes::Orbit;
namespace Input = Game::Character::Input;

eng::Vector3 FlyCameraMode::TargetPosition() const { return Target ? Target->position() : cameraTarget; }

void FlyCameraMode::Init() {
  CameraMode::Init();
  eng::Vector3 target = TargetPosition();
  if (LerpFromLastPos) targetPos = target;
  if (eng::Transform* cam = CameraTransform()) cam->LookAt(cameraTarget);
  auto* set = GetComponent<Character::Config::FlyConfig>();
  config = set;
  // Each flight starts from the set's own values.
  if (set) set->LoadDefault();
  lastTargetPos = target;
  if (dbgRing && !debugRing) debugRing = Orbit::CreateDebugRing();
  targetVelocity = eng::Vector3::zero();
  targetFilter = Input::PositionFilter(10, 1.0f);
  targetFilter.Reset(target);
  velocityFilter = Input::PositionFilter(10, 1.0f);
  velocityFilter.Reset(eng::Vector3::zero());
  turn.resetTimeout = 0;
}

void FlyCameraMode::OnActivate() {
  if (config) config->SetCameraMode(DefaultConfiguration);
  targetVelocity = eng::Vector3::zero();
  activateTimeout = 1;
}

void FlyCameraMode::Reset() { activateTimeout = 1; }

void FlyCameraMode::GameUpdate() {
  CameraMode::GameUpdate();
  if (!config) return;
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
  if (dz.sqrMagnitude() > Mathf::Epsilon && !Orbit::DeadZoneGoal(targetPos, goal, dz, *CameraTransform(), goal)) return;
  targetPos = eng::Vector3::SmoothDamp(targetPos, goal, springVelocity, Float("Spring"), eng::Time::deltaTime());
}

void FlyCameraMode::UpdateCollision() {
  if (!collision) collision = Character::CollisionSystem::CameraCollision::Instance();
  eng::Vector3 aim = targetPos + GetOffsetPos();
  Orbit::UpdateCollision(collision.get(), aim, GetTargetHeadPos(), CameraTransform()->forward(),
                         Float("Distance") + rollbackDistance, targetDistance, coll, eng::Time::deltaTime());
}

eng::Vector3 FlyCameraMode::GetOffsetPos() const {
  eng::Transform* cam = CameraTransform();
  if (!cam || !config) return eng::Vector3::zero();
  return Orbit::OffsetPos(*cam, Vector3Or("TargetOffset", eng::Vector3::zero()));
}

void FlyCameraMode::PostUpdate() {
  Input::InputManager* hub = InputManager.get();
  if (!config || !CameraTransform()) return;
  if (hub && hub->GetInput<bool>(Input::InputType::Reset, false)) activateTimeout = 0.1f;
  UpdateFOV();
  RotateCamera();
  UpdateDistance();
  UpdateDir();
}

void FlyCameraMode::UpdateFOV() { ViewCamera->fieldOfView = Float("FOV"); }

void FlyCameraMode::RotateCamera() {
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

void FlyCameraMode::UpdateDistance() {
  cameraTarget =
      eng::Vector3::LerpUnclamped(targetPos + GetOffsetPos(), GetTargetHeadPos(), 1.0f - coll.currCollisionTargetDist);
}

void FlyCameraMode::UpdateDir() {
  activateTimeout -= eng::Time::deltaTime();
  if (activateTimeout > 0) {
    rotY = Orbit::TravelPitch(velocityFilter.GetValue());
    if (Target) rotX = Orbit::Heading(Target->forward());
  }
  UpdateAutoReset();
  eng::Vector3 dir;
  Math::ToCartesian(rotX, rotY, dir);
  eng::Transform* cam = CameraTransform();
  cam->SetForward(dir);
  rollbackDistance = Float("Distance") * Mathf::Clamp01(Float("SpeedRollback") * velocityFilter.GetValue().magnitude());
  cam->SetPosition(cameraTarget - cam->forward() * targetDistance);
  lastTargetPos = targetPos;
}

void FlyCameraMode::UpdateAutoReset() {
  if (!Bool("AutoReset")) return;
  Orbit::AutoTurnParams p{Float("AutoResetTimeout"), Float("WhenRotateSpeed"), Float("AutoTurnMinSpeed"),
                          Float("AutoTurnMaxSpeed"), Float("AutoTurnAcceleration")};
  Orbit::AutoTurn(p, turn, rotX, rotY, targetVelocity, Orbit::TravelPitch(velocityFilter.GetValue()),
                  rotationInputTimeout, eng::Time::deltaTime());
}

}  // namespace Game::GlobalComponent
