// The smart fighter's frame step: its attack update and the one movement input it hands its animation.
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/Enemy/SmartHumanoidWeaponController.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/nav/NavMeshAgent.h"

namespace Game::Enemy {

using Character::CharacterController::MeleeAttackState;
using Character::CharacterController::RangedAttackState;

namespace {
// The state of a fighter without weapons: nothing to do.
SmartHumanoidController::AttackState NoAttack() {
  SmartHumanoidController::AttackState s;
  s.MeleeAttackState_ = MeleeAttackState::None;
  s.RangedAttackState_ = RangedAttackState::None;
  s.RangedWeaponType = Weapons::RangedWeaponType::None;
  return s;
}
eng::Vector3 Unit(const eng::Vector3& v) { return v.normalized(); }
}  // namespace

// A sensor can only raise its flag here. MovementStep lowers all three at its end, so an obstacle
// has to be reported again for the next step to count it. When Update returns early the flags stay
// raised until a step does run.
void SmartHumanoidController::UpdateSensorInfo(HumanoidSensorType sensor) {
  switch (sensor) {
    case HumanoidSensorType::Front: frontBlocked = true; break;
    case HumanoidSensorType::Right: rightBlocked = true; break;
    case HumanoidSensorType::Left: leftBlocked = true; break;
  }
}

// The order matters: the weapon controller's record is copied into currentAttackState first,
// AttackUpdate then adjusts that copy, and MovementStep hands it to the animation. Aim held by
// AttackUpdate therefore changes the copy and not the weapon controller's own record.
void SmartHumanoidController::Update() {
  if (!IsInited()) return;
  // While the animation forbids movement the whole frame is skipped: no attack is recorded, no
  // timer counts down and no new input is sent.
  if (SmartHumanoidAnimationController* animation = AnimationController.get(); animation && animation->CantMove()) return;
  BaseControllerNPC::Update();
  // Steering works on rootTransform, so this object is pinned to its parent's origin and any
  // offset it gained is dropped.
  transform()->SetLocalPosition(eng::Vector3::zero());
  transform()->SetLocalRotation(eng::Quaternion::identity());
  SmartHumanoidWeaponController* weapons = WeaponController.get();
  currentAttackState = weapons ? weapons->UpdateAttackState(attackEnemy) : NoAttack();
  AttackUpdate();
  MovementStep();
}

// Keeps Aim raised for a while after the weapon stops aiming, so short gaps don't lower the gun.
// With an AimDelay of 2, aim lost at time 10 is still reported until just before time 12; losing
// it again in between restarts the delay.
void SmartHumanoidController::AttackUpdate() {
  const float now = eng::Time::time();
  const bool aim = currentAttackState.Aim;
  if (!aim && previousAim) {
    smoothAim = true;
    lastAimTime = now;
  }
  // Stores the weapon's own answer, not the held one. Storing the held value would look like a
  // fresh loss of aim each frame and the delay would never run out.
  previousAim = aim;
  if (smoothAim) {
    if (now < lastAimTime + AimDelay) currentAttackState.Aim = true;
    else smoothAim = false;
  }
  // The timer is refilled on each frame with a friend in the line of fire, so the sidestep lasts
  // StrafeTime beyond the last such frame.
  if (currentAttackState.RangedAttackState_ == RangedAttackState::ShootInFriendly) strafeTimer = StrafeTime;
  SmartHumanoidWeaponController* weapons = WeaponController.get();
  if (!weapons) return;
  // The switch is tried last, after the ammunition check, because it changes the armed weapon. If
  // the set offers no melee weapon it returns false and the attack distance stays as it was.
  // Clearing previousAim keeps the change of weapon from counting as lost aim on the next frame.
  if (ArmedRanged() && !weapons->CheckCurrentWeaponAmmoExist() && weapons->ActivateWeaponByType(Weapons::WeaponArchetype::Melee)) {
    previousAim = false;
    attackDistance = MeleeAttackDistance;
  }
  if (currentAttackState.CanAttack) {
    // This records the victim, which is null when there is no target; the blow or shot comes later
    // from the animation.
    weapons->Attack(enemyTarget.get());
    if (DebugLog && enemyTarget) eng::Log::Info("Атакую: " + enemyTarget->gameObject()->name());
  }
}

// Averages the direction on the ground plane: z travels in the y of the 2D sample and height is
// dropped. The result is normalized again, so only the direction is smoothed, not the speed. Each
// call adds a sample and so shifts the average.
eng::Vector3 SmartHumanoidController::Smooth(const eng::Vector3& v) {
  velocityFilter->AddSample({v.x, v.z});
  const eng::Vector2 avg = velocityFilter->GetValue();
  return eng::Vector3(avg.x, 0, avg.y).normalized();
}

// Holds a swerve for some time instead of deciding anew each frame. With c = (0,0,1) and the
// root's right = (1,0,0), a blocked front gives (0.71,0,0.71), which is stashed and returned while
// evadeTimer runs. If the front is still blocked on the next frame, right is added to the stashed
// vector, giving about (0.92,0,0.38), so the turn grows until the way is free.
eng::Vector3 SmartHumanoidController::Evade(eng::Vector3 c, bool reset, float time) {
  if (evadeTimer > 0) {
    // A zero vector marks the stash as empty, which is why it is zeroed when the timer ends.
    if (stashedMoveVector == eng::Vector3::zero()) stashedMoveVector = c;
    else c = stashedMoveVector;
    if (reset) {
      evadeTimer -= eng::Time::deltaTime();
      if (evadeTimer <= 0) stashedMoveVector = eng::Vector3::zero();
    }
  }
  if (frontBlocked) {
    const eng::Vector3 r = rootTransform->right().normalized();
    // Swerves right unless only the right side is blocked.
    const eng::Vector3 turned = leftBlocked ? c + r : rightBlocked ? c - r : c + r;
    c = turned.normalized();
    evadeTimer = time;
    stashedMoveVector = c;
  }
  return c;
}

// Only computes into the member path; the agent starts to follow it when SetPath is called. An
// agent that is missing, disabled or off the mesh gives false before path is touched.
bool SmartHumanoidController::CalculatePath(const eng::Vector3& point) {
  eng::NavMeshAgent* agent = NavAgent.get();
  if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return false;
  return agent->CalculatePath(point, path);
}

// Expects path to be filled by CalculatePath. Resume undoes the Stop that MovementStep gives a
// standing agent.
void SmartHumanoidController::SetPath() {
  if (eng::NavMeshAgent* agent = NavAgent.get()) {
    agent->SetPath(path);
    agent->Resume();
  }
  moveToDestination = true;
  moveSpeed = RunSpeed;
}

// Builds one input from three cases: following the agent's path, running from the target, or
// standing and facing it. The agent only supplies the direction; the movement itself is left to
// the animation's Move.
void SmartHumanoidController::MovementStep() {
  eng::Transform* root = rootTransform.get();
  if (!root) return;
  const float dt = eng::Time::deltaTime();
  const eng::Vector3 up = eng::Vector3::up() * TargetHeightOffset;
  eng::NavMeshAgent* agent = NavAgent.get();
  HitEntity* target = enemyTarget.get();
  eng::Vector3 m = eng::Vector3::zero();
  float wanted = 0;
  // The default look point lies straight ahead, raised by TargetHeightOffset, so a fighter with no
  // path keeps its heading.
  eng::Vector3 look = root->position() + root->forward() + up;
  if (moveToDestination) {
    if (agent && agent->hasPath()) {
      m = Smooth(Unit(agent->steeringTarget() - root->position()));
      // Swerving is left out during an attack, so the fighter keeps to its path then.
      if (!attackEnemy) m = Evade(m, true, EvadeTime);
      wanted = moveSpeed;
      look = root->position() + m + up;
    }
    // Runs after the path case and overrides it: the direction is from the target to the fighter,
    // and swerves last RunOutEvadeTime.
    if (currentActionState == ActionState::RunOut && target) {
      m = Evade(Smooth(Unit(root->position() - target->transform()->position())), true, RunOutEvadeTime);
      wanted = moveSpeed;
      look = root->position() + m + up;
    }
  } else {
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->Stop();
    look = enemyTargetPosition + up;
    if (target) {
      // A standing fighter still gets a direction, so it can turn to the enemy, while wanted stays
      // 0 and the forward input fades out.
      m = Unit(enemyTargetPosition - root->position());
      moveSpeed = StandingTurnSpeed;
    }
  }
  // Moves a share of the remaining difference each frame: from 0 towards 4 with dt 0.02 and
  // LerpMult 5 the share is 0.1, giving 0.4, then 0.76.
  smoothedSpeed = eng::Mathf::Lerp(smoothedSpeed, wanted, dt * LerpMult);
  input.CamMove = m * moveSpeed;
  input.InputMove = eng::Vector3(0, smoothedSpeed, 0);
  input.LookPos = look;
  input.SmoothAimRotation = true;
  input.AimTurn = true;
  if (strafeTimer > 0) {
    // A shot would have hit a friend: a step to the right while still facing the target.
    input.CamMove = Unit(enemyTargetPosition - root->position()) * moveSpeed;
    // x is the sideways part and y the forward part, so this replaces the smoothed forward speed
    // while the timer runs.
    input.InputMove = eng::Vector3(1, 0, 0);
    strafeTimer -= dt;
  }
  input.AttackState_ = currentAttackState;
  if (SmartHumanoidAnimationController* animation = AnimationController.get()) animation->Move(input);
  frontBlocked = rightBlocked = leftBlocked = false;
}

}  // namespace Game::Enemy
