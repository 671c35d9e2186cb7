// Ground locomotion, turning, crouch, sprint and jumps: the steps of Move that turn the request into the
// amounts the animator reads, the capsule size, the ground check, friction and the vertical and air
// velocities. On the ground the horizontal speed comes from root motion.
#include <cmath>

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/SurfaceSensor.h"
#include "eng/anim/Animator.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Character::CharacterController {

namespace {
constexpr int kFreezeRotationXZ = 80;
constexpr float kStickRayLength = 0.7f;
constexpr float kHeadroomRayLength = 0.7f;
// Counted by FUCounts: the fall velocity is sampled once per this many counts.
constexpr int kFallSampleSteps = 5;

// Compares by value, so that SetFriction writes a material only when it would change something.
bool SameMaterial(const eng::PhysicMaterial& a, const eng::PhysicMaterial& b) {
  return a.dynamicFriction == b.dynamicFriction && a.staticFriction == b.staticFriction &&
         a.bounciness == b.bounciness && a.frictionCombine == b.frictionCombine && a.bounceCombine == b.bounceCombine;
}

// Yaw of the rotation alone.
eng::Quaternion Yaw(const eng::Quaternion& q) { return eng::Quaternion::Euler(0, q.eulerAngles().y, 0); }
}  // namespace

// Scales the request in place, so the later steps that read camMove see the scaled value too.
// Running it twice in one step would apply the multiplier twice.
void AnimationController::ConvertMoveInput() {
  if (!input.sprint) {
    input.camMove = input.camMove * moveToSprintMultiplier;
    input.inputMove = input.inputMove * moveToSprintMultiplier;
  }
  eng::Vector3 local = transform()->InverseTransformDirection(input.camMove);
  // While aiming or flying without a sprint the stick strafes and the body is not turned by it.
  // Otherwise the move direction becomes a turn.
  if (Attack().Aim || (IsSuperFlying && !input.sprint)) {
    turnAmount = 0;
    strafeAmount = input.inputMove.x;
    forwardAmount = input.inputMove.y;
  } else {
    forwardAmount = local.z;
    // The angle is in radians from the body's facing: straight ahead gives 0, directly to the
    // right about 1.57.
    turnAmount = std::atan2(local.x, local.z);
    strafeAmount = local.x;
  }
}

// Adds to turnAmount, so it has to run after ConvertMoveInput, which overwrites it. A character
// that is moving forward or back is left alone.
void AnimationController::TurnTowardsCameraForward() {
  if (std::fabs(forwardAmount) >= 0.01f) return;
  eng::Vector3 local = transform()->InverseTransformDirection(input.lookPos - transform()->position());
  float angle = std::atan2(local.x, local.z) * eng::Mathf::Rad2Deg;
  // Below the threshold the body stays still while the look wanders. Beyond it the turn grows with
  // the angle: 90 degrees at an autoTurnSpeed of 2 adds 0.18.
  if (std::fabs(angle) > advancedSettings.autoTurnThresholdAngle)
    turnAmount += angle * advancedSettings.autoTurnSpeed * 0.001f;
}

void AnimationController::ApplyExtraTurnRotation() {
  if (!CanRotate()) return;
  // forwardAmount blends the two speeds: 0 gives the stationary one, 1 the moving one. With
  // turnAmount 1.57, a speed of 180 and a step of 0.02 the body turns about 5.7 degrees.
  float speed = eng::Mathf::Lerp(advancedSettings.stationaryTurnSpeed, advancedSettings.movingTurnSpeed, forwardAmount);
  transform()->Rotate(eng::Vector3(0, turnAmount * speed * eng::Time::deltaTime(), 0));
}

void AnimationController::ScaleCapsule() {
  eng::CapsuleCollider* c = capsule.get();
  if (!c) return;
  float factor = 1;
  if (animState == AnimState::Crouch && AnimOnGround) factor = advancedSettings.crouchHeightFactor;
  else if (animState == AnimState::Fly || animState == AnimState::FlyAim) factor = advancedSettings.FlyHeightFactor;
  const float height = originalHeight * factor;
  const float dt = eng::Time::deltaTime();
  // The height changes by 4 units a second and the centre by 2, so the lower end stays in place
  // while both move. Going from 2 to 1 takes a quarter of a second.
  if (std::fabs(c->height() - height) > 0.01f) c->SetHeight(eng::Mathf::MoveTowards(c->height(), height, 4 * dt));
  eng::Vector3 centre(0, height * half, 0);
  if (c->center() != centre) c->SetCenter(eng::Vector3::MoveTowards(c->center(), centre, 2 * dt));
}

// False for the states and modes in which the body is meant to leave the ground or is carried by
// something else, so that the snap below does not pull it back.
bool AnimationController::ShouldStickToTheGround() const {
  bool state = animState != AnimState::Jump && animState != AnimState::WallClimb && animState != AnimState::Fly &&
               animState != AnimState::FlyAim;
  return state && !ropeIsActive && !IsSwimming();
}

void AnimationController::AnimOnGroundCheck() {
  // During an obstacle climb the clip events and ObstacleMove control the body, and ground state
  // and gravity stay untouched.
  if (animState == AnimState::Obstacle) return;
  eng::Rigidbody* body = rbody.get();
  Character::SurfaceSensor* sensor = SurfaceSensor.get();
  const bool swimming = IsSwimming();
  if (swimming && !ropeIsActive) {
    body->SetUseGravity(false);
    animState = AnimState::Move;
    SetGliding(false);
  }
  // Kept for the landing test further down, because AnimOnGround may be cleared and set again in
  // between.
  const bool wasOnGround = AnimOnGround;
  bool check = true;
  if (velocity.y < jumpPower * half) {
    AnimOnGround = false;
    // Gravity is switched on as if airborne and off again below once the character is found on the
    // ground.
    if (!IsSuperFlying && !swimming) body->SetUseGravity(true);
  } else if (IsSuperFlying) {
    AnimOnGround = false;
  } else {
    check = false;  // rising fast: the first steps of a jump cannot land again
  }
  if (check) {
    // Without a surface sensor the character counts as airborne whenever this check runs.
    AnimOnGround = sensor && sensor->AboveGround();
    if (AnimOnGround) {
      if (ShouldStickToTheGround() && !IsSuperFlying) {
        eng::Vector3 pos = transform()->position();
        eng::Vector3 ground(pos.x, sensor->CurrGroundSurfaceHeight(), pos.z);
        // Against a wall in front nothing pulls the character down.
        if (velocity.y <= 0 &&
            !eng::Physics::Raycast(pos, transform()->forward(), kStickRayLength, advancedSettings.GroundLayerMask)) {
          eng::Vector3 bodyForward = body->rotation() * eng::Vector3::forward();
          // The snap is faster for a faster walk and for a gap over 0.2. With groundStickyEffect 5
          // and a step of 0.02, a standing character moves at most 0.01 over a small gap but up to
          // 0.5 over a large one.
          float s = std::max(0.1f, eng::Vector3::Dot(velocity, bodyForward));
          if (std::fabs(ground.y - body->position().y) > 0.2f) s = std::max(s, advancedSettings.groundStickyEffect);
          float step = s * eng::Time::deltaTime() * advancedSettings.groundStickyEffect;
          body->SetPosition(eng::Vector3::MoveTowards(body->position(), ground, step));
          body->SetRotation(Yaw(transform()->rotation()));
          if (isPlayer) transform()->SetEulerAngles({0, transform()->eulerAngles().y, 0});
        }
        // Outside the raycast test on purpose of the rule: on the ground glide and gravity end
        // even where a wall prevented the snap.
        SetGliding(false);
        body->SetUseGravity(false);
      }
      if (animState == AnimState::Jump) animState = defAnimState;
    }
  }
  // Holds the last moment in the air, from which CanJump counts its repeat delay.
  if (!AnimOnGround) lastAirTime = eng::Time::time();
  // Runs on the step of landing. The sample below is refreshed afterwards, so the callback gets a
  // velocity from an earlier step, in the body's own frame.
  if (!wasOnGround && AnimOnGround && !IsSuperFlying && OnFallImpactCallback) {
    OnFallImpactCallback(prevFallVelocity);
    velocity.x = velocity.z = 0;
  }
  if (FUCounts >= kFallSampleSteps) {
    prevFallVelocity = transform()->InverseTransformDirection(velocity);
    FUCounts = 0;
  }
}

void AnimationController::SetFriction() {
  eng::Collider* c = coll.get();
  eng::Rigidbody* body = rbody.get();
  if (!c) return;
  // High friction holds a standing character in place; with any move request friction is zero, so
  // it does not hinder the movement.
  const bool standing = AnimOnGround && !IsSuperFlying && input.camMove.magnitude() < eng::Mathf::Epsilon;
  const eng::PhysicMaterial& want = standing ? advancedSettings.highFrictionMaterial : advancedSettings.zeroFrictionMaterial;
  if (!SameMaterial(c->material(), want)) c->SetMaterial(want);
  if (!standing && body->constraints() != kFreezeRotationXZ) body->SetConstraints(kFreezeRotationXZ);
}

void AnimationController::HandleGroundedVelocities() {
  // No fall speed builds up while grounded. A jump then replaces the whole velocity.
  velocity.y = 0;
  if (input.camMove.magnitude() < eng::Mathf::Epsilon) velocity.x = velocity.z = 0;
  if (input.jump && CanJump()) {
    JumpEvent();
    // With velocity.y at jumpPower, AnimOnGroundCheck skips its landing test until the rise has
    // slowed.
    AnimOnGround = false;
    animState = AnimState::Jump;
    velocity = {input.camMove.x * airSpeed, jumpPower, input.camMove.z * airSpeed};
  }
  if (eng::GameObject* model = CharacterModel.get()) model->transform()->SetLocalEulerAngles(eng::Vector3::zero());
}

bool AnimationController::CanJump() {
  eng::Animator* animator = MainAnimator.get();
  if (!animator || !InBaseState("Grounded")) return false;
  if (!(eng::Time::time() > lastAirTime + advancedSettings.jumpRepeatDelayTime)) return false;
  bool stateAllows = animState == AnimState::Move || animState == AnimState::Jump || animState == AnimState::WallClimb ||
                     animState == AnimState::GetInOutVehicle;
  if (!stateAllows) return false;
  eng::CapsuleCollider* c = capsule.get();
  if (!c) return false;
  eng::Vector3 up = transform()->up();
  // The ray starts 0.2 below the top of the capsule's bounds and is 0.7 long, so an upright
  // character needs about 0.5 of free space above.
  eng::Vector3 origin = c->bounds().max() - up * 0.2f;
  return !eng::Physics::Raycast(origin, up, kHeadroomRayLength, advancedSettings.GroundLayerMask);
}

void AnimationController::HandleAirborneVelocities() {
  eng::Rigidbody* body = rbody.get();
  const bool gravity = !ropeIsActive && animState != AnimState::WallClimb;
  body->SetUseGravity(gravity);
  if (useGravityMults) {
    gravityMultiplier = animState == AnimState::Move ? fallGravityMultiplier : jumpGravityMultiplier;
  } else {
    // The target keeps the present vertical speed, so air control blends only the horizontal
    // parts.
    eng::Vector3 airMove(input.camMove.x * airSpeed, velocity.y, input.camMove.z * airSpeed);
    velocity = eng::Vector3::Lerp(velocity, airMove, eng::Time::deltaTime() * airControl);
  }
  if (gravity) {
    eng::Vector3 g = eng::Physics::gravity();
    Human* human = Humanoid();
    eng::Rigidbody* main = human ? human->MainRigidbody() : nullptr;
    float mass = (main ? main : body)->mass();
    // The engine already applies gravity once, so only the difference is added: a multiplier of 2
    // at -9.8 adds another -9.8, and a multiplier of 1 adds nothing.
    eng::Vector3 extra = g * gravityMultiplier - g;
    if (extra.sqrMagnitude() > 0) body->AddForce(extra * mass);
  }
  if (!isPlayer) return;
  velocity = velocity + (body->rotation() * eng::Vector3::forward()) * 0.1f;
  const float fall = body->velocity().y;
  // A fast enough fall ends the jump state; with useGravityMults the next airborne step then uses
  // fallGravityMultiplier.
  if (fall < -jumpToFallSpeed && animState == AnimState::Jump) animState = AnimState::Move;
  // The speed is tested first, so the height ray is cast only in a fast fall. A fall that is too
  // slow passes false and ends a glide.
  SetGliding(fall < -fallToGlideSpeed && EnoughHeightForGlide());
  velocity.y = std::max(velocity.y, -MaxFallSpeed);
}

// Looks for a ceiling over the standing height, not the current one, since a crouched capsule is
// already shorter. A hit forces the crouch although it was not requested.
void AnimationController::PreventStandingInLowHeadroom() {
  if (input.crouch) return;
  eng::CapsuleCollider* c = capsule.get();
  eng::Rigidbody* body = rbody.get();
  if (!c || !body) return;
  // The sphere starts with its lower edge at the body's position, and its centre travels up to
  // originalHeight.
  float r = c->radius() * half;
  eng::Vector3 origin = body->position() + eng::Vector3::up() * r;
  // The character's own capsule is not a ceiling.
  for (const eng::RaycastHit& h : eng::Physics::SphereCastAll(eng::Ray(origin, eng::Vector3::up()), r, originalHeight - r))
    if (h.collider && h.collider->attachedRigidbody() != body) {
      animState = AnimState::Crouch;
      return;
    }
}

}  // namespace Game::Character::CharacterController
