// The rope: a shot at the point under the rope crosshair. A steep wall within reach pulls the character
// through the air to it (rope flight), a movable object, character or vehicle is yanked toward it (drag),
// anything else is a visible miss. Shots are a cooldown apart and each stage start costs stamina. The
// visible line is RopeNamespace::Rope; this side does the physics and the stages.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/VehiclePush.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/FightTarget.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/GlobalComponent/PointSoundManager.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Traffic/PseudoDynamicObject.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Weapons/WeaponController.h"
#include "RopeNamespace/Rope.h"
#include "eng/anim/Animator.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/physics/Physics.h"
#include "eng/render/Camera.h"

namespace Game::Character::CharacterController {

namespace {
constexpr float kIgnoreNearerThan = 1;     // hits this close to the camera ray's start are not targets
constexpr float kHopSpeed = 10;            // a rope flight from the ground starts with this hop
constexpr float kArrivalSteps = 10;        // the flight is over when the target is fewer steps away
constexpr float kArrivalStandOff = 0.5f;   // the character clings this far out from the wall point
constexpr float kPullFactor = 6;           // the pull on ragdolls and small bodies, along and up
constexpr float kVehiclePull = 1.5f;       // the pull on large bodies
// Bounds the climb through the parents in Drag when none of them is named hips.
constexpr int kHipsSearchDepth = 20;
constexpr float kButtonDelay = 0.5f;
}  // namespace

bool AnimationController::LayerInLayerMask(int layer, eng::LayerMask mask) { return mask.Contains(layer); }

// Measured from the present body position at each call, so it changes during a flight. Drag
// negates it to pull toward the character. Without a body it is zero.
eng::Vector3 AnimationController::targetDirection() const {
  const eng::Rigidbody* body = rbody.get();
  return body ? (target.point - body->position()).normalized() : eng::Vector3::zero();
}

float AnimationController::targetDistance() const {
  const eng::Rigidbody* body = rbody.get();
  return body ? eng::Vector3::Distance(target.point, body->position()) : 0.0f;
}

bool AnimationController::RopeCooldownPassed() const { return eng::Time::time() - cooldownStartTime > cooldownTime; }

// ShootRope gives up a shot while either animation state is playing.
bool AnimationController::RopeAnimationsFinished() const { return !InBaseState("RopeDrag") && !InBaseState("Fail"); }

void AnimationController::SetFlyCamera(bool fly, bool fast) {
  CameraManager* cameras = CameraManager::Instance();
  if (!cameras) return;
  if (!fly) {
    cameras->ResetCameraMode();
    return;
  }
  // A camera mode that cannot be found is logged, and the rope stage goes on without it.
  try {
    cameras->SetMode(Modes::Type::Fly, fast);
  } catch (const std::out_of_range& e) {
    eng::Log::Warning(e.what());
  }
}

// ---- the stage ----

void AnimationController::HandleRopeStage() {
  if (!rope) {
    // The flag limits the warning to one, since this runs again on later steps.
    if (!missingRopeLogged) eng::Log::Warning(gameObject()->name() + " has no rope: it cannot shoot one");
    missingRopeLogged = true;
    return;
  }
  if (!_gliding)
    if (eng::GameObject* model = CharacterModel.get()) model->transform()->SetLocalRotation(eng::Quaternion::identity());
  // Drops a stage left over from a rope that was ended elsewhere, so the switch below cannot
  // resume it.
  if (!ropeIsActive) ropeState = RopeShootState::Default;
  // The flying camera is shared by gliding and rope flight. Landing or reaching a wall ends it
  // here, whichever of them switched it on.
  if (flyCameraEnabled && (AnimOnGround || animState == AnimState::WallClimb)) {
    SetFlyCamera(false, false);
    if (_hasWall)
      if (CameraManager* cameras = CameraManager::Instance())
        if (Modes::CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode("WallClimb");
    flyCameraEnabled = false;
  }
  HideShowButtons();
  // The request matters for starting. Once ropeIsActive is set, the stage runs on without the
  // button.
  const bool wanted = input.shootRope && RopeCooldownPassed();
  if (wanted && !ropeIsActive) {
    // JumpOffTheWall must come first: it leaves the wall state, which would otherwise cancel the
    // rope in the Default case below.
    if (animState == AnimState::WallClimb) JumpOffTheWall();
    ropeIsActive = true;
  } else if (!wanted && !ropeIsActive) {
    return;
  }
  switch (ropeState) {
    case RopeShootState::FlyStarting: RopeFlyStart(); break;
    case RopeShootState::DragStarting: Drag(); break;
    case RopeShootState::Flying: RopeFlying(); break;
    case RopeShootState::Default:
      if (animState == AnimState::WallClimb) RopeFlyCancel();
      if (input.shootRope) ShootRope();
      break;
  }
}

void AnimationController::HideShowButtons() {
  if (eng::GameObject* sprint = SprintButton.get()) sprint->SetActive(!ropeIsActive && animState != AnimState::WallClimb);
  CharacterController::Player* p = player.get();
  // The comparison is strict, so stamina equal to StaminaCost still shows the buttons. Without a
  // player only aiming hides them.
  const bool hide = (p && p->stats.stamina.Current < StaminaCost) || animState == AnimState::MoveAim;
  for (const eng::Ref<eng::GameObject>& button : ShootRopeButtons) {
    eng::GameObject* b = button.get();
    if (!b) continue;
    if (hide) b->SetActive(false);
    else ActivateObjectWithDelay(*b, kButtonDelay);
  }
  // Restarts the wait, so the delay counts from the moment the reason for hiding ends.
  if (hide) activateTimer = 0;
}

void AnimationController::ActivateObjectWithDelay(eng::GameObject& button, float delay) {
  if (button.activeSelf()) return;
  if (activateTimer >= delay) {
    button.SetActive(true);
    activateTimer = 0;
  } else {
    // Advances by one fixed step per call for a hidden button: at 0.02 a lone button returns after
    // about 25 calls.
    activateTimer += eng::Time::fixedDeltaTime();
  }
}

// ---- the shot ----

void AnimationController::ShootRope() {
  // Fires at the nearest usable target and starts a stage for it. The successful paths return
  // early and leave the rope active; a miss, a running rope animation or a missing component falls
  // through to the reset at the end.
  if (RopeAnimationsFinished()) {
    if (!RopeCooldownPassed()) return;
    // The cooldown starts with the attempt, so a miss uses it too, whereas stamina is charged only
    // when a stage begins.
    cooldownStartTime = eng::Time::time();
    eng::Camera* cam = cameraTransform ? cameraTransform->GetComponent<eng::Camera>() : nullptr;
    if (!cam) cam = eng::Camera::main();
    TargetManager* aim = TargetManager::Instance();
    RopeNamespace::Rope* line = rope.get();
    eng::Rigidbody* body = rbody.get();
    if (cam && aim && line && body) {
      eng::Ray ray = cam->ScreenPointToRay(aim->RopeAimPosition());
      const eng::Vector3 dir = ray.direction;
      // The length at which the ray has gone maxRopeXZDistance across; a vertical ray has no such length.
      const float c = std::cos(std::asin(eng::Mathf::Clamp(eng::Vector3::Dot(dir, eng::Vector3::up()), -1.0f, 1.0f)));
      // A ray 60 degrees below the horizon has a cosine of 0.5, so a maxRopeXZDistance of 50 gives
      // a reach of 100.
      const float reach = c > 1e-6f ? maxRopeXZDistance / c : eng::Mathf::Infinity;
      std::vector<eng::RaycastHit> hits =
          eng::Physics::RaycastAll(ray, reach, WallsLayerMask | DragLayerMask | DoNotShootThroughThisLayerMask);
      // The loop takes the first usable hit and stops at a blocking layer, so its result depends
      // on this order.
      std::sort(hits.begin(), hits.end(), rayHitComparer);
      eng::Vector3 flat(dir.x, 0, dir.z);
      if (flat != eng::Vector3::zero())
        body->transform()->SetRotation(eng::Quaternion::LookRotation(flat.normalized(), eng::Vector3::up()));
      const eng::Vector3 position = transform()->position();
      auto sound = [&] {
        if (GlobalComponent::PointSoundManager* sounds = GlobalComponent::PointSoundManager::Instance())
          sounds->PlaySoundAtPoint(position, GlobalComponent::TypeOfSound::RopeShoot);
      };
      for (const eng::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        eng::GameObject* go = hit.collider->gameObject();
        const int layer = go->layer();
        // A blocking layer ends the search and the shot becomes a miss, even with a target behind
        // it.
        if (LayerInLayerMask(layer, DoNotShootThroughThisLayerMask)) break;
        // These hits are passed over without blocking, so the ray goes on to what lies behind
        // them.
        if (go->CompareTag("Player") || hit.distance <= kIgnoreNearerThan) continue;
        // Stored before the kind is known. A hit that is neither climbable nor draggable is
        // overwritten by the next one.
        target = hit;
        targetCollider = hit.collider;
        if (!IsSuperFlying && LayerInLayerMask(layer, WallsLayerMask) && IsClimbAngle(hit.normal) && EnableClimbWalls) {
          // The body flies to the shifted point, while the line gets the offset added back and
          // ends on the wall itself.
          target.point = target.point - targetOffset;
          line->ShootTarget(target.point + targetOffset, ropeExpandTime, ropeStraighteningTime, false);
          BeginRopeFlyStage();
          sound();
          return;
        }
        if (LayerInLayerMask(layer, DragLayerMask) && animState != AnimState::WallClimb && !_gliding) {
          sound();
          // The offset from the object's origin lets the line follow a moving target, and Drag
          // uses it later as the point where a large body is pulled.
          movingTargetOffset = hit.point - hit.collider->transform()->position();
          line->ShootMovingTarget(hit.collider->transform(), movingTargetOffset, ropeExpandTime, ropeStraighteningTime,
                                  false);
          BeginDragStage();
          return;
        }
      }
      sound();
      // The line of a miss needs an end even when the cast had none.
      line->ShootFail(dir, std::isfinite(reach) ? reach : maxRopeXZDistance, ropeExpandTime, ropeStraighteningTime,
                      false);
      if ((AnimOnGround || IsSuperFlying) && AnimatorReady()) SetTrigger(Param::RopeFail);
    }
  }
  // Frees the rope for the next request. Without this a miss would leave it active with no stage
  // to end it.
  ropeState = RopeShootState::Default;
  ropeIsActive = false;
}

void AnimationController::RopeFlyReshoot() {
  // The stage must be Default before the shot, since BeginRopeFlyStage and BeginDragStage refuse
  // to start from any other.
  ropeState = RopeShootState::Default;
  ShootRope();
}

// ---- flight ----

void AnimationController::BeginRopeFlyStage() {
  // Guards against charging stamina and restarting the timer for a stage that is already running.
  if (ropeState != RopeShootState::Default) return;
  rbody->SetUseGravity(false);
  if (CharacterController::Player* p = player.get()) p->stats.stamina.SetAmount(-StaminaCost);
  startTime = eng::Time::time();
  ropeState = RopeShootState::FlyStarting;
  if (AnimatorReady()) SetTrigger(Param::ShootRopeFly);
  // From the ground the character first hops, because RopeFlying cancels a flight that touches the
  // ground.
  if (AnimOnGround) {
    velocity.y = kHopSpeed;
    AnimOnGround = false;
    JumpEvent();
  }
}

void AnimationController::RopeFlyStart() {
  // Waits on each step until the delay has passed; the line is already on its way meanwhile.
  if (!(eng::Time::time() - startTime > flyStartDelay)) return;
  // A wall was reached during the delay, so the character clings to it and there is no flight. The
  // trigger is reset so that it cannot start the flight animation afterwards.
  if (_hasWall) {
    if (AnimatorReady()) ResetTrigger(Param::ShootRopeFly);
    animState = AnimState::WallClimb;
    rope->Disable();
    ropeIsActive = false;
    return;
  }
  eng::Rigidbody* body = rbody.get();
  // Earlier motion is removed, so the impulse alone sets the first direction of the flight.
  body->SetVelocity(eng::Vector3::zero());
  velocity = eng::Vector3::zero();
  SetFlyCamera(true, true);
  flyCameraEnabled = true;
  body->AddForce(targetDirection() * ropeStartForce, eng::ForceMode::Impulse);
  ropeState = RopeShootState::Flying;
}

void AnimationController::RopeFlying() {
  eng::Rigidbody* body = rbody.get();
  body->transform()->LookAt(target.point);
  // The start impulse is followed by a steady force whose direction is worked out again from the
  // current position.
  body->AddForce(targetDirection() * ropeForce);
  if (Weapons::WeaponController* weapons = weaponController.get()) weapons->ActivateFists();
  // Takes over the physical speed, so that code reading velocity after the flight continues from
  // the real motion.
  velocity = body->velocity();
  // Cancelling is tested before arrival, so ground, wall contact or a jump wins over a target that
  // is close.
  if (AnimOnGround || _hasWall || input.jump) {
    RopeFlyCancel();
  } else if (targetDistance() < body->velocity().magnitude() * eng::Time::fixedDeltaTime() * kArrivalSteps) {
    // The limit grows with speed. At 30 units a second and a step of 0.02 the body covers 0.6 a
    // step, so it arrives within 6 units.
    RopeFlyFinish();
  } else if (input.shootRope && RopeCooldownPassed()) {
    // A new shot in mid-flight needs the Default stage, or the new stage would refuse to begin.
    ropeState = RopeShootState::Default;
    ShootRope();
  }
}

void AnimationController::RopeFlyFinish() {
  velocity = eng::Vector3::zero();
  rbody->SetVelocity(eng::Vector3::zero());
  ropeState = RopeShootState::Default;
  animState = AnimState::WallClimb;
  ropeIsActive = false;
  // The body is placed directly, half a unit out along the normal, and then turned to face the
  // wall.
  transform()->SetPosition(target.point + target.normal * kArrivalStandOff);
  transform()->SetRotation(eng::Quaternion::LookRotation(-target.normal, eng::Vector3::up()));
  if (RopeNamespace::Rope* line = rope.get()) line->Disable();
}

void AnimationController::RopeFlyCancel() {
  // Only the facing is levelled. The body keeps its velocity, so a cancelled flight carries on as
  // a moving fall.
  eng::Vector3 forward = rbody->transform()->forward();
  forward.y = 0;
  // A body pointing straight up or down has no level heading, and its rotation is left alone.
  if (forward != eng::Vector3::zero())
    transform()->SetRotation(eng::Quaternion::LookRotation(forward.normalized(), eng::Vector3::up()));
  ropeState = RopeShootState::Default;
  ropeIsActive = false;
  if (RopeNamespace::Rope* line = rope.get()) line->Disable();
}

// A collision that starts during a rope flight ends it: at a climbable face of the walls' layers it arrives,
// at anything else of those layers it is cancelled.
void AnimationController::RopeFlightCollision(const eng::Collision& col) {
  if (!ropeIsActive || ropeState != RopeShootState::Flying || col.contacts.empty() || !col.gameObject) return;
  if (!LayerInLayerMask(col.gameObject->layer(), WallsLayerMask)) return;
  // The real contact replaces the point that was aimed at, because RopeFlyFinish places and turns
  // the body from target.
  target.point = col.contacts.front().point;
  target.normal = col.contacts.front().normal;
  if (IsClimbAngle(target.normal)) RopeFlyFinish();
  else RopeFlyCancel();
}

// ---- drag ----

void AnimationController::BeginDragStage() {
  // The same guard as for the flight: one shot pays and starts its timer once.
  if (ropeState != RopeShootState::Default) return;
  if (CharacterController::Player* p = player.get()) p->stats.stamina.SetAmount(-StaminaCost);
  startTime = eng::Time::time();
  ropeState = RopeShootState::DragStarting;
  if (AnimatorReady()) SetTrigger(Param::ShootRopeDrag);
}

void AnimationController::Drag() {
  if (!(eng::Time::time() - startTime > dragDelay)) return;
  // The rope is closed before the target is examined, so the early returns below cannot leave it
  // active.
  rope->Decrease();
  ropeIsActive = false;
  ropeState = RopeShootState::Default;
  eng::Collider* hitCollider = targetCollider.get();
  if (!hitCollider) return;  // gone since the shot
  eng::GameObject* go = hitCollider->gameObject();
  const eng::Vector3 up = eng::Vector3::up();
  // The kinds are tried in order and the first match handles the pull. The general search for a
  // parent rigidbody comes last because it would also match more specific targets.
  if (auto* prop = go->GetComponent<Traffic::PseudoDynamicObject>()) {
    // The prop is made dynamic first, and its rigidbody is fetched afterwards and may be absent.
    prop->ReplaceOnDynamic(eng::Vector3::zero(), eng::Vector3::zero());
    if (eng::Rigidbody* body = prop->OwnRigidbody())
      body->AddForceAtPosition(-targetDirection() * ForceScale(targetDistance()) + up * dragVerticalSpeedComponent,
                               target.point, eng::ForceMode::VelocityChange);
    return;
  }
  if (auto* human = go->GetComponent<Human>()) {
    eng::GameObject* ragdoll = nullptr;
    // The call hands back the ragdoll through its second argument. The pull goes to a body in that
    // ragdoll, and is skipped if there is none.
    human->ReplaceOnRagdoll(true, ragdoll);
    if (eng::Rigidbody* body = ragdoll ? ragdoll->GetComponentInChildren<eng::Rigidbody>() : nullptr)
      Push(*body, kPullFactor, kPullFactor, eng::Vector3::zero());
    return;
  }
  if (auto* npc = go->GetComponent<Enemy::HumanoidStatusNPC>()) {
    // A character that cannot become a ragdoll is not pulled at all, though the shot has been paid
    // for.
    if (!npc->Ragdollable) return;
    Enemy::FightTargetThenCalmDown(npc->BaseNPC_.get(), player.get());
    npc->ReplaceOnRagdoll(true);
    // The hips are asked for after the switch to a ragdoll, since the pull is meant for its body.
    eng::Transform* hips = npc->GetRagdollHips();
    if (eng::Rigidbody* body = hips ? hips->GetComponent<eng::Rigidbody>() : nullptr)
      Push(*body, kPullFactor, kPullFactor, eng::Vector3::zero());
    return;
  }
  eng::Rigidbody* small = go->layer() == SmallDynamicLH ? go->GetComponent<eng::Rigidbody>() : nullptr;
  if (small) {
    // A part of a ragdoll is pulled by its hips, which stay limp while they fly.
    eng::Transform* t = small->transform();
    // Stops at the first ancestor named hips, at the root or after 20 parents, whichever comes
    // first.
    for (int i = 0; i < kHipsSearchDepth && t->name() != "hips" && t->parent(); ++i) t = t->parent();
    eng::Vector3 offset = t->position() - small->position();
    eng::Rigidbody* body = small;
    // If the transform found has no rigidbody of its own, the part that was hit is pulled instead.
    if (eng::Rigidbody* own = t->GetComponent<eng::Rigidbody>()) body = own;
    if (auto* wakeUper = t->GetComponentInChildren<Enemy::RagdollWakeUper>())
      if (wakeUper->CurrentState != Enemy::RagdollState::Ragdolled) wakeUper->SetRagdollWakeUpStatus(false);
    Push(*body, kPullFactor, kPullFactor, offset);
    return;
  }
  // Other targets are pulled by the nearest rigidbody up the hierarchy. Without one the rope
  // simply closes.
  if (eng::Rigidbody* parentBody = go->GetComponentInParent<eng::Rigidbody>()) {
    ReleaseVehicleForPush(parentBody->GetComponent<Vehicle::DrivableVehicle>(), player.get());
    Push(*parentBody, kVehiclePull, 1, movingTargetOffset);
    return;
  }
}

// Earlier motion is cleared so that the result depends on the pull alone, and VelocityChange makes
// it independent of mass. With the target along +x, a ForceScale of 2 and a factor of 6 the body
// gets -12 along x; a vertical component of 1 with the same factor adds 6 upward.
void AnimationController::Push(eng::Rigidbody& body, float directionFactor, float upFactor, const eng::Vector3& offset) {
  body.SetVelocity(eng::Vector3::zero());
  eng::Vector3 pull = -targetDirection() * ForceScale(targetDistance()) * directionFactor +
                      eng::Vector3::up() * dragVerticalSpeedComponent * upFactor;
  // A non-zero offset applies the pull away from the body's position, which can also make it spin.
  body.AddForceAtPosition(pull, body.position() + offset, eng::ForceMode::VelocityChange);
}

}  // namespace Game::Character::CharacterController
