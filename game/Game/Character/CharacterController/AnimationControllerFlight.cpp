// Gliding and super flight. A fast fall with free air below becomes a glide: the fall goes on, steered
// forward with the flying camera. Super flight is free flight for a player with the ability whose resting
// move state is flight: no gravity, the body follows the camera at a cruise speed or lying flat at a sprint,
// keeps its distance from ground and water and slides along static walls.
#include <cmath>

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Human.h"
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
// The ray starts slightly above the position, so that ground level with the feet still lies ahead
// of it.
constexpr float kGlideRayLift = 0.1f;
constexpr float kStickDead = 0.1f;
constexpr float kAimSmoothing = 10;
constexpr float kWaterFollow = 2;
constexpr int kCapsuleAlongY = 1;
constexpr int kCapsuleAlongZ = 2;
const eng::Vector3 kVerticalCentre{0, 1, 0};
const eng::Vector3 kHorizontalCentre{0, 0.55f, 0};

// A contact without a game object counts as not static; otherwise a match with either layer is
// enough.
bool OnStaticLayer(const eng::Collision& col, int simple, int complex) {
  if (!col.gameObject) return false;
  int layer = col.gameObject->layer();
  return layer == simple || layer == complex;
}
}  // namespace

// ---- gliding ----

bool AnimationController::EnoughHeightForGlide() {
  // A glide under way is not measured again, so it can go on below MinHeightForGlide until the
  // fall slows or the ground check ends it.
  if (_gliding) return true;
  eng::Vector3 from = transform()->position() + eng::Vector3::up() * kGlideRayLift;
  std::vector<eng::RaycastHit> hits =
      eng::Physics::RaycastAll(from, eng::Vector3::down(), MinHeightForGlide, advancedSettings.GroundLayerMask);
  std::sort(hits.begin(), hits.end(), rayHitComparer);
  // Triggers are not ground. One solid hit within MinHeightForGlide refuses the glide.
  for (const eng::RaycastHit& h : hits)
    if (h.collider && !h.collider->isTrigger()) return false;
  return true;
}

// HandleAirborneVelocities calls this with the wanted state while a player is in the air. The
// camera changes only when the state does, but the horizontal velocity is written anew on every
// call with true.
void AnimationController::SetGliding(bool setGliding) {
  if (!setGliding) {
    // Returning here keeps repeated calls with false from resetting a camera mode that gliding did
    // not set.
    if (!_gliding) return;
    SetFlyCamera(false, false);
    flyCameraEnabled = false;
    _gliding = false;
    return;
  }
  if (!_gliding) {
    SetFlyCamera(true, false);
    flyCameraEnabled = true;
    _gliding = true;
  }
  // A steered fall: forward along the body's facing, plus the stick; the vertical speed stays.
  velocity.x = velocity.z = 0;
  eng::Vector3 forward = rbody->rotation() * eng::Vector3::forward();
  forward.y = 0;
  // camMove is a world direction and is added without the body's rotation. With a centred stick
  // only the forward part at superheroAirSpeed remains.
  velocity = velocity + forward.normalized() * superheroAirSpeed +
             eng::Vector3(input.camMove.x, 0, input.camMove.z) * superheroFastAirSpeed;
}

// ---- super flight ----

void AnimationController::ManageSuperFlying() {
  if (!UseSuperFly) return;
  // The wish is compared with the current state, so start and stop run once per change and not on
  // each step.
  const bool wantsToFly = PlayerIsFlying();
  // The glide ends first, which releases its camera and flag before the flight starts.
  if (wantsToFly && _gliding) SetGliding(false);
  if (wantsToFly && !IsSuperFlying) StartSuperFlying();
  else if (!wantsToFly && IsSuperFlying) StopSuperFlying();
}

void AnimationController::StartSuperFlying() {
  if (CharacterController::Player* p = player.get()) p->AbortMoveToCar();
  // This drag slows the body when SuperFlyMove returns early without a stick; StopSuperFlying
  // calls ResetDrag.
  rbody->SetDrag(1);
  // The two flight flags remember what this flight granted, so the stop takes back just that,
  // whatever the settings say by then.
  if (Human* human = Humanoid()) {
    if (RDCollInvulOnFly) {
      human->SetRDCollInvul(true);
      flightCollInvul = true;
    }
    if (RDExpInvulOnFly) {
      human->SetRDExpInvul(true);
      flightExpInvul = true;
    }
  }
  SwitchButtonsState();
  IsSuperFlying = true;
  StartSuperFlyEvent();
}

void AnimationController::StopSuperFlying() {
  ResetDrag();
  ResetCollisionNormal();
  if (Human* human = Humanoid()) {
    if (flightCollInvul) human->SetRDCollInvul(false);
    if (flightExpInvul) human->SetRDExpInvul(false);
  }
  flightCollInvul = flightExpInvul = false;
  SwitchButtonsState();
  IsSuperFlying = false;
  StopSuperFlyEvent();
  // A sprint can leave the body pitched. Only the yaw is kept, so (70, 120, 0) becomes (0, 120,
  // 0), and the rigidbody gets the same rotation as the transform.
  transform()->SetRotation(eng::Quaternion::Euler(0, transform()->eulerAngles().y, 0));
  rbody->SetRotation(transform()->rotation());
  SetCapsuleToVertical();
}

// Switching this off in mid-flight withdraws the protection at once; switching it on takes effect
// at the next StartSuperFlying.
void AnimationController::SetCollisionInvulStatus(bool status) {
  RDCollInvulOnFly = status;
  if (!status && flightCollInvul) {
    if (Human* human = Humanoid()) human->SetRDCollInvul(false);
    flightCollInvul = false;
  }
}

void AnimationController::SetExplosionInvulStatus(bool status) {
  RDExpInvulOnFly = status;
  if (!status && flightExpInvul) {
    if (Human* human = Humanoid()) human->SetRDExpInvul(false);
    flightExpInvul = false;
  }
}

// Flips each button's own active state. A call within FlyInputsCD of the last flip is dropped, not
// postponed.
void AnimationController::SwitchButtonsState() {
  const float now = eng::Time::time();
  if (now - FlyInputsCDstart < FlyInputsCD) return;
  for (const eng::Ref<eng::GameObject>& button : FlyInputs)
    if (eng::GameObject* b = button.get()) b->SetActive(!b->activeSelf());
  FlyInputsCDstart = now;
}

// The first button speaks for the whole list: if it is still hidden once FlyInputsCD has passed,
// the buttons are all shown. An empty list does nothing.
void AnimationController::AutoResetButtonsState() {
  eng::GameObject* first = FlyInputs.empty() ? nullptr : FlyInputs.front().get();
  if (!first || first->activeSelf() || eng::Time::time() - FlyInputsCDstart < FlyInputsCD) return;
  for (const eng::Ref<eng::GameObject>& button : FlyInputs)
    if (eng::GameObject* b = button.get()) b->SetActive(true);
}

void AnimationController::SetCapsuleToVertical() {
  eng::CapsuleCollider* c = capsule.get();
  if (!c || c->direction() == kCapsuleAlongY) return;
  c->SetDirection(kCapsuleAlongY);
  c->SetCenter(kVerticalCentre);
}

void AnimationController::SetCapsuleToHorizontal() {
  eng::CapsuleCollider* c = capsule.get();
  if (!c) return;
  if (c->direction() != kCapsuleAlongZ) c->SetDirection(kCapsuleAlongZ);
  if (c->center() != kHorizontalCentre) c->SetCenter(kHorizontalCentre);
}

// Works out a look rotation, limits it near ground and water, replaces it near walls, applies it
// to transform and rigidbody, and sets the velocity last. The order matters because the velocity
// uses the corrected direction f and the new facing.
void AnimationController::SuperFlyMove(const eng::Vector3& lookDelta) {
  eng::Rigidbody* body = rbody.get();
  eng::Transform* self = transform();
  const float dt = eng::Time::deltaTime();
  eng::Quaternion yaw = eng::Quaternion::identity();
  eng::Quaternion pitch = eng::Quaternion::identity();
  const eng::Quaternion r0 = self->rotation();
  eng::Vector3 f = cameraTransform ? cameraTransform->forward() : self->forward();
  body->SetUseGravity(false);

  flyNearWalls = collisionNormal != eng::Vector3::zero();
  // resetNearWalls forces the wall branch for one step even without a contact normal.
  if (resetNearWalls) {
    flyNearWalls = true;
    resetNearWalls = false;
  }
  const float stickX = input.inputMove.x, stickY = input.inputMove.y;
  const bool stick = std::fabs(stickY) >= kStickDead || std::fabs(stickX) >= kStickDead;
  if (input.sprint) {
    // The angle is negated because a positive turn about the right axis looks down. A lookDelta
    // with y 1 and z 1 gives 45, a pitch of -45, which reads back as 315.
    float a = std::atan2(lookDelta.y, lookDelta.z) * eng::Mathf::Rad2Deg;
    if (input.smoothAimRotation) a *= dt * kAimSmoothing;
    pitch = eng::Quaternion::AngleAxis(-a, eng::Vector3::right());
  } else if (stick || Attack().Aim) {
    float a = std::atan2(lookDelta.x, lookDelta.z) * eng::Mathf::Rad2Deg;
    if (input.smoothAimRotation) a *= dt * kAimSmoothing;
    yaw = eng::Quaternion::AngleAxis(a, eng::Vector3::up());
  }
  const eng::Vector3 euler = (r0 * yaw * pitch).eulerAngles();
  float ex = euler.x;
  const float ey = euler.y;

  Character::SurfaceSensor* sensor = SurfaceSensor.get();
  const bool aboveWater = sensor && sensor->CurrSurfaceStatePack().AboveWater;
  const bool inWater = sensor && sensor->CurrSurfaceStatePack().InWater;
  const bool nearSurface = AnimOnGround || aboveWater || inWater;
  if (nearSurface) {
    // At most a shallow dive (x read back in [0, 360): below 180 looks down).
    if (ex < 180 && ex > MaxAngleNearTheGround) ex = MaxAngleNearTheGround;
    // f is not normalized again, so a steep look down gives a slow level flight: 60 degrees down
    // leaves half the speed.
    if (f.y < 0 && stickY > 0) f.y = 0;
  }
  if (inWater) {
    eng::Vector3 p = self->position();
    // Only the height changes. At a step of 0.02 the body closes 4 percent of the gap to the water
    // surface.
    self->SetPosition(eng::Vector3::Lerp(p, {p.x, sensor->CurrWaterSurfaceHeight(), p.z}, kWaterFollow * dt));
  }
  eng::Quaternion turned;
  // Near a wall the body keeps its rotation, so it does not turn into the wall. A heading into it
  // loses the part along the normal and becomes a slide at full length.
  if (flyNearWalls) {
    turnAnimMult = -1;
    if (eng::Vector3::Dot(f, collisionNormal) < 0 && stickY > 0)
      f = eng::Vector3::ProjectOnPlane(f, collisionNormal).normalized();
    turned = r0;
  } else {
    turnAnimMult = 1;
    turned = eng::Quaternion::Euler(ex, ey, 0);
  }
  float speed, strafeSpeed;
  if (input.sprint) {
    speed = SuperFlySprintSpeed;
    strafeSpeed = 0;
    self->SetRotation(turned);
    SetCapsuleToHorizontal();
  } else {
    speed = stickY >= 0 ? SuperFlySpeed : SuperFlyBackwardsSpeed;
    strafeSpeed = SuperFlyStrafeSpeed;
    // Blending towards yaw alone stands the body up gradually after a sprint.
    self->SetRotation(eng::Quaternion::Slerp(self->rotation(), eng::Quaternion::Euler(0, ey, 0), dt * FlyRotationLerpMult));
    SetCapsuleToVertical();
  }
  body->SetRotation(self->rotation());
  // No stick: the body coasts and slows by its drag.
  if (!stick) return;
  if (input.sprint) {
    // Near a surface the flattened camera direction is used, since the body itself may still be
    // pitched down.
    eng::Vector3 direction = nearSurface ? f : self->forward();
    body->SetVelocity(direction * forwardAmount * speed);
  } else {
    eng::Vector3 right = cameraTransform ? cameraTransform->right() : self->right();
    body->SetVelocity(f * forwardAmount * speed + right * strafeAmount * strafeSpeed);
  }
}

// ---- contacts ----

void AnimationController::OnCollisionEnter(const eng::Collision& col) {
  // The rope handles the contact first and makes its own checks; the normal below is stored for
  // super flight alone.
  RopeFlightCollision(col);
  if (IsSuperFlying && OnStaticLayer(col, SimpleObjectsLH, ComplexObjectsLH)) collisionNormal = col.impulse.normalized();
}

void AnimationController::OnCollisionExit(const eng::Collision& col) {
  // Clearing the normal lets SuperFlyMove turn freely again. Exits outside super flight are
  // ignored, so StopSuperFlying calls ResetCollisionNormal itself.
  if (IsSuperFlying && OnStaticLayer(col, SimpleObjectsLH, ComplexObjectsLH)) collisionNormal = eng::Vector3::zero();
}

}  // namespace Game::Character::CharacterController
