#pragma once
// The smart fighter's locomotion layer: every frame it takes one movement input from the fighter, turns the
// character, keeps it on the ground, eases its velocity and writes the animator parameters that pick walking,
// strafing, shooting, reloading, melee and smash animations. Horizontal motion on the ground comes from the
// animation's root motion, which this controller takes over from the character's animator.
#include <functional>
#include <vector>

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/AttackState.h"
#include "Game/Vehicle/VehicleType.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/physics/PhysicsFields.h"
#include "eng/physics/PhysicsTypes.h"

namespace eng {
class Animator;
class Collider;
class Rigidbody;
}  // namespace eng

namespace Game::Enemy {

class BaseNPC;

class SmartHumanoidAnimationController : public eng::Behaviour {
  ENG_TYPE(SmartHumanoidAnimationController, eng::Behaviour)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using AttackState = Character::CharacterController::AttackState;

  static constexpr float MaxCheckGroundVerticalVelocity = 5;
  static constexpr float AirSpeed = 6;
  static constexpr float AirControl = 2;
  static constexpr float AnimSpeedMultiplier = 1;
  static constexpr int GroundHitsBuffer = 5;

  struct Input {
    eng::Vector3 CamMove;    // wanted move direction times speed, world space
    eng::Vector3 InputMove;  // x sideways, y forward; used while aiming
    eng::Vector3 LookPos;
    bool SmoothAimRotation = false;
    bool AimTurn = false;
    AttackState AttackState_;  // `AttackState`
  };

  bool DebugLog = false;
  float AutoTurnThresholdAngle = 100;  // degrees
  float AutoTurnSpeed = 2;
  float StationaryTurnSpeed = 180;
  float MovingTurnSpeed = 360;
  float MoveSpeedMultiplier = 1;
  eng::LayerMask GroundLayerMask;
  float GroundStickyEffect = 1;  // m/s
  eng::PhysicMaterialAsset ZeroFrictionMaterial, HighFrictionMaterial;
  float GravityMultiplier = 2;
  Character::CharacterController::AnimationController::LookAtWeights LookAtWeights_;  // `LookAtWeights`
  std::function<void(float)> OnFallImpactCallback;  // the vertical speed at landing
  eng::Ref<eng::GameObject> SmashPrefab;

  static void Reflect(eng::TypeBuilder<SmartHumanoidAnimationController>& t);

  void Awake() override;

  void Init(BaseNPC* npc);
  void DeInit();
  // The frame step; nothing without an animator.
  void Move(const Input& input);
  // The forced get-out runs.
  bool CantMove() const;
  void StartInCar(Vehicle::VehicleType type, bool force, bool driverDead);
  // The robots' smash explosion, one metre ahead.
  void Smash(HitEntity* owner, const std::vector<eng::GameObject*>& ignored);

  eng::Transform* LookTarget() const { return lookTarget.get(); }
  void SetLookTarget(eng::Transform* target) { lookTarget = target; }

  bool OnGround() const { return onGround; }
  bool IsRobot() const { return isRobot; }
  eng::Animator* ControlledAnimator() const { return controlledAnimator.get(); }
  float TurnAmount() const { return turnAmount; }
  float ForwardAmount() const { return forwardAmount; }
  float StrafeAmount() const { return strafeAmount; }
  const eng::Vector3& LookPos() const { return lookPos; }

  void OnAnimatorMove() override;
  void OnAnimatorIK(int layerIndex) override;

 private:
  void ConvertInput();
  void CheckGround(float dt);
  void UpdateAnimator(float dt);
  bool RobotOrPlayerInFront() const;
  void SetFriction(const eng::PhysicMaterialAsset& material);

  eng::Ref<eng::Transform> lookTarget;
  eng::Ref<eng::Animator> controlledAnimator;
  eng::Ref<eng::Rigidbody> rbody;
  eng::Ref<eng::Collider> mainCollider;
  eng::Ref<eng::Transform> rootTransform;
  eng::PhysicMaterial ownMaterial;  // the collider's own, back on DeInit
  const eng::PhysicMaterial* appliedMaterial = nullptr;
  Input input;
  eng::Vector3 velocity;
  eng::Vector3 lookPos;
  float turnAmount = 0, forwardAmount = 0, strafeAmount = 0;
  bool onGround = false;
  bool isRobot = false;
  std::vector<eng::RaycastHit> currentHits;
  int hForward = 0, hTurn = 0, hStrafeDir = 0, hShootSpeed = 0, hOnGround = 0, hStrafe = 0, hIsMoving = 0,
      hDoMelee = 0, hDoSmash = 0, hRangedWeaponShoot = 0, hRangedWeaponRecharge = 0, hForceGet = 0, hDeadInCar = 0,
      hMelee = 0, hMeleeWeaponType = 0, hRangedWeaponType = 0, hVehicleType = 0, hStartInCar = 0;
};

}  // namespace Game::Enemy
