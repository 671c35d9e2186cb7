#pragma once
// Locomotion and animation of the player character. Once per physics step its owner hands it a movement
// request through Move: it picks the animation state, decides ground or air, moves the body, runs the
// movement modes, writes the animator's parameters, and lets the animator's root motion drive the body on
// the ground. The modes live in their own sources: obstacle and wall climbing (...Climbing.cpp), the rope
// (...Rope.cpp), gliding and super flight (...Flight.cpp) and the vehicle animations.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Core/Multicast.h"
#include "Game/Character/CharacterController/AttackState.h"
#include "Game/Character/CharacterController/ObstacleHelper.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/physics/PhysicsFields.h"
#include "eng/physics/PhysicsTypes.h"

namespace eng {
class Animator;
class Rigidbody;
class Collider;
class CapsuleCollider;
}  // namespace eng
namespace Game::Character {
class SurfaceSensor;
class ClimbingSensors;
}  // namespace Game::Character
namespace Game::Weapons {
class WeaponController;
}
namespace RopeNamespace {
class Rope;
}

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Character::CharacterController {

class Player;
class Human;

// The controller's own state, not the animator's.
enum class AnimState : int32_t {
  Move = 0,
  MoveAim = 1,
  Crouch = 2,
  Death = 3,
  Obstacle = 4,
  Jump = 5,
  WallClimb = 6,
  GetInOutVehicle = 7,
  Fly = 8,
  FlyAim = 9,
};

class AnimationController : public eng::Behaviour {
  ENG_TYPE(AnimationController, eng::Behaviour)

 public:
  enum class RopeShootState : int32_t { FlyStarting = 0, DragStarting = 1, Flying = 2, Default = 3 };

  // The request of one step, filled by the caller; Move copies it whole.
  struct Input {
    eng::Vector3 camMove;    // wished move in world space, relative to the camera, length at most 1
    eng::Vector3 inputMove;  // the raw stick as (x, y, 0)
    eng::Vector3 lookPos;    // where the character looks and aims
    bool crouch = false;
    bool jump = false;
    bool die = false;
    bool reset = false;
    bool smoothAimRotation = false;
    bool aimTurn = false;  // carried, read by no step
    bool sprint = false;
    bool shootRope = false;
    bool fly = false;  // carried, read by no step
    CharacterController::AttackState* AttackState = nullptr;
  };

  struct LookAtWeights {
    float weight = 1;
    float bodyWeight = 0.2f;
    float headWeight = 2.5f;
    float eyesWeight = 0;
    float clampWeight = 0.5f;

    // Scene data: {"weight": 1, "bodyWeight": 0.2, "headWeight": 2.5, "eyesWeight": 0, "clampWeight": 0.5}
    static void DescribeFields(eng::RecordFields<LookAtWeights>& d);
  };

  struct AdvancedSettings {
    float stationaryTurnSpeed = 180;  // degrees a second per unit of turn, standing
    float movingTurnSpeed = 360;      // the same at full forward speed
    float crouchHeightFactor = 0.6f;
    float FlyHeightFactor = 1.2f;
    float autoTurnThresholdAngle = 100;
    float autoTurnSpeed = 2;
    eng::PhysicMaterial zeroFrictionMaterial;
    eng::PhysicMaterial highFrictionMaterial;
    float jumpRepeatDelayTime = 0.25f;
    float runCycleLegOffset = 0.2f;
    eng::LayerMask GroundLayerMask;
    float groundStickyEffect = 1;
    float climbVelocityLow = 1;
    float climbVelocityMedium = 1;
    LookAtWeights IdlelookAtWeights;
    LookAtWeights AimlookAtWeights;
    LookAtWeights FlyAimlookAtWeights;
    float DefaultSpeedMult = 1;
    float UnderWaterSpeedMult = 0.5f;

    // Scene data: an object of the settings by their field names; a missing one keeps its default.
    static void DescribeFields(eng::RecordFields<AdvancedSettings>& d);
  };

  using Jumping = Multicast<>;
  using OnFallImpact = std::function<void(const eng::Vector3& velocity)>;
  using SuperFlyDelegate = Multicast<>;

  // The animator parameters written by the controller, in the order of their hash fields.
  enum class Param : int {
    Forward,
    Turn,
    Crouch,
    OnGround,
    Jump,
    JumpLeg,
    Strafe,
    StrafeDir,
    Sprint,
    Reset,
    Die,
    ClimbLow,
    ClimbMedium,
    DoMelee,
    Melee,
    RangedWeaponType,
    RangedWeaponShoot,
    RangedWeaponRecharge,
    GetIn,
    GetOut,
    JumpOut,
    ForceGet,
    MeleeWeaponType,
    IsMoving,
    MeleeWeaponAttackSpeed,
    StartInCar,
    DeadInCar,
    VehicleType,
    CharacterLeftFromVehicle,
    NearWall,
    IsOnWater,
    ShootRopeFly,
    ShootRopeDrag,
    UseSuperheroLandings,
    Flying,
    RopeFail,
    Gliding,
    IsFlying,
    GroundedSpeedMultiplier,
    Count,
  };
  static constexpr int kParamCount = static_cast<int>(Param::Count);
  static const std::array<const char*, kParamCount> ParamNames;

  static constexpr float MaxmaxHeightObstacle = 3.0f;
  static constexpr float ExitTimeMultipler = 0.7f;
  static constexpr int BaseLayer = 0;
  static constexpr float half = 0.5f;

  // ---- fields, in declaration order; tuning and links are scene data ----
  eng::Ref<eng::Transform> lookTarget_;  // property lookTarget: the look IK follows it when set
  Jumping JumpEvent;
  float jumpPower = 12;  // upward speed of a ground jump
  float airSpeed = 6;
  float superheroAirSpeed = 5;
  float superheroFastAirSpeed = 10;
  float airControl = 2;
  float gravityMultiplier = 1;
  float moveToSprintMultiplier = 0.8f;
  float moveSpeedMultiplier = 1;
  float animSpeedMultiplier = 1;
  AdvancedSettings advancedSettings;
  bool isAiming = false;
  eng::LayerMask ObstaclesLayerMask;
  OnFallImpact OnFallImpactCallback;
  eng::Ref<Weapons::WeaponController> weaponController;
  bool tweakStart = false;
  bool AnimOnGround = false;
  eng::Ref<Character::SurfaceSensor> SurfaceSensor;
  eng::Ref<eng::Animator> MainAnimator;
  bool useIKLook = true;
  bool DebugLog = false;
  eng::Ref<eng::GameObject> SmashExplosion;  // the ground smash's explosion template; none: no smash
  eng::Vector3 SmashOffset{0, 0, 1};        // in the character's right, up and forward axes
  SuperFlyDelegate StartSuperFlyEvent;
  SuperFlyDelegate StopSuperFlyEvent;
  float originalHeight = 0;
  float lastAirTime = 0;
  eng::Ref<eng::CapsuleCollider> capsule;
  Input input;
  float forwardAmount = 0;
  float turnAmount = 0;
  int32_t turnAnimMult = 1;
  float strafeAmount = 0;
  eng::Vector3 lookPos;
  AnimState animState = AnimState::Move;
  Obstacle obstacle;
  eng::Vector3 obstacleVelocity;
  bool climbTrigger = false;
  int32_t climbTriggerHash = 0;
  float climbVelocity = 0;
  bool startClimbEvent = false;
  eng::Vector3 velocity;
  ObstacleHelper::RayHitComparer rayHitComparer;
  bool isGetinOutState = false;
  eng::Ref<eng::Rigidbody> rbody;
  eng::Ref<eng::Collider> coll;
  bool meleePerformed = false;
  bool IsSuperFlying = false;
  bool ropeIsActive = false;
  bool isPlayer = false;
  eng::Ref<CharacterController::Player> player;
  float meleeWeaponAttackSpeedMultipler = 1;
  float defaultDrag = 1;
  eng::Vector3 prevFallVelocity;
  float FUCounts = 0;
  bool resetNearWalls = false;
  bool previousIsAnimOnGround = false;
  int32_t SimpleObjectsLH = -1;
  int32_t ComplexObjectsLH = -1;
  int32_t SmallDynamicLH = -1;
  std::array<int32_t, kParamCount> hashes{};  // ForwardHash ... GroundedSpeedMultiplierHash
  AnimState defAnimState = AnimState::Move;
  bool EnableClimbWalls = false;
  bool _hasWall = false;
  eng::Ref<Character::ClimbingSensors> climbingSensors;
  eng::Vector3 WallNormal;
  bool tweening = false;
  bool reverseTurn = false;
  float ClimbingSpeed = 2;  // scaled by speed buffs; no step reads it
  float ClimbingForwardSpeed = 3;
  float JumpOffTheWallForce = 500;
  float climbDotParameter = 0.5f;
  std::vector<eng::Ref<eng::GameObject>> ShootRopeButtons;
  eng::Ref<eng::GameObject> SprintButton;
  bool useRope = false;
  bool useSuperheroLandings = false;
  eng::LayerMask WallsLayerMask;
  eng::LayerMask DoNotShootThroughThisLayerMask;
  eng::LayerMask DragLayerMask;
  float maxRopeXZDistance = 100;
  float ropeStartForce = 1000;
  float ropeForce = 800;
  eng::Ref<eng::GameObject> CharacterModel;
  bool useGravityMults = false;
  float jumpGravityMultiplier = 1;
  float fallGravityMultiplier = 1;
  float MaxFallSpeed = 110;
  float startTime = 0;
  float flyStartDelay = 0.4f;
  eng::RaycastHit target;
  float dragDelay = 0.5f;
  eng::Ref<RopeNamespace::Rope> rope;
  float ropeExpandTime = 0.2f;
  float ropeStraighteningTime = 0.2f;
  float dragVerticalSpeedComponent = 5;
  eng::Vector3 targetOffset{0, 1, 0};
  float cooldownTime = 1;
  float cooldownStartTime = 0;
  float StaminaCost = 0;
  RopeShootState ropeState = RopeShootState::Default;
  float jumpToFallSpeed = 3;
  float fallToGlideSpeed = 10;
  bool flyCameraEnabled = false;
  eng::Vector3 movingTargetOffset;
  bool _gliding = false;
  float MinHeightForGlide = 5;
  bool UseSuperFly = false;
  std::vector<eng::Ref<eng::GameObject>> FlyInputs = std::vector<eng::Ref<eng::GameObject>>(2);
  float FlyInputsCD = 1;
  float MaxAngleNearTheGround = 5;
  float SuperFlyDefaultSpeed = 10;
  float SuperFlySpeed = 10;
  float SuperFlyBackwardsSpeed = 5;
  float SuperFlyStrafeSpeed = 5;
  float SuperFlyDefaultSprintSpeed = 30;
  float SuperFlySprintSpeed = 30;
  bool KeepFlyingAfterRagdoll = true;
  bool RDExpInvulOnFly = false;
  bool RDCollInvulOnFly = false;
  bool UseRopeWhileFlying = false;
  float FlyRotationLerpMult = 10;
  float MaxHigh = 100;
  float OverHighDamagePerTic = 25;
  float FlyInputsCDstart = 0;
  eng::Vector3 collisionNormal;
  eng::Ref<eng::Transform> cameraTransform;
  bool flyNearWalls = false;
  float activateTimer = 0;

  static void Reflect(eng::TypeBuilder<AnimationController>& t);

  // ---- entry points ----
  // One physics step of locomotion.
  void Move(const Input& controllerInput);
  // Full set-up; the controller is usable only after it.
  void Initialization();
  // Only the component part of the set-up.
  void InicializeWithoutDestroyChildAnimator() { ComponentInitialize(); }
  // Back to the resting state (also while the object is inactive).
  void Reset();
  void SetAnimator(eng::Animator* newAnimator);
  void UpdatePlayerStats();

  // ---- mode operations (clips call some of them by name) ----
  void ClimbStart();
  void ClimbEnd();
  void ResetDrag();
  void ResetCollisionNormal();
  void SetCapsuleToVertical();
  void SetCapsuleToHorizontal();
  void SetCollisionInvulStatus(bool status);
  void SetExplosionInvulStatus(bool status);
  void Smash();
  bool IsAming() const { return isAiming; }
  // ---- vehicle enter and exit (the kind is the animator's "VehicleType" number) ----
  // The animated enter or exit; a leaving one switches the player off until ExitAnimEnd, which it schedules
  // after the first clip playing on layer 0 x ExitTimeMultipler (one frame time without a clip).
  void GetInOutVehicle(int vehicleType, bool isGettingIn, bool force, bool isLeft, bool jump, bool jumpInAir);
  // Starts seated, ending the same way.
  void StartInCar(int vehicleType, bool force, bool driverDead);
  // "GetIn" with the vehicle's own kind.
  void SetGetInTrigger(Vehicle::DrivableVehicle* vehicle);
  // Shows the object exactly when `on` is false.
  void NotAnimatedGetInOutVehicle(bool on, eng::GameObject* hidedObject);
  // Switches the player off for an exit animation, unless one runs.
  void ExitAnimStart();
  // Ends the running enter or exit animation: the player, its collider and weapon back, off the seat.
  void ExitAnimEnd();
  // Schedules "ExitAnimEnd" after that many seconds of game time.
  void ExitAnimEndDelay(float delay);
  void StartTweak();
  void RopeFlyReshoot();
  bool CanJump();
  void PreventStandingInLowHeadroom();

  // ---- queries ----
  bool IsGettingInOrOut() const { return isGetinOutState; }
  eng::Vector2 SpeedMults() const { return {moveSpeedMultiplier, animSpeedMultiplier}; }
  void SetSpeedMults(const eng::Vector2& v) {
    moveSpeedMultiplier = v.x;
    animSpeedMultiplier = v.y;
  }
  float AirSpeed() const { return airSpeed; }
  void SetAirSpeed(float v) { airSpeed = v; }
  eng::Transform* lookTarget() const { return lookTarget_.get(); }
  void SetLookTarget(eng::Transform* t) { lookTarget_ = t; }
  bool IsWallClimbing() const { return animState == AnimState::WallClimb; }
  bool IsRopeFlying() const { return ropeIsActive; }
  bool CanStartSuperFly() const { return animState != AnimState::WallClimb && !ropeIsActive; }
  AnimState CurAnimState() const { return animState; }
  bool IsGliding() const { return _gliding; }
  void SetIsGliding(bool v) { _gliding = v; }
  bool FlyNearWalls() const { return flyNearWalls; }
  bool CanShootInCurrentState() const;
  bool NeedSpeedCheckInCurrentState() const;
  bool NeedCollisionCheckInCurrentState() const;
  float GetForwardAmount() const { return forwardAmount; }
  float GetStrafeAmount() const { return strafeAmount; }
  bool CanClimb() const;
  bool CanRotate() const {
    return animState == AnimState::Move || animState == AnimState::Crouch || animState == AnimState::Fly;
  }
  bool hasWall() const { return _hasWall; }
  void SetHasWall(bool value);
  // Steep enough to climb: |up · normal| below climbDotParameter.
  bool IsClimbAngle(const eng::Vector3& normal) const;
  // From the body to the rope's target point, as the shot found it.
  eng::Vector3 targetDirection() const;
  float targetDistance() const;
  // The drag's pull for a distance d: d - 0.01 d^2 - 1 (peak 24 at 50 m, below 0 from about 99 m).
  static float ForceScale(float distance) { return distance - 0.01f * distance * distance - 1; }
  static bool LayerInLayerMask(int layer, eng::LayerMask mask);
  int32_t Hash(Param p) const { return hashes[static_cast<size_t>(p)]; }
  // What the last look IK pass gave the animator.
  const LookAtWeights& LastLookAtWeights() const { return lastLookAtWeights; }
  const eng::Vector3& LastLookAtPosition() const { return lastLookAtPosition; }

  // ---- engine hooks ----
  void FixedUpdate() override;
  void OnAnimatorMove() override;
  void OnAnimatorIK(int layerIndex) override;
  void OnCollisionEnter(const eng::Collision& col) override;
  void OnCollisionStay(const eng::Collision& col) override;
  void OnCollisionExit(const eng::Collision& col) override;

 protected:
  // ---- the steps of Move, in their order; virtual so that a step can be watched ----
  virtual void ManageSuperFlying();
  virtual void UpdateAnimState();
  virtual void CheckForObstacles();
  virtual void ConvertMoveInput();
  virtual void TurnTowardsCameraForward();
  virtual void ScaleCapsule();
  virtual void ApplyExtraTurnRotation();
  virtual void AnimOnGroundCheck();
  virtual void SetFriction();
  virtual void HandleGroundedVelocities();
  virtual void HandleAirborneVelocities();
  virtual void WallClimbCheck();
  virtual void HandleRopeStage();
  virtual void UpdateAnimator();

  // ---- parts of other steps ----
  void AttackAnimation(const CharacterController::AttackState& attack);
  bool HasRobotInFront() const;
  void AimTurn(const eng::Vector3& lookDelta);
  virtual void ObstacleMove();
  virtual void WallClimbMove();
  virtual void SuperFlyMove(const eng::Vector3& lookDelta);
  virtual void AutoResetButtonsState();
  virtual void SetGliding(bool setGliding);
  virtual bool EnoughHeightForGlide();

  // ---- wall climbing ----
  void CheckClimbSensors();
  void FaceWall(const eng::Collision& col);
  void JumpOffTheWall();
  // ---- the rope ----
  void ShootRope();
  void BeginRopeFlyStage();
  void BeginDragStage();
  void RopeFlyStart();
  void RopeFlying();
  void RopeFlyFinish();
  void RopeFlyCancel();
  void RopeFlightCollision(const eng::Collision& col);
  void Drag();
  void Push(eng::Rigidbody& body, float directionFactor, float upFactor, const eng::Vector3& offset);
  void HideShowButtons();
  void ActivateObjectWithDelay(eng::GameObject& button, float delay);
  bool RopeAnimationsFinished() const;
  bool RopeCooldownPassed() const;
  // ---- super flight ----
  void StartSuperFlying();
  void StopSuperFlying();
  void SwitchButtonsState();
  // The camera's flight mode or its start mode; quiet without a camera manager.
  void SetFlyCamera(bool fly, bool fast);
  bool ShouldStickToTheGround() const;
  void ComponentInitialize();
  void SetUpAnimator();
  void GenerateAnimatorHashes();

  // The request's attack record, or an empty one when the caller passed none.
  CharacterController::AttackState& Attack();
  bool IsSwimming() const;
  bool PlayerIsFlying() const;
  bool IsTransformer() const;
  bool IsDrowning() const;
  Human* Humanoid() const;

 private:
  // Writes that skip a parameter the animator's asset lacks (its name was warned about once).
  bool Has(Param p) const;
  void SetFloat(Param p, float v);
  void SetFloatDamped(Param p, float v, float dampTime);
  void SetInt(Param p, int v);
  void SetBool(Param p, bool v);
  void SetTrigger(Param p);
  void ResetTrigger(Param p);
  bool AnimatorReady();
  bool InBaseState(const char* name) const;

  CharacterController::AttackState emptyAttackState;
  eng::Ref<eng::Animator> checkedAnimator;  // the animator and asset last checked against the names
  const void* checkedAsset = nullptr;
  std::array<bool, kParamCount> present{};
  LookAtWeights lastLookAtWeights;
  eng::Vector3 lastLookAtPosition;
  bool broken = false;  // no capsule: every step is skipped
  eng::Ref<eng::Collider> targetCollider;  // target's collider, checked before the drag uses it
  bool flightCollInvul = false;             // protections super flight switched on, to be taken back
  bool flightExpInvul = false;
  bool missingRopeLogged = false;
  bool missingSensorsLogged = false;
};

}  // namespace Game::Character::CharacterController
