#pragma once
// The fighting behaviour of an NPC. It keeps three tiers of targets (personal, in sight, secondary), picks
// the nearest valid one every half second, and by the character's temper attacks, chases or flees; its frame
// step turns that into one movement input for its animation controller (path following, swerving around
// bumps, standing to fight) and lets its weapon controller record the attacks the animation then performs.
// Once armed to do so it searches around after losing its targets and hands the character back to its quiet
// controller.
#include <optional>
#include <vector>

#include "Game/Character/CharacterController/AttackState.h"
#include "Game/Character/Input/InputFilter.h"
#include "Game/Enemy/BaseControllerNPC.h"
#include "Game/Enemy/SmartHumanoidAnimationController.h"
#include "Game/Enemy/SmartHumanoidCollisionTrigger.h"
#include "Game/Enemy/SpecificNPCLinks.h"
#include "Game/Enemy/TalkingObject.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "eng/nav/NavMesh.h"

namespace eng {
class Collider;
class NavMeshAgent;
}  // namespace eng

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {

class BaseStatusNPC;
class SmartHumanoidWeaponController;

class SmartHumanoidController : public BaseControllerNPC {
  ENG_TYPE(SmartHumanoidController, BaseControllerNPC)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using AttackState = Character::CharacterController::AttackState;

  enum class ActionState : int32_t { None = 0, Waypoints = 1, Enemy = 2, RunOut = 3 };

  static constexpr float TargetHeightOffset = 1.4f;
  static constexpr float LerpMult = 2;
  static constexpr float RunOutSpeedCounter = 2.5f;
  static constexpr float TargetCornersError = 1;
  static constexpr float AimDelay = 2;
  static constexpr float StrafeTime = 1;
  static constexpr float BackToTargetSearchingTime = 0.5f;
  static constexpr float BackToDummyTime = 3;
  static constexpr float EvadeTime = 1;
  static constexpr float RunOutEvadeTime = 5;
  static constexpr float AirAttackDistanceCounter = 2;
  static constexpr float SlowUpdatePeriod = 0.5f;
  static constexpr float FlyingCheckHigh = 1;
  static constexpr float StandingTurnSpeed = 0.01f;  // move factor while standing at a target

  bool DebugLog = false;
  ActionType NPCActionType = ActionType::Neutral;  // taken from the character's links on Init
  float WalkSpeed = 0.5f;
  float RunSpeed = 1;
  float SprintDurationTime = 2;  // taken from the character's links on Init
  float RangeAttackDistance = 15;  // the last ranged weapon of the set overwrites it on Init
  float MeleeWeaponDistance = 2;
  float MeleeAttackDistance = 3.4f;
  bool IsFCKingManiac = false;
  bool VehiclesAsTargets = false;  // the sight trigger adds every vehicle as a secondary target
  eng::Ref<SmartHumanoidAnimationController> AnimationController;
  eng::Ref<SmartHumanoidWeaponController> WeaponController;
  eng::Ref<eng::Collider> AutoAimTrigger;
  eng::Ref<eng::NavMeshAgent> NavAgent;

  // Set by the bumpers in the physics step, cleared at the end of every movement step.
  bool frontBlocked = false, rightBlocked = false, leftBlocked = false;

  static void Reflect(eng::TypeBuilder<SmartHumanoidController>& t);

  void Awake() override;
  void Init(BaseNPC* npc) override;
  void DeInit() override;
  void Update() override;
  void FixedUpdate() override;

  // An entity to hunt: personal and in sight. Only while initialised, and never a Friendly one.
  void AddPersonalTarget(HitEntity* target);
  // A seen entity: not Friendly, not the character itself nor a part of it.
  void AddTarget(HitEntity* target, bool toSecondary);
  // Leaving the sight: the player stays; a fleeing fighter keeps watching; personal targets stay.
  void RemoveTarget(HitEntity* target, bool fromSighnLine);
  // Arms the return to the quiet controller once the targets are lost.
  void InitBackToDummyLogic();
  // Nothing on the ground layers (less the layers the target itself lies on) blocks the line of fire.
  bool TargetInSightLine(HitEntity* target) const;
  float FollowDistance() const { return attackDistance - 2; }
  void UpdateSensorInfo(HumanoidSensorType sensor);

  // The decision step, run every half second from the physics step (public for tools and tests).
  void SlowUpdate();

  const std::vector<eng::Ref<HitEntity>>& PersonalTargets() const { return personalTargets; }
  const std::vector<eng::Ref<HitEntity>>& TargetsInSight() const { return targetInSightSensor; }
  const std::vector<eng::Ref<HitEntity>>& SecondaryTargets() const { return secondaryTargetInSightSensor; }
  bool BackToDummyArmed() const { return changeOnDummy; }
  float BackToTargetSearchingLeft() const { return BackToTargetSearching; }
  float SearchStartTime() const { return SearchingStartTime; }
  ActionState CurrentActionState() const { return currentActionState; }
  HitEntity* EnemyTarget() const { return enemyTarget.get(); }
  const eng::Vector3& EnemyTargetPosition() const { return enemyTargetPosition; }
  float AttackDistance() const { return attackDistance; }
  bool AttackEnemy() const { return attackEnemy; }
  bool MoveToDestination() const { return moveToDestination; }
  float MoveSpeed() const { return moveSpeed; }
  float SmoothedSpeed() const { return smoothedSpeed; }
  const SmartHumanoidAnimationController::Input& LastInput() const { return input; }
  const AttackState& CurrentAttack() const { return currentAttackState; }
  float EvadeTimeLeft() const { return evadeTimer; }

 private:
  bool Attackable(HitEntity* target) const;
  void OnStatusHit(HitEntity* attacker);
  void OnDied();
  // The nearest valid target of the first tier that has one; its squared range in `range`.
  HitEntity* SelectTarget(float& range);
  HitEntity* WalkTier(std::vector<eng::Ref<HitEntity>>& scratch, int tier, float& range);
  void RemoveEverywhere(const HitEntity* target);
  float RangeTo(HitEntity* target) const;
  void Engage(HitEntity* target, float range);
  void Flee(HitEntity* target);
  void LostTarget();
  void SearchStep();
  void ComfortWeapon(float distance);
  void AttackUpdate();
  void MovementStep();
  bool CalculatePath(const eng::Vector3& point);
  void SetPath();
  eng::Vector3 Smooth(const eng::Vector3& direction);
  eng::Vector3 Evade(eng::Vector3 direction, bool reset, float time);
  void Talk(TalkingObject::PhraseType phrase);
  bool ArmedRanged() const;

  std::vector<eng::Ref<HitEntity>> personalTargets, targetInSightSensor, secondaryTargetInSightSensor;
  std::vector<eng::Ref<HitEntity>> personalTargetsToAttack, targetsToAttack, secondaryTargetsToAttack;
  eng::Ref<BaseStatusNPC> currentStatus;
  eng::Ref<eng::Transform> rootTransform;
  ActionState currentActionState = ActionState::None;
  bool attackEnemy = false;
  bool moveToDestination = false;
  eng::Ref<HitEntity> enemyTarget;
  float rangeToNearestTarget = 0;
  float startRunTime = 0;
  eng::Vector3 enemyTargetPosition;
  float attackDistance = 3.4f;
  bool previousAim = false, smoothAim = false;
  float lastAimTime = 0;
  AttackState currentAttackState;
  float strafeTimer = 0;
  float BackToTargetSearching = 0;
  bool changeOnDummy = false;
  float SearchingStartTime = 0;
  uint32_t bigDynamicLM = 0, smallDynamicLM = 0;
  int hitToken = 0, diedToken = 0, backToDummyHitToken = 0;
  eng::NavMeshPath path;
  std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;

  // Movement.
  std::optional<Character::Input::InputFilter> velocityFilter;
  float moveSpeed = 1;
  float smoothedSpeed = 0;
  SmartHumanoidAnimationController::Input input;
  eng::Vector3 stashedMoveVector;
  float evadeTimer = 0;
};

}  // namespace Game::Enemy
