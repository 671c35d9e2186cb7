// Obstacle climbing and wall climbing. A jump on the ground before a low or medium obstacle becomes a climb
// over it: the clip says when the body is carried up (ClimbStart) and when the climb is over (ClimbEnd).
// With the wall-climbing ability a character in the air next to a steep wall sticks to it and climbs with
// the raw stick, goes over the top edge by a short tween, and leaves it by landing or with a jump.
#include <cmath>

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Tweener.h"
#include "Game/Character/ClimbingSensors.h"
#include "Game/Weapons/WeaponController.h"
#include "RopeNamespace/Rope.h"
#include "eng/anim/Animator.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Character::CharacterController {

namespace {
constexpr float kFaceObstacleTime = 0.3f;
constexpr float kClimbAboveTop = 0.1f;
constexpr float kOverTheEdgeTime = 0.2f;
constexpr float kOverTheEdgeForward = 1 / 1.5f;  // the top point pushed this far forward, in its own frame
constexpr float kContactsAgree = 0.8f;           // contacts whose normals differ more stop the press
}  // namespace

// ---- obstacles ----

void AnimationController::CheckForObstacles() {
  if (!CanClimb()) return;
  obstacle = ObstacleHelper::FindObstacle(transform()->position(), transform()->forward(), MaxmaxHeightObstacle,
                                          MaxmaxHeightObstacle, ObstaclesLayerMask);
  // Nothing taller than a medium obstacle is climbed: the jump of this step stays a jump.
  if (obstacle.Type != ObstacleType::ObstacleLow && obstacle.Type != ObstacleType::ObstacleMedium) return;
  const bool low = obstacle.Type == ObstacleType::ObstacleLow;
  startClimbEvent = false;
  animState = AnimState::Obstacle;
  climbTrigger = true;
  climbTriggerHash = Hash(low ? Param::ClimbLow : Param::ClimbMedium);
  climbVelocity = low ? advancedSettings.climbVelocityLow : advancedSettings.climbVelocityMedium;
  eng::Quaternion face = eng::Quaternion::LookRotation(-obstacle.WallNormal);
  Tweener::Instance()->RotateTo(transform(), eng::Quaternion::Euler(0, face.eulerAngles().y, 0), kFaceObstacleTime);
}

void AnimationController::ClimbStart() {
  startClimbEvent = true;
  if (eng::Rigidbody* body = rbody.get()) body->SetUseGravity(false);
  if (eng::CapsuleCollider* c = capsule.get()) c->SetEnabled(false);
}

void AnimationController::ClimbEnd() {
  startClimbEvent = false;
  animState = defAnimState;
  if (eng::Rigidbody* body = rbody.get()) body->SetUseGravity(true);
  if (eng::CapsuleCollider* c = capsule.get()) c->SetEnabled(true);
}

void AnimationController::ObstacleMove() {
  if (!startClimbEvent) return;
  const float dt = eng::Time::deltaTime();
  eng::Vector3 goal = obstacle.WallPoint + eng::Vector3::up() * kClimbAboveTop;
  transform()->SetPosition(eng::Vector3::SmoothDamp(transform()->position(), goal, obstacleVelocity, dt * climbVelocity, dt));
}

// ---- walls ----

bool AnimationController::IsClimbAngle(const eng::Vector3& normal) const {
  return std::fabs(eng::Vector3::Dot(eng::Vector3::up(), normal)) < climbDotParameter;
}

void AnimationController::WallClimbCheck() {
  if (!climbingSensors && !missingSensorsLogged) {
    missingSensorsLogged = true;
    eng::Log::Warning(gameObject()->name() + " has no climbing sensors: it cannot climb walls");
  }
  if (AnimOnGround) SetHasWall(false);
  else CheckClimbSensors();
  if (animState != AnimState::WallClimb) return;
  if (input.jump && WallNormal != eng::Vector3::zero()) {
    JumpOffTheWall();
    return;
  }
  if (AnimOnGround || !_hasWall) animState = AnimState::Move;
}

void AnimationController::CheckClimbSensors() {
  bool shouldClimbToTop = false;
  if (Character::ClimbingSensors* sensors = climbingSensors.get()) {
    bool wall = false;
    sensors->CheckWall(wall, shouldClimbToTop);
    SetHasWall(wall);
  }
  eng::Rigidbody* body = rbody.get();
  if (input.jump && _hasWall && body->velocity().y > 0) {
    // A jump that is still rising past a wall readies the fists; the grab waits for a later step.
    if (Weapons::WeaponController* weapons = weaponController.get()) weapons->ActivateFists();
    return;
  }
  Character::ClimbingSensors* sensors = climbingSensors.get();
  if (animState == AnimState::WallClimb && shouldClimbToTop && !tweening && sensors && sensors->TopPoint) {
    tweening = true;
    eng::Vector3 local = sensors->TopPoint->localPosition();
    local.z += kOverTheEdgeForward;
    eng::Vector3 over = body->transform()->TransformPoint(local);
    eng::Ref<AnimationController> self(this);
    Tweener::Instance()->MoveTo(body->transform(), over, kOverTheEdgeTime, [self] {
      if (AnimationController* c = self.get()) c->tweening = false;
    });
  } else if (_hasWall && !AnimOnGround && !tweening && !input.jump && ropeState != RopeShootState::FlyStarting) {
    ropeState = RopeShootState::Default;
    animState = AnimState::WallClimb;
    body->SetUseGravity(false);
    strafeAmount = input.inputMove.x;
    forwardAmount = input.inputMove.y;
    if (RopeNamespace::Rope* line = rope.get(); line && line->RopeEnabled()) line->Disable();
  }
}

void AnimationController::OnCollisionStay(const eng::Collision& col) {
  if (animState == AnimState::WallClimb) FaceWall(col);
}

void AnimationController::FaceWall(const eng::Collision& col) {
  WallNormal = eng::Vector3::zero();
  reverseTurn = false;
  for (const eng::ContactPoint& contact : col.contacts) {
    // Normals that disagree (an inner corner) stop the press into the wall.
    if (!reverseTurn && WallNormal != eng::Vector3::zero() && eng::Vector3::Dot(WallNormal, contact.normal) < kContactsAgree)
      reverseTurn = true;
    if (IsClimbAngle(contact.normal)) WallNormal = WallNormal + contact.normal;
  }
  if (WallNormal == eng::Vector3::zero() || !_hasWall) return;
  WallNormal = WallNormal.normalized();
  if (eng::Rigidbody* body = rbody.get())
    body->transform()->SetRotation(eng::Quaternion::LookRotation(-WallNormal, eng::Vector3::up()));
}

void AnimationController::WallClimbMove() {
  eng::Rigidbody* body = rbody.get();
  eng::Transform* t = body->transform();
  eng::Vector3 local = t->InverseTransformDirection(MainAnimator->velocity());
  // The clip moves the body along the wall; a constant forward part keeps it pressed to the wall.
  local.z = reverseTurn ? 0 : ClimbingForwardSpeed;
  body->SetVelocity(t->TransformDirection(local));
}

void AnimationController::JumpOffTheWall() {
  animState = defAnimState;
  if (Character::ClimbingSensors* sensors = climbingSensors.get()) sensors->DisableSensorsForJumpOffTheWall();
  if (eng::Rigidbody* body = rbody.get()) body->AddForce(WallNormal * JumpOffTheWallForce, eng::ForceMode::Impulse);
}

}  // namespace Game::Character::CharacterController
