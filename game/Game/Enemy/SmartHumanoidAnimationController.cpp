/*
 * Drives a humanoid's body and animator from one input record. Move turns the input into local
 * turn, forward and strafe amounts, rotates the root, probes the ground, picks the friction and
 * then writes animator parameters and body velocity. The animator calls back into OnAnimatorMove,
 * which on the ground replaces that velocity with root motion, and into OnAnimatorIK, which aims
 * the gaze. Init must bind the animator, rigidbody and root first, as Move does nothing without
 * them; DeInit gives gravity, root motion and the collider's material back.
 */
#include "Game/Enemy/SmartHumanoidAnimationController.h"

#include <cmath>
#include <limits>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Effects/Explosion.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/math/Ray.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Enemy {

using Character::CharacterController::MeleeAttackState;
using Character::CharacterController::RangedAttackState;

namespace {
// The ground ray starts 0.1 above the root, so a root level with the floor does not start inside
// it, and reaches 0.5 - 0.1 = 0.4 below the root.
constexpr float GroundRayLift = 0.1f;
constexpr float GroundRayLength = 0.5f;
constexpr float WallAheadDistance = 0.4f;
constexpr float RobotRayLift = 3;
constexpr float RobotRayLength = 5;
constexpr float DampTime = 0.1f;
const char* const RobotTag = "Robot";
}  // namespace

void SmartHumanoidAnimationController::Reflect(eng::TypeBuilder<SmartHumanoidAnimationController>& t) {
  using S = SmartHumanoidAnimationController;
  t.Field("DebugLog", &S::DebugLog)
      .Field("AutoTurnThresholdAngle", &S::AutoTurnThresholdAngle)
      .Field("AutoTurnSpeed", &S::AutoTurnSpeed)
      .Field("StationaryTurnSpeed", &S::StationaryTurnSpeed)
      .Field("MovingTurnSpeed", &S::MovingTurnSpeed)
      .Field("MoveSpeedMultiplier", &S::MoveSpeedMultiplier)
      .Field("GroundLayerMask", &S::GroundLayerMask)
      .Field("GroundStickyEffect", &S::GroundStickyEffect)
      .Field("ZeroFrictionMaterial", &S::ZeroFrictionMaterial)
      .Field("HighFrictionMaterial", &S::HighFrictionMaterial)
      .Field("GravityMultiplier", &S::GravityMultiplier)
      .Field("LookAtWeights", &S::LookAtWeights_)
      .Field("SmashPrefab", &S::SmashPrefab);
}

void SmartHumanoidAnimationController::Awake() {
  // The ray cast can report no more hits than this buffer holds. Its size also tells Init whether
  // the hashes below have been made.
  currentHits.resize(GroundHitsBuffer);
  auto h = [](const char* name) { return eng::Animator::StringToHash(name); };
  hForward = h("Forward");
  hTurn = h("Turn");
  hStrafeDir = h("StrafeDir");
  hShootSpeed = h("ShootSpeed");
  hOnGround = h("OnGround");
  hStrafe = h("Strafe");
  hIsMoving = h("IsMoving");
  hDoMelee = h("DoMelee");
  hDoSmash = h("DoSmash");
  hRangedWeaponShoot = h("RangedWeaponShoot");
  hRangedWeaponRecharge = h("RangedWeaponRecharge");
  hForceGet = h("ForceGet");
  hDeadInCar = h("DeadInCar");
  hMelee = h("Melee");
  hMeleeWeaponType = h("MeleeWeaponType");
  hRangedWeaponType = h("RangedWeaponType");
  hVehicleType = h("VehicleType");
  hStartInCar = h("StartInCar");
}

void SmartHumanoidAnimationController::Init(BaseNPC* npc) {
  if (!npc) return;
  // Init may run before the engine has called Awake, and the parameter hashes must exist by the
  // first Move.
  if (currentHits.empty()) Awake();
  controlledAnimator = npc->NPCAnimator.get();
  rbody = npc->NPCRigidbody.get();
  rootTransform = npc->transform();
  eng::Collider* collider = nullptr;
  if (eng::GameObject* model = npc->RootModel.get()) collider = model->GetComponent<eng::Collider>();
  if (!collider) collider = npc->gameObject()->GetComponent<eng::Collider>();
  mainCollider = collider;
  if (collider) ownMaterial = collider->sharedMaterial();
  // Null matches no material, so the first SetFriction call with a material applies it.
  appliedMaterial = nullptr;
  isRobot = npc->gameObject()->CompareTag(RobotTag);
  // Starting as airborne makes the first ground contact count as a landing, so the fall callback
  // fires then too, with whatever vertical speed the body has.
  onGround = false;
  velocity = eng::Vector3::zero();
  if (eng::Animator* animator = controlledAnimator.get()) animator->SetCallbackReceiver(this);
}

void SmartHumanoidAnimationController::DeInit() {
  if (eng::Rigidbody* body = rbody.get()) body->SetUseGravity(true);
  if (eng::Animator* animator = controlledAnimator.get()) {
    animator->SetApplyRootMotion(true);
    // Another receiver may have registered in the meantime; it is left in place.
    if (animator->callbackReceiver() == this) animator->SetCallbackReceiver(nullptr);
  }
  if (eng::Collider* collider = mainCollider.get()) collider->SetSharedMaterial(ownMaterial);
  appliedMaterial = nullptr;
  controlledAnimator.Reset();
  rbody.Reset();
  mainCollider.Reset();
  rootTransform.Reset();
}

// Reads back the flag that StartInCar last wrote, so the animator itself holds this state.
bool SmartHumanoidAnimationController::CantMove() const {
  eng::Animator* animator = controlledAnimator.get();
  return animator && animator->GetBool(hForceGet);
}

void SmartHumanoidAnimationController::StartInCar(Vehicle::VehicleType type, bool force, bool driverDead) {
  eng::Animator* animator = controlledAnimator.get();
  if (!animator) return;
  animator->SetInteger(hVehicleType, static_cast<int>(type));
  animator->SetBool(hForceGet, force);
  animator->SetBool(hDeadInCar, driverDead);
  animator->SetTrigger(hStartInCar);
}

void SmartHumanoidAnimationController::Smash(HitEntity* owner, const std::vector<eng::GameObject*>& ignored) {
  eng::GameObject* prefab = SmashPrefab.get();
  eng::Transform* root = rootTransform.get();
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  if (!prefab || !root || !pools) return;
  // The blast appears one unit ahead of the root, because forward has length one.
  eng::GameObject* blast = pools->GetFromPool(prefab, root->position() + root->forward(), root->rotation());
  if (auto* explosion = blast ? blast->GetComponent<Effects::Explosion>() : nullptr) explosion->Init(owner, ignored);
}

void SmartHumanoidAnimationController::ConvertInput() {
  eng::Transform* root = rootTransform.get();
  eng::Vector3 d = root->InverseTransformDirection(input.CamMove);
  // The angle is in radians, zero straight ahead and positive to the right: input pointing
  // directly right gives about 1.57, with forward 0 and strafe 1.
  turnAmount = std::atan2(d.x, d.z);
  forwardAmount = d.z;
  strafeAmount = d.x;
  // While aiming, the raw input axes replace the forward and strafe amounts, but the turn still
  // comes from the camera-relative direction.
  if (input.AttackState_.Aim) {
    forwardAmount = input.InputMove.y;
    strafeAmount = input.InputMove.x;
  }
}

void SmartHumanoidAnimationController::Move(const Input& in) {
  eng::Animator* animator = controlledAnimator.get();
  eng::Rigidbody* body = rbody.get();
  eng::Transform* root = rootTransform.get();
  if (!animator || !body || !root) return;
  const float dt = eng::Time::deltaTime();
  input = in;
  lookPos = in.LookPos;
  velocity = body->velocity();
  ConvertInput();
  // Standing: a look point far to the side adds a slow turn towards it.
  if (std::fabs(forwardAmount) < 0.01f) {
    eng::Vector3 local = root->InverseTransformDirection(lookPos - root->position());
    float a = std::atan2(local.x, local.z) * eng::Mathf::Rad2Deg;
    // The angle is in degrees here: with AutoTurnSpeed at 2, a point 90 degrees aside adds 90 × 2
    // × 0.001 = 0.18. The sign of the angle picks the side.
    if (std::fabs(a) > AutoTurnThresholdAngle) turnAmount += a * AutoTurnSpeed * 0.001f;
  }
  // The clamp makes walking backwards turn at the stationary speed; a forward amount of 0.5 gives
  // the midpoint of the two.
  float turnSpeed = eng::Mathf::Lerp(StationaryTurnSpeed, MovingTurnSpeed, eng::Mathf::Clamp01(forwardAmount));
  root->Rotate(eng::Vector3::up(), turnSpeed * turnAmount * dt, eng::Transform::Space::World);
  // Must come before the friction and velocity steps, which depend on the fresh onGround, and
  // before velocity.y is zeroed, since the landing callback reports it.
  CheckGround(dt);
  const bool moving = input.CamMove.magnitude() >= std::numeric_limits<float>::denorm_min();
  // High friction keeps a standing body from sliding; a moving or airborne one must not catch on
  // surfaces.
  SetFriction(onGround && !moving ? HighFrictionMaterial : ZeroFrictionMaterial);
  if (onGround) {
    velocity.y = 0;
    if (!moving) velocity.x = velocity.z = 0;
  } else {
    // The vertical part is the current one, so the blend below steers only sideways and leaves the
    // fall untouched.
    eng::Vector3 air(input.CamMove.x * AirSpeed, velocity.y, input.CamMove.z * AirSpeed);
    velocity = eng::Vector3::Lerp(velocity, air, dt * AirControl);
    body->SetUseGravity(true);
    // Normal gravity already acts once, so only the excess is added: a multiplier of 1 adds
    // nothing, 3 adds twice the gravity vector as a force.
    body->AddForce(eng::Physics::gravity() * (GravityMultiplier - 1));
  }
  UpdateAnimator(dt);
  body->SetVelocity(velocity);
}

void SmartHumanoidAnimationController::CheckGround(float dt) {
  eng::Transform* root = rootTransform.get();
  eng::Rigidbody* body = rbody.get();
  const bool wasOnGround = onGround;
  // A body rising faster than this is not probed, and onGround keeps its last value.
  if (velocity.y < MaxCheckGroundVerticalVelocity * 0.5f) {
    onGround = false;
    // Gravity is switched on before the probe and off again only on a hit, so a miss leaves the
    // body falling.
    body->SetUseGravity(true);
    const eng::Ray down(root->position() + eng::Vector3::up() * GroundRayLift, eng::Vector3::down());
    int n = eng::Physics::RaycastNonAlloc(down, currentHits, GroundRayLength, GroundLayerMask.value,
                                          eng::Physics::QTI::Collide, true);
    for (int i = 0; i < n; ++i) {
      const eng::RaycastHit& hit = currentHits[static_cast<size_t>(i)];
      // The query also returns triggers, which are no floor; the first solid hit settles the
      // matter.
      if (!hit.collider || hit.collider->isTrigger()) continue;
      onGround = true;
      const eng::Vector3 ahead = root->position() + eng::Vector3::up() * GroundRayLift;
      // The pull to the floor is left out while rising or with something solid within 0.4 ahead.
      // Otherwise the body moves at most dt × GroundStickyEffect per call, for example 0.02 × 5 =
      // 0.1, and is set upright with its heading kept.
      if (velocity.y <= 0 && !eng::Physics::Raycast(ahead, root->forward(), WallAheadDistance, GroundLayerMask.value,
                                                    eng::Physics::QTI::Ignore)) {
        body->MovePosition(eng::Vector3::MoveTowards(body->position(), hit.point, dt * GroundStickyEffect));
        body->MoveRotation(eng::Quaternion::Euler(0, root->eulerAngles().y, 0));
      }
      body->SetUseGravity(false);
      break;
    }
  }
  if (!wasOnGround && onGround && OnFallImpactCallback) OnFallImpactCallback(std::fabs(velocity.y));
}

void SmartHumanoidAnimationController::SetFriction(const eng::PhysicMaterialAsset& material) {
  eng::Collider* collider = mainCollider.get();
  // An empty material leaves the current one in place, and a repeated one is not set again.
  if (!collider || !material || appliedMaterial == material.get()) return;
  collider->SetSharedMaterial(*material);
  appliedMaterial = material.get();
}

bool SmartHumanoidAnimationController::RobotOrPlayerInFront() const {
  eng::Transform* root = rootTransform.get();
  auto* aiming = Character::CharacterController::TargetManager::Instance();
  if (!root || !aiming) return false;
  eng::RaycastHit hit;
  // Only the nearest hit counts, so an obstacle in between hides whoever stands behind it. The tag
  // is read from the object carrying the collider, not from its parents.
  if (!eng::Physics::Raycast(root->position() + eng::Vector3::up() * RobotRayLift, root->forward(), hit, RobotRayLength,
                             aiming->ShootingLayerMask.value))
    return false;
  eng::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
  return go && (go->CompareTag("Player") || go->CompareTag(RobotTag));
}

void SmartHumanoidAnimationController::UpdateAnimator(float dt) {
  eng::Animator* animator = controlledAnimator.get();
  const AttackState& attack = input.AttackState_;
  // In the air root motion is off and the velocity computed by Move carries the body.
  animator->SetApplyRootMotion(onGround);
  animator->SetBool(hStrafe, attack.Aim);
  animator->SetFloat(hStrafeDir, strafeAmount);
  animator->SetFloat(hForward, forwardAmount, DampTime, dt);
  animator->SetBool(hIsMoving, std::fabs(strafeAmount) >= 0.1f || forwardAmount > 0.1f || forwardAmount < -0.1f);
  // While aiming, the turn parameter keeps its last value.
  if (!attack.Aim) animator->SetFloat(hTurn, turnAmount, DampTime, dt);
  animator->SetBool(hOnGround, onGround);
  animator->SetSpeed(AnimSpeedMultiplier);
  // Cleared on each pass and set again below only during an attack, so neither flag outlasts its
  // attack state.
  animator->SetBool(hDoMelee, false);
  if (isRobot) animator->SetBool(hDoSmash, false);
  // Ranged parameters are written only outside melee; during a melee attack they keep their last
  // values.
  if (attack.MeleeAttackState_ == MeleeAttackState::None) {
    animator->SetInteger(hRangedWeaponType, static_cast<int>(attack.RangedWeaponType));
    animator->SetBool(hRangedWeaponShoot, attack.RangedAttackState_ == RangedAttackState::Shoot);
    animator->SetBool(hRangedWeaponRecharge, attack.RangedAttackState_ == RangedAttackState::Recharge);
    return;
  }
  animator->SetBool(hDoMelee, true);
  // With no robot or player in front, a robot that has a blast prefab smashes instead, and the
  // melee type parameters stay as they were.
  if (isRobot && SmashPrefab && !RobotOrPlayerInFront()) {
    animator->SetBool(hDoSmash, true);
    return;
  }
  animator->SetInteger(hMelee, static_cast<int>(attack.MeleeAttackState_));
  animator->SetInteger(hMeleeWeaponType, static_cast<int>(attack.MeleeWeaponType));
}

void SmartHumanoidAnimationController::OnAnimatorMove() {
  eng::Animator* animator = controlledAnimator.get();
  eng::Rigidbody* body = rbody.get();
  if (!animator || !body) return;
  body->SetRotation(animator->rootRotation());
  const float dt = eng::Time::deltaTime();
  if (onGround && dt > 0) {
    // Turns the clip's displacement into speed: 0.03 in a 0.02 s frame is 1.5 per second before
    // the multiplier. The check above keeps a zero frame time out of the division.
    eng::Vector3 v = animator->deltaPosition() * MoveSpeedMultiplier / dt;
    // Height is left to the ground probe, so vertical motion in the clip does not lift the body.
    v.y = 0;
    body->SetVelocity(v);
  }
}

void SmartHumanoidAnimationController::OnAnimatorIK(int) {
  eng::Animator* animator = controlledAnimator.get();
  if (!animator) return;
  const auto& w = LookAtWeights_;
  animator->SetLookAtWeight(w.weight, w.bodyWeight, w.headWeight, w.eyesWeight, w.clampWeight);
  // A live look target overrides the position from the input; without one, the point given to the
  // last Move stays in use.
  if (eng::Transform* target = lookTarget.get()) lookPos = target->position();
  animator->SetLookAtPosition(lookPos);
}

}  // namespace Game::Enemy
