/*
 * Splits the camera's work between physics steps and frames. Each fixed step feeds the target's
 * position to a filter, lets the collision code adjust the distance, and springs targetPos after
 * the filtered point. PostUpdate then turns look input, movement and idle time into rotX and rotY,
 * and places the camera behind cameraTarget along that direction. The camera's own forward carries
 * state between frames: RotateCamera reads the angles back from it, so turns made by the automatic
 * reset or the auto-aim persist.
 */
#include "Game/Character/Modes/ThirdPersonCameraModeBIG.h"

#include <cmath>

#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/Config/Config.h"
#include "Game/Character/Config/ThirdPersonConfigBIG.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Utils/Math.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/core/Fields.h"

namespace Game::Character::Modes {

using eng::Mathf;
using Utils::Math;

eng::Vector3 ThirdPersonCameraModeBIG::TargetPosition() const { return Target ? Target->position() : cameraTarget; }

void ThirdPersonCameraModeBIG::Init() {
  CameraMode::Init();
  eng::Vector3 target = TargetPosition();
  // When set, the smoothed point starts on the target; when clear, it keeps its old value and is
  // drawn over by later updates.
  if (LerpFromLastPos) targetPos = target;
  if (eng::Transform* cam = CameraTransform()) cam->LookAt(cameraTarget);
  config = GetComponent<Config::ThirdPersonConfigBIG>();
  lastTargetPos = target;
  if (dbgRing && !debugRing) debugRing = Orbit::CreateDebugRing();
  targetVelocity = 0;
  targetFilter = Input::PositionFilter(10, 1.0f);
  // The value too: a frame before the first physics step reads it as the target point.
  targetFilter.Start(target);
  resetTimeout = 0;
}

void ThirdPersonCameraModeBIG::OnActivate() {
  if (config) config->SetCameraMode(DefaultConfiguration);
  // UpdateDir counts this down and holds the view behind the target, at the default pitch, until
  // it runs out.
  activateTimeout = 1;
  targetVelocity = 0;
}

void ThirdPersonCameraModeBIG::Reset() { activateTimeout = 1; }

void ThirdPersonCameraModeBIG::GameUpdate() {
  CameraMode::GameUpdate();
  if (!config) return;
  // With neither spring nor dead zone there is nothing to smooth, so the point is refreshed every
  // frame instead of only in fixed steps.
  if (Float("Spring") <= 0 && Vector2("DeadZone").sqrMagnitude() <= Mathf::Epsilon) targetPos = targetFilter.GetValue();
  UpdateTargetDummy();
}

void ThirdPersonCameraModeBIG::FixedStepUpdate() {
  if (!config || !CameraTransform()) return;
  targetFilter.AddSample(TargetPosition());
  // Must come before the dead-zone return below, or the distance would stop adapting while the
  // target stays inside the ellipse. It therefore works with targetPos from before this step's
  // move.
  UpdateCollision();
  eng::Vector2 dz = Vector2("DeadZone");
  eng::Vector3 goal = targetFilter.GetValue();
  if (dbgRing && dz.sqrMagnitude() > Mathf::Epsilon)
    Orbit::UpdateDebugRing(debugRing.get(), dbgRing, dz, targetPos, *CameraTransform());
  // Without a dead zone the goal stays the filtered position. With one, goal goes in as the
  // filtered position and comes back as the edge point through the same variable, so DeadZoneGoal
  // has to finish reading the one before writing the other.
  if (dz.sqrMagnitude() > Mathf::Epsilon && !Orbit::DeadZoneGoal(targetPos, goal, dz, *CameraTransform(), goal)) return;
  targetPos = eng::Vector3::SmoothDamp(targetPos, goal, springVelocity, Float("Spring"), eng::Time::deltaTime());
}

void ThirdPersonCameraModeBIG::UpdateCollision() {
  if (!collision) collision = CollisionSystem::CameraCollision::Instance();
  eng::Vector3 aim = targetPos + GetOffsetPos();
  // Changes both targetDistance and coll; UpdateDistance and UpdateDir pick them up in the next
  // PostUpdate.
  Orbit::UpdateCollision(collision.get(), aim, GetTargetHeadPos(), CameraTransform()->forward(), Float("Distance"),
                         targetDistance, coll, eng::Time::deltaTime());
}

eng::Vector3 ThirdPersonCameraModeBIG::GetOffsetPos() const {
  eng::Transform* cam = CameraTransform();
  if (!cam || !config) return eng::Vector3::zero();
  return Orbit::OffsetPos(*cam, Vector3Or("TargetOffset", eng::Vector3::zero()));
}

void ThirdPersonCameraModeBIG::PostUpdate() {
  Input::InputManager* hub = InputManager.get();
  if (disableInput || !hub || !config || !CameraTransform()) return;
  // A short hold behind the target, renewed for as long as the reset input reads true. At 0.03
  // seconds a frame it lasts three frames after the last renewal.
  if (hub->GetInput<bool>(Input::InputType::Reset, false)) activateTimeout = 0.1f;
  UpdateFOV();
  Input::Input& rotate = hub->GetInput(Input::InputType::Rotate);
  // The type check keeps std::get from throwing on a value of another kind. This step goes first
  // because it overwrites both angles, which the steps below only adjust.
  if (rotate.Valid && std::holds_alternative<eng::Vector2>(rotate.Value)) RotateCamera(std::get<eng::Vector2>(rotate.Value));
  UpdateFollow();
  UpdateDistance();
  UpdateYRotation();
  UpdateDir();
  UpdateAutoAim();
}

void ThirdPersonCameraModeBIG::UpdateFOV() { ViewCamera->fieldOfView = Float("FOV"); }

void ThirdPersonCameraModeBIG::RotateCamera(const eng::Vector2& mousePosition) {
  rotationInput = mousePosition.sqrMagnitude() > Mathf::Epsilon;
  // Counts the seconds since the last look input; the follow, pitch and reset steps use it to stay
  // out of the player's way.
  rotationInputTimeout += eng::Time::deltaTime();
  if (rotationInput) {
    rotationInputTimeout = 0;
    hasRotated = true;
  }
  Math::ToSpherical(CameraTransform()->forward(), rotX, rotY);
  rotY += Float("RotationSpeedY") * mousePosition.y;
  rotX += Float("RotationSpeedX") * mousePosition.x;
  // Applied even without input, since the pitch has just been read back from the camera and may
  // lie outside the limits.
  rotY = Orbit::ClampPitch(rotY, Float("RotationYMin"), Float("RotationYMax"));
}

void ThirdPersonCameraModeBIG::UpdateFollow() {
  float dt = eng::Time::deltaTime();
  eng::Vector3 step = targetPos - lastTargetPos;
  step.y = 0;
  // The step is capped at 5 units so that a teleport does not pass for huge speed: a jump of 20 in
  // 0.02 seconds counts as 250 per second, not 1000.
  targetVelocity = Ticking(dt) ? Mathf::Min(step.magnitude(), 5.0f) / dt : 0.0f;
  Input::Input& move = InputManager->GetInput(Input::InputType::Move);
  if (move.Valid && std::holds_alternative<eng::Vector2>(move.Value)) {
    eng::Vector2 n = std::get<eng::Vector2>(move.Value).normalized();
    // For a unit vector the sine of this angle is simply n.x: 1 for full right, 0 for straight
    // ahead. The turn fades in over the first second after look input. At speed 5, FollowCoef 1
    // and 0.02 seconds, full right adds 0.02 radians.
    rotX += Mathf::Clamp01(rotationInputTimeout) * targetVelocity * Float("FollowCoef") * std::sin(std::atan2(n.x, n.y)) *
            dt * 0.2f;
  }
}

void ThirdPersonCameraModeBIG::UpdateDistance() {
  // A factor of 1 looks at the offset aim point and 0 at the head; 0.25 lies three quarters of the
  // way to the head.
  cameraTarget = eng::Vector3::LerpUnclamped(targetPos + GetOffsetPos(), GetTargetHeadPos(), 1.0f - coll.currCollisionTargetDist);
}

void ThirdPersonCameraModeBIG::UpdateYRotation() {
  if (rotationInput || !(targetVelocity > 0.1f)) return;
  float dt = eng::Time::deltaTime();
  float pitch = -rotY * Mathf::Rad2Deg;
  // Works in degrees of downward tilt. At speed 5, AutoYRotation 1 and 0.02 seconds, t is 0.1 once
  // a second has passed without input, so a tilt of 30 with a default of 10 becomes 28.
  float t = Mathf::Clamp01(rotationInputTimeout) * Mathf::Clamp01(targetVelocity * Float("AutoYRotation") * dt);
  pitch = Mathf::LerpUnclamped(pitch, Float("DefaultYRotation"), t);
  rotY = -pitch * Mathf::Deg2Rad;
}

void ThirdPersonCameraModeBIG::UpdateDir() {
  activateTimeout -= eng::Time::deltaTime();
  if (activateTimeout > 0) {
    rotY = -Float("DefaultYRotation") * Mathf::Deg2Rad;
    if (Target) rotX = Orbit::Heading(Target->forward());
  }
  eng::Vector3 dir;
  Math::ToCartesian(rotX, rotY, dir);
  // May turn dir but leaves rotX and rotY alone, so it has to run before dir is given to the
  // camera.
  UpdateAutoReset(dir);
  eng::Transform* cam = CameraTransform();
  cam->SetForward(dir);
  cam->SetPosition(cameraTarget - cam->forward() * targetDistance);
  // Stored only now, after UpdateFollow has measured the movement since the previous pass.
  lastTargetPos = targetPos;
}

void ThirdPersonCameraModeBIG::UpdateAutoReset(eng::Vector3& dir) {
  if (!AutoReset) return;
  float dt = eng::Time::deltaTime();
  resetTimeout -= dt;
  // Recent look input keeps rewinding the countdown. With a timeout of 1, the return begins about
  // 1.1 seconds after the last input.
  if (rotationInputTimeout < 0.1f) resetTimeout = AutoResetTimeout;
  if (resetTimeout < 0 && hasRotated) {
    float goalX = Target ? Orbit::Heading(Target->forward()) : rotX;
    float goalY = -Float("DefaultYRotation") * Mathf::Deg2Rad;
    // Takes the short way round the circle: from 350 to 10 degrees is 20, not -340. Once both
    // angles are within 0.1 radians, about 5.7 degrees, the return ends until the player looks
    // around again.
    float dx = Mathf::DeltaAngle(rotX * Mathf::Rad2Deg, goalX * Mathf::Rad2Deg) * Mathf::Deg2Rad;
    if (Mathf::Abs(dx) < 0.1f && Mathf::Abs(goalY - rotY) < 0.1f) hasRotated = false;
    eng::Vector3 goalDir;
    Math::ToCartesian(goalX, goalY, goalDir);
    eng::Vector3 axis = eng::Vector3::Cross(dir, goalDir);
    // Straight behind: turn round about the vertical rather than over the top.
    if (axis.sqrMagnitude() < 1e-10f) axis = eng::Vector3::up();
    // Turns by a share of the remaining angle, so it slows near the goal: at speed 1 and 0.02
    // seconds the share is 0.2, and 90 degrees left gives a turn of 18.
    float angle = Orbit::AngleBetween(dir, goalDir) * Mathf::Clamp01(dt * AutoResetSpeed * 10.0f);
    if (angle > 0) dir = eng::Quaternion::AngleAxis(angle, axis.normalized()) * dir;
  }
}

void ThirdPersonCameraModeBIG::UpdateAutoAim() {
  CharacterController::TargetManager* aim = CharacterController::TargetManager::Instance();
  if (!aim || !aim->UseAutoAim) return;
  eng::Transform* t = aim->AutoAimTarget.get();
  eng::Vector3 o = aim->TargetLocalOffset();
  if (t && !t->gameObject()->activeInHierarchy()) return;
  bool aiming = InputManager->GetInput<bool>(Input::InputType::Aim, false);
  // One pull per aim press: after a finished pull nothing happens until aim is released or the
  // target is gone, which arms it again.
  if (currentAutoAimPerformed) {
    if (aiming && t) return;
    currentAutoAimPerformed = false;
    currentAutoAimDuration = 0;
    return;
  }
  if (!aiming || !t) return;
  float dt = eng::Time::deltaTime();
  eng::Transform* cam = CameraTransform();
  eng::Vector3 toTarget = t->position() + o - cam->position();
  // toTarget keeps its full length, so at the same factor a distant target bends the view more
  // than a near one. Only the direction changes here, not the camera's position.
  eng::Vector3 f = eng::Vector3::Lerp(cam->forward(), toTarget, Mathf::Clamp01(AutoAimSensitivity * dt));
  if (f.sqrMagnitude() > Mathf::Epsilon) cam->SetForward(f.normalized());
  currentAutoAimDuration += dt;
  if (currentAutoAimDuration >= AutoAimDuration) currentAutoAimPerformed = true;
}

void ThirdPersonCameraModeBIG::Reflect(eng::TypeBuilder<ThirdPersonCameraModeBIG>& t) {
  t.Field("AutoResetTimeout", &ThirdPersonCameraModeBIG::AutoResetTimeout)
      .Field("AutoResetSpeed", &ThirdPersonCameraModeBIG::AutoResetSpeed)
      .Field("AutoReset", &ThirdPersonCameraModeBIG::AutoReset)
      .Field("LerpFromLastPos", &ThirdPersonCameraModeBIG::LerpFromLastPos)
      .Field("dbgRing", &ThirdPersonCameraModeBIG::dbgRing)
      .Field("AutoAimSensitivity", &ThirdPersonCameraModeBIG::AutoAimSensitivity)
      .Field("AutoAimDuration", &ThirdPersonCameraModeBIG::AutoAimDuration);
}

}  // namespace Game::Character::Modes
