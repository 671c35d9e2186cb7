/*
 * Drives a character's body and animator from one input record. Initialization finds the
 * components; each Move then stores the input, settles the animation state, works on a copy of the
 * body's velocity through the ground, air, climb and rope steps, updates the animator and writes
 * the velocity back. OnAnimatorMove turns the animator's root motion into rotation and ground
 * speed, reading the state and look position that Move left behind. IsSuperFlying cuts across both
 * paths and replaces the walking movement. A character without a capsule or Rigidbody is marked
 * broken, and both methods skip it.
 */
#include "Game/Character/CharacterController/AnimationController.h"

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/ClimbingSensors.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/SurfaceSensor.h"
#include "Game/Weapons/WeaponController.h"
#include "RopeNamespace/Rope.h"
#include "eng/anim/Animator.h"
#include "eng/core/Layers.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Camera.h"
#include "eng/core/Fields.h"

namespace Game::Character::CharacterController {

// A name's position is its identity: GenerateAnimatorHashes stores the hash of name i at index i,
// so a name added in the middle shifts those after it.
const std::array<const char*, AnimationController::kParamCount> AnimationController::ParamNames = {
    "Forward",      "Turn",       "Crouch",        "OnGround",        "Jump",
    "JumpLeg",      "Strafe",     "StrafeDir",     "Sprint",          "Reset",
    "Die",          "ClimbLow",   "ClimbMedium",   "DoMelee",         "Melee",
    "RangedWeaponType", "RangedWeaponShoot", "RangedWeaponRecharge", "GetIn", "GetOut",
    "JumpOut",      "ForceGet",   "MeleeWeaponType", "IsMoving",      "MeleeWeaponAttackSpeed",
    "StartInCar",   "DeadInCar",  "VehicleType",   "CharacterLeftFromVehicle", "NearWall",
    "IsOnWater",    "ShootRopeFly", "ShootRopeDrag", "UseSuperheroLandings", "Flying",
    "RopeFail",     "Gliding",    "IsFlying",      "GroundedSpeedMultiplier",
};

void AnimationController::Reflect(eng::TypeBuilder<AnimationController>& t) {
  using A = AnimationController;
  // The strings are the registered names and need not match the member: lookTarget is bound to
  // lookTarget_.
  t.Field("lookTarget", &A::lookTarget_)
      .Field("jumpPower", &A::jumpPower)
      .Field("airSpeed", &A::airSpeed)
      .Field("superheroAirSpeed", &A::superheroAirSpeed)
      .Field("superheroFastAirSpeed", &A::superheroFastAirSpeed)
      .Field("airControl", &A::airControl)
      .Field("gravityMultiplier", &A::gravityMultiplier)
      .Field("moveToSprintMultiplier", &A::moveToSprintMultiplier)
      .Field("moveSpeedMultiplier", &A::moveSpeedMultiplier)
      .Field("animSpeedMultiplier", &A::animSpeedMultiplier)
      .Field("advancedSettings", &A::advancedSettings)
      .Field("ObstaclesLayerMask", &A::ObstaclesLayerMask)
      .Field("SurfaceSensor", &A::SurfaceSensor)
      .Field("MainAnimator", &A::MainAnimator)
      .Field("useIKLook", &A::useIKLook)
      .Field("DebugLog", &A::DebugLog)
      .Field("SmashExplosion", &A::SmashExplosion)
      .Field("SmashOffset", &A::SmashOffset)
      .Field("EnableClimbWalls", &A::EnableClimbWalls)
      .Field("ClimbingSpeed", &A::ClimbingSpeed)
      .Field("ClimbingForwardSpeed", &A::ClimbingForwardSpeed)
      .Field("JumpOffTheWallForce", &A::JumpOffTheWallForce)
      .Field("climbDotParameter", &A::climbDotParameter)
      .Field("ShootRopeButtons", &A::ShootRopeButtons)
      .Field("SprintButton", &A::SprintButton)
      .Field("useRope", &A::useRope)
      .Field("useSuperheroLandings", &A::useSuperheroLandings)
      .Field("WallsLayerMask", &A::WallsLayerMask)
      .Field("DoNotShootThroughThisLayerMask", &A::DoNotShootThroughThisLayerMask)
      .Field("DragLayerMask", &A::DragLayerMask)
      .Field("maxRopeXZDistance", &A::maxRopeXZDistance)
      .Field("ropeStartForce", &A::ropeStartForce)
      .Field("ropeForce", &A::ropeForce)
      .Field("CharacterModel", &A::CharacterModel)
      .Field("useGravityMults", &A::useGravityMults)
      .Field("jumpGravityMultiplier", &A::jumpGravityMultiplier)
      .Field("fallGravityMultiplier", &A::fallGravityMultiplier)
      .Field("MaxFallSpeed", &A::MaxFallSpeed)
      .Field("flyStartDelay", &A::flyStartDelay)
      .Field("dragDelay", &A::dragDelay)
      .Field("rope", &A::rope)
      .Field("ropeExpandTime", &A::ropeExpandTime)
      .Field("ropeStraighteningTime", &A::ropeStraighteningTime)
      .Field("dragVerticalSpeedComponent", &A::dragVerticalSpeedComponent)
      .Field("targetOffset", &A::targetOffset)
      .Field("cooldownTime", &A::cooldownTime)
      .Field("StaminaCost", &A::StaminaCost)
      .Field("jumpToFallSpeed", &A::jumpToFallSpeed)
      .Field("fallToGlideSpeed", &A::fallToGlideSpeed)
      .Field("MinHeightForGlide", &A::MinHeightForGlide)
      .Field("UseSuperFly", &A::UseSuperFly)
      .Field("FlyInputs", &A::FlyInputs)
      .Field("FlyInputsCD", &A::FlyInputsCD)
      .Field("MaxAngleNearTheGround", &A::MaxAngleNearTheGround)
      .Field("SuperFlyDefaultSpeed", &A::SuperFlyDefaultSpeed)
      .Field("SuperFlySpeed", &A::SuperFlySpeed)
      .Field("SuperFlyBackwardsSpeed", &A::SuperFlyBackwardsSpeed)
      .Field("SuperFlyStrafeSpeed", &A::SuperFlyStrafeSpeed)
      .Field("SuperFlyDefaultSprintSpeed", &A::SuperFlyDefaultSprintSpeed)
      .Field("SuperFlySprintSpeed", &A::SuperFlySprintSpeed)
      .Field("KeepFlyingAfterRagdoll", &A::KeepFlyingAfterRagdoll)
      .Field("RDExpInvulOnFly", &A::RDExpInvulOnFly)
      .Field("RDCollInvulOnFly", &A::RDCollInvulOnFly)
      .Field("UseRopeWhileFlying", &A::UseRopeWhileFlying)
      .Field("FlyRotationLerpMult", &A::FlyRotationLerpMult)
      .Field("MaxHigh", &A::MaxHigh)
      .Field("OverHighDamagePerTic", &A::OverHighDamagePerTic)
      .Method("ClimbStart", &A::ClimbStart)
      .Method("ClimbEnd", &A::ClimbEnd)
      .Method("Smash", &A::Smash)
      .Method("StartTweak", &A::StartTweak)
      .Method("ExitAnimStart", &A::ExitAnimStart)
      .Method("ExitAnimEnd", &A::ExitAnimEnd)
      .Method("RopeFlyReshoot", &A::RopeFlyReshoot);
}

// ---- set-up ----

void AnimationController::Initialization() {
  // Must come first: SetUpAnimator relies on the MainAnimator and player found there, and its
  // closing UpdatePlayerStats does nothing without a player.
  ComponentInitialize();
  SetUpAnimator();
  if (CameraManager* cameras = CameraManager::Instance())
    if (eng::Camera* cam = cameras->ViewCamera.get()) cameraTransform = cam->transform();
  if (!cameraTransform)
    if (eng::Camera* cam = eng::Camera::main()) cameraTransform = cam->transform();
  SimpleObjectsLH = eng::LayerMask::NameToLayer("SimpleStaticObject");
  ComplexObjectsLH = eng::LayerMask::NameToLayer("ComplexStaticObject");
  SmallDynamicLH = eng::LayerMask::NameToLayer("SmallDynamic");
}

void AnimationController::ComponentInitialize() {
  rbody = GetComponent<eng::Rigidbody>();
  // The starting drag, which ResetDrag puts back later.
  if (eng::Rigidbody* body = rbody.get()) defaultDrag = body->drag();
  // The character's own collider: a trigger beside it (sound zones, sensors) is not its body.
  coll = nullptr;
  // The first collider is taken, and replaced only while it is a trigger and a solid one turns up:
  // trigger, capsule, box gives the capsule. With triggers alone the first one stays.
  for (eng::Collider* c : gameObject()->GetComponents<eng::Collider>())
    if (!coll || (coll->isTrigger() && !c->isTrigger())) coll = c;
  weaponController = GetComponent<Weapons::WeaponController>();
  // The Player may sit on a parent object; isPlayer then gates flight, wall climbing and the rope
  // in Move.
  player = GetComponentInParent<CharacterController::Player>();
  isPlayer = player.get() != nullptr;
  if (!SurfaceSensor) SurfaceSensor = GetComponentInChildren<Character::SurfaceSensor>(true);
  if (!MainAnimator) MainAnimator = GetComponentInChildren<eng::Animator>(true);
  capsule = dynamic_cast<eng::CapsuleCollider*>(coll.get());
  broken = false;
  if (eng::CapsuleCollider* c = capsule.get()) {
    originalHeight = c->height();
    c->SetCenter({0, originalHeight * half, 0});
  } else {
    // Logged once; every later step needs the capsule, so Move skips this character.
    eng::Log::Error(gameObject()->name() + " collider cannot be cast to CapsuleCollider");
    broken = true;
  }
  if (!rbody && !broken) {
    eng::Log::Error(gameObject()->name() + " has no Rigidbody for its animation controller");
    broken = true;
  }
  GenerateAnimatorHashes();
  climbingSensors = GetComponentInChildren<Character::ClimbingSensors>(true);
}

// Makes an Animator on this very object the main one, even over a scene reference, and hands it
// the avatar of the first other animator below that has one. That other animator is destroyed, so
// the two do not compete, and the search stops after one transfer.
void AnimationController::SetUpAnimator() {
  eng::Animator* own = GetComponent<eng::Animator>();
  if (own) MainAnimator = own;
  eng::Animator* main = MainAnimator.get();
  if (main) {
    for (eng::Animator* child : gameObject()->GetComponentsInChildren<eng::Animator>(true)) {
      if (child == main || !child->avatar()) continue;
      main->SetAvatar(child->avatar());
      main->Rebind();
      eng::Destroy(child);
      break;
    }
  }
  UpdatePlayerStats();
}

void AnimationController::GenerateAnimatorHashes() {
  for (int i = 0; i < kParamCount; ++i) hashes[static_cast<size_t>(i)] = eng::Animator::StringToHash(ParamNames[static_cast<size_t>(i)]);
  checkedAnimator = nullptr;
}

void AnimationController::SetAnimator(eng::Animator* newAnimator) {
  MainAnimator = newAnimator;
  checkedAnimator = nullptr;
}

// Speeds are worked out from the default values, not the current ones, so repeated calls do not
// build up: a default of 20 and a multiplier of 1.5 give 30 each time. Characters without a Player
// keep the speeds they have.
void AnimationController::UpdatePlayerStats() {
  CharacterController::Player* p = player.get();
  if (!isPlayer || !p) return;
  using Stats::StatsList;
  meleeWeaponAttackSpeedMultipler = p->stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
  float m = p->stats.GetPlayerStat(StatsList::SuperFlySpeedMult);
  SuperFlySpeed = SuperFlyDefaultSpeed * m;
  SuperFlyStrafeSpeed = SuperFlyBackwardsSpeed = SuperFlyDefaultSpeed * m * half;
  SuperFlySprintSpeed = SuperFlyDefaultSprintSpeed * m;
}

// ---- the step ----

void AnimationController::Move(const Input& controllerInput) {
  // The steps depend on their order: UpdateAnimState reads IsSuperFlying, so flight is handled
  // first, and AnimOnGroundCheck comes before the choice between grounded and airborne velocities.
  if (!MainAnimator || broken) return;
  input = controllerInput;
  if (isPlayer) ManageSuperFlying();
  UpdateAnimState();
  if (!IsSuperFlying) CheckForObstacles();
  lookPos = input.lookPos;
  eng::Rigidbody* body = rbody.get();
  // A working copy that goes back to the body on the last line; a velocity set directly on the
  // body in between would be overwritten there.
  velocity = body->velocity();
  ConvertMoveInput();
  TurnTowardsCameraForward();
  ScaleCapsule();
  ApplyExtraTurnRotation();
  AnimOnGroundCheck();
  SetFriction();
  // A player in super flight gets neither the grounded nor the airborne step; SuperFlyMove, called
  // from OnAnimatorMove, handles that case.
  const bool playerInFlight = isPlayer && IsSuperFlying;
  // Swimming counts as having ground underfoot, so a swimmer never takes the airborne branch.
  if (AnimOnGround || IsSwimming()) {
    if (ShouldStickToTheGround() && !playerInFlight) HandleGroundedVelocities();
  } else if (!playerInFlight) {
    HandleAirborneVelocities();
  }
  if (isPlayer) {
    if (EnableClimbWalls && !IsSuperFlying) WallClimbCheck();
    // The rope stage runs when useRope is set, or in flight if UseRopeWhileFlying allows it, but
    // not while sprinting in the Fly state. FlyAim is not excluded.
    if ((useRope || (IsSuperFlying && UseRopeWhileFlying)) && !(animState == AnimState::Fly && input.sprint))
      HandleRopeStage();
  }
  UpdateAnimator();
  body->SetVelocity(velocity);
}

void AnimationController::UpdateAnimState() {
  // Swaps the resting state between Move and Fly to follow IsSuperFlying; a default of another
  // kind is left alone.
  if (defAnimState == AnimState::Fly && !IsSuperFlying) defAnimState = AnimState::Move;
  else if (defAnimState == AnimState::Move && IsSuperFlying) defAnimState = AnimState::Fly;
  switch (animState) {
    case AnimState::Move:
    case AnimState::MoveAim:
    case AnimState::Crouch:
    case AnimState::Fly:
    case AnimState::FlyAim: {
      const bool flying = animState == AnimState::Fly || animState == AnimState::FlyAim;
      // The first match wins: death, crouch, aim, resting state. So die beats a held aim, and
      // crouch is ignored in flight, where aiming gives FlyAim.
      if (input.die) animState = AnimState::Death;
      else if (input.crouch && !flying) animState = AnimState::Crouch;
      else if (Attack().Aim) animState = flying ? AnimState::FlyAim : AnimState::MoveAim;
      else animState = defAnimState;
      break;
    }
    // Input other than reset is ignored here, so a dead character cannot aim or crouch its way
    // out.
    case AnimState::Death:
      if (input.reset) animState = defAnimState;
      break;
    case AnimState::Jump:
      if (IsSuperFlying) animState = AnimState::Fly;
      break;
    // Nothing in the input interrupts these states here; they last until code outside this method
    // sets animState.
    case AnimState::Obstacle:
    case AnimState::WallClimb:
    case AnimState::GetInOutVehicle:
      break;
  }
}

// ---- root motion ----

void AnimationController::OnAnimatorMove() {
  // While isGetinOutState is set, neither rotation nor velocity is touched here.
  if (isGetinOutState || broken) return;
  eng::Animator* animator = MainAnimator.get();
  eng::Rigidbody* body = rbody.get();
  if (!animator || !body) return;
  eng::Vector3 lookDelta = transform()->InverseTransformDirection(lookPos - transform()->position());
  switch (animState) {
    case AnimState::MoveAim: AimTurn(lookDelta); break;
    case AnimState::Obstacle: ObstacleMove(); break;
    case AnimState::WallClimb: WallClimbMove(); break;
    default: break;
  }
  if (IsSuperFlying) {
    SuperFlyMove(lookDelta);
  } else {
    body->SetRotation(animator->rootRotation());
    float dt = eng::Time::deltaTime();
    if ((AnimOnGround || IsSwimming()) && dt > 0) {
      // Distance per frame becomes speed: 0.05 units in 0.02 seconds with a multiplier of 1 gives
      // 2.5 units per second. The dt test avoids dividing by zero when time stands still.
      eng::Vector3 v = animator->deltaPosition() * moveSpeedMultiplier / dt;
      // Ground motion is flat; any vertical speed the body had is dropped by the SetVelocity
      // below.
      v.y = 0;
      body->SetVelocity(v);
    }
  }
  // Recomputed at the end of each call that gets this far; a recharging weapon suspends aiming
  // even in an aim state.
  isAiming = (animState == AnimState::MoveAim || animState == AnimState::FlyAim) &&
             Attack().RangedAttackState_ != RangedAttackState::Recharge;
}

// ---- housekeeping ----

void AnimationController::FixedUpdate() {
  FUCounts += 1;
  if (UseSuperFly) AutoResetButtonsState();
  // Reacts to the change, not the state: ResetRotation runs on the first fixed step after landing,
  // and again only after the character has left the ground.
  if (AnimOnGround && !previousIsAnimOnGround) {
    if (CharacterController::Player* p = player.get()) p->ResetRotation();
    previousIsAnimOnGround = true;
  } else if (!AnimOnGround) {
    previousIsAnimOnGround = false;
  }
}

// Clears the state first and then runs one Move with the cleaned input, so the body and animator
// take it over at once.
void AnimationController::Reset() {
  if (eng::Animator* animator = MainAnimator.get()) animator->StopPlayback();
  // The attack record is reached through a pointer, so the aim is cleared for its other holders
  // too.
  if (input.AttackState) input.AttackState->Aim = false;
  input.crouch = input.die = input.jump = input.shootRope = false;
  AnimOnGround = true;
  animState = defAnimState;
  SetHasWall(false);
  forwardAmount = turnAmount = strafeAmount = 0;
  velocity = prevFallVelocity = eng::Vector3::zero();
  if (Character::SurfaceSensor* sensor = SurfaceSensor.get()) sensor->SetAboveGround(true);
  // With flight off, UpdateAnimState turns a resting state of Fly back into Move.
  IsSuperFlying = false;
  Move(input);
}

void AnimationController::SetHasWall(bool value) {
  // The camera configuration is switched only when the value changes, so repeated calls with the
  // same value leave the camera mode alone.
  if (value != _hasWall)
    if (CameraManager* cameras = CameraManager::Instance())
      if (Modes::CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode(value ? "WallClimb" : "Default");
  _hasWall = value;
}

// ---- queries ----

bool AnimationController::CanShootInCurrentState() const {
  if (ropeIsActive || animState == AnimState::WallClimb) return false;
  return IsSuperFlying || IsSwimming() || AnimOnGround;
}

bool AnimationController::NeedSpeedCheckInCurrentState() const {
  return !UseSuperFly && !useSuperheroLandings && !useRope && AnimOnGround && isGetinOutState;
}

bool AnimationController::NeedCollisionCheckInCurrentState() const {
  // Rope and gliding exempt the character whatever else holds; in flight RDCollInvulOnFly decides,
  // and in all other cases the check is needed.
  if (ropeIsActive || _gliding) return false;
  if (IsSuperFlying) return !RDCollInvulOnFly;
  return true;
}

bool AnimationController::CanClimb() const {
  bool state = animState == AnimState::Move || animState == AnimState::MoveAim || animState == AnimState::GetInOutVehicle;
  return input.jump && state && !ropeIsActive && AnimOnGround;
}

// Returns the input's record, or a member rebuilt on each call when there is none. Changes written
// to that member are lost at the next call, so callers should not hold on to the reference.
CharacterController::AttackState& AnimationController::Attack() {
  if (input.AttackState) return *input.AttackState;
  // Asks for nothing: a record of zeros would ask for the first punch.
  emptyAttackState = CharacterController::AttackState{};
  emptyAttackState.MeleeAttackState_ = MeleeAttackState::None;
  emptyAttackState.RangedAttackState_ = RangedAttackState::None;
  emptyAttackState.RangedWeaponType = Weapons::RangedWeaponType::None;
  return emptyAttackState;
}

// The Player found by ComponentInitialize comes first; a Human on this object is looked up only as
// the fallback.
Human* AnimationController::Humanoid() const {
  if (CharacterController::Player* p = player.get()) return p;
  return GetComponent<Human>();
}

// False without a Player, as in the three queries below, so other characters never count as
// swimming in Move.
bool AnimationController::IsSwimming() const {
  CharacterController::Player* p = player.get();
  return p && p->IsSwiming;
}

bool AnimationController::IsDrowning() const {
  CharacterController::Player* p = player.get();
  return p && p->IsDrowning;
}

bool AnimationController::IsTransformer() const {
  CharacterController::Player* p = player.get();
  return p && p->IsTransformer;
}

bool AnimationController::PlayerIsFlying() const {
  CharacterController::Player* p = player.get();
  return p && p->IsFlying();
}

// ---- operations of several modes ----

void AnimationController::ResetDrag() {
  if (eng::Rigidbody* body = rbody.get()) body->SetDrag(defaultDrag);
}
void AnimationController::ResetCollisionNormal() {
  collisionNormal = eng::Vector3::zero();
  resetNearWalls = true;
}

}  // namespace Game::Character::CharacterController

// ---- scene data of the settings records ----

namespace Game::Character::CharacterController {

// The strings, not the member names, identify the values in scene data, so a renamed member must
// keep its old string.
void AnimationController::LookAtWeights::DescribeFields(eng::RecordFields<LookAtWeights>& d) {
  using W = LookAtWeights;
  d.Member("weight", &W::weight)
      .Member("bodyWeight", &W::bodyWeight)
      .Member("headWeight", &W::headWeight)
      .Member("eyesWeight", &W::eyesWeight)
      .Member("clampWeight", &W::clampWeight);
}

void AnimationController::AdvancedSettings::DescribeFields(eng::RecordFields<AdvancedSettings>& d) {
  using S = AdvancedSettings;
  d.Member("stationaryTurnSpeed", &S::stationaryTurnSpeed)
      .Member("movingTurnSpeed", &S::movingTurnSpeed)
      .Member("crouchHeightFactor", &S::crouchHeightFactor)
      .Member("FlyHeightFactor", &S::FlyHeightFactor)
      .Member("autoTurnThresholdAngle", &S::autoTurnThresholdAngle)
      .Member("autoTurnSpeed", &S::autoTurnSpeed)
      .Member("zeroFrictionMaterial", &S::zeroFrictionMaterial)
      .Member("highFrictionMaterial", &S::highFrictionMaterial)
      .Member("jumpRepeatDelayTime", &S::jumpRepeatDelayTime)
      .Member("runCycleLegOffset", &S::runCycleLegOffset)
      .Member("GroundLayerMask", &S::GroundLayerMask)
      .Member("groundStickyEffect", &S::groundStickyEffect)
      .Member("climbVelocityLow", &S::climbVelocityLow)
      .Member("climbVelocityMedium", &S::climbVelocityMedium)
      .Member("IdlelookAtWeights", &S::IdlelookAtWeights)
      .Member("AimlookAtWeights", &S::AimlookAtWeights)
      .Member("FlyAimlookAtWeights", &S::FlyAimlookAtWeights)
      .Member("DefaultSpeedMult", &S::DefaultSpeedMult)
      .Member("UnderWaterSpeedMult", &S::UnderWaterSpeedMult);
}

}  // namespace Game::Character::CharacterController
