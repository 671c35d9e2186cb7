// The animator side of the controller: the parameters written at the end of every Move, the melee, smash
// and ranged part of them, the aim turn, the look IK toward the aim point and the ground smash explosion.
#include <algorithm>
#include <cmath>

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Effects/Explosion.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/anim/Animator.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Character::CharacterController {

namespace {
// Turns the results of a movement step into animator parameters and steers the head and body
// toward the aim. UpdateAnimator starts with AnimatorReady, which fills the present table that the
// guarded setters consult, then writes the step's fields and ends in AttackAnimation. That last
// call also decides useIKLook, which OnAnimatorIK reads when the animator runs its IK pass, so the
// two are linked only through that flag. AimTurn and Smash stand apart: one rotates the transform
// and its rigidbody, the other places a pooled explosion.
constexpr float kDampTime = 0.1f;
constexpr float kFrontTestLength = 4;
// Share of the remaining angle turned per second when aim rotation is smoothed.
constexpr float kAimTurnRate = 10;
}  // namespace

// ---- guarded writes ----

bool AnimationController::AnimatorReady() {
  // An inactive or uninitialized animator fails before anything is cached, so the names are
  // checked on the first step on which it can answer.
  eng::Animator* animator = MainAnimator.get();
  if (!animator || !animator->isInitialized() || !animator->gameObject()->activeInHierarchy()) return false;
  const auto& asset = animator->runtimeAnimatorController();
  // Both pointers must match, because swapping the controller asset on the same animator can
  // change which parameters exist.
  if (checkedAnimator.get() == animator && checkedAsset == asset.get()) return true;
  // A new animator or asset: find out once which names it offers, and say once which it lacks.
  checkedAnimator = animator;
  checkedAsset = asset.get();
  for (int i = 0; i < kParamCount; ++i) {
    // Without an asset every entry becomes false, so the guarded setters do nothing although the
    // function still returns true.
    present[static_cast<size_t>(i)] = asset && asset->FindParameter(hashes[static_cast<size_t>(i)]) >= 0;
    if (!present[static_cast<size_t>(i)])
      eng::Log::Warning(gameObject()->name() + ": the animator has no parameter '" +
                        ParamNames[static_cast<size_t>(i)] + "'");
  }
  for (const char* state : {"Grounded", "RopeDrag", "Fail"})
    if (!animator->HasState(BaseLayer, eng::Animator::StringToHash(state)))
      eng::Log::Warning(gameObject()->name() + ": the animator has no state '" + state + "'");
  return true;
}

// The table starts all false, so writes before the first successful AnimatorReady are dropped. The
// setters below rely on this and dereference MainAnimator without a null test of their own.
bool AnimationController::Has(Param p) const { return present[static_cast<size_t>(p)]; }

void AnimationController::SetFloat(Param p, float v) {
  if (Has(p)) MainAnimator->SetFloat(Hash(p), v);
}

void AnimationController::SetFloatDamped(Param p, float v, float dampTime) {
  if (Has(p)) MainAnimator->SetFloat(Hash(p), v, dampTime, eng::Time::deltaTime());
}

void AnimationController::SetInt(Param p, int v) {
  if (Has(p)) MainAnimator->SetInteger(Hash(p), v);
}

void AnimationController::SetBool(Param p, bool v) {
  if (Has(p)) MainAnimator->SetBool(Hash(p), v);
}

void AnimationController::SetTrigger(Param p) {
  if (Has(p)) MainAnimator->SetTrigger(Hash(p));
}

void AnimationController::ResetTrigger(Param p) {
  if (Has(p)) MainAnimator->ResetTrigger(Hash(p));
}

bool AnimationController::InBaseState(const char* name) const {
  eng::Animator* animator = MainAnimator.get();
  return animator && animator->GetCurrentAnimatorStateInfo(BaseLayer).IsName(name);
}

// ---- the writer ----

void AnimationController::UpdateAnimator() {
  if (!AnimatorReady()) return;
  eng::Animator& animator = *MainAnimator;
  CharacterController::AttackState& attack = Attack();
  const bool swimming = IsSwimming();

  SetFloatDamped(Param::Forward, forwardAmount, kDampTime);
  // While aiming, Turn and Crouch are not written and keep their last values.
  if (!attack.Aim) {
    SetFloatDamped(Param::Turn, static_cast<float>(turnAnimMult) * turnAmount, kDampTime);
    SetBool(Param::Crouch, animState == AnimState::Crouch);
  }
  SetBool(Param::OnGround, AnimOnGround);
  // Jump is left alone on the ground, so it still holds the last airborne vertical speed after
  // touchdown.
  if (!AnimOnGround && !swimming) SetFloat(Param::Jump, velocity.y);
  if (AnimOnGround) {
    // normalizedTime counts whole loops too, so Repeat keeps just the fraction. With the default
    // offset 0.2, a time of 3.45 gives 3.65, then 0.65; that is in the second half of the cycle,
    // so JumpLeg becomes -forwardAmount.
    float phase = eng::Mathf::Repeat(
        animator.GetCurrentAnimatorStateInfo(BaseLayer).normalizedTime + advancedSettings.runCycleLegOffset, 1);
    SetFloat(Param::JumpLeg, (phase < half ? 1.0f : -1.0f) * forwardAmount);
  }
  SetBool(Param::Strafe, attack.Aim);
  SetFloat(Param::StrafeDir, strafeAmount);
  SetBool(Param::Sprint, input.sprint);
  if (input.reset) {
    SetTrigger(Param::Reset);
    ResetTrigger(Param::Die);
  }
  // Runs after the reset block on purpose: if both are requested in one step, Die ends up set and
  // Reset cleared, so death wins.
  if (input.die) {
    SetTrigger(Param::Die);
    ResetTrigger(Param::Reset);
  }
  // One-shot request: it is consumed here, and it survives a step on which AnimatorReady failed.
  // Any hash other than ClimbLow's plays the medium climb.
  if (climbTrigger) {
    SetTrigger(climbTriggerHash == Hash(Param::ClimbLow) ? Param::ClimbLow : Param::ClimbMedium);
    climbTrigger = false;
  }
  // Forward has a dead zone of 0.1 and strafe has none: forward 0.05 alone counts as standing,
  // strafe 0.05 as moving.
  SetBool(Param::IsMoving, strafeAmount != 0 || forwardAmount < -0.1f || forwardAmount > 0.1f);
  SetBool(Param::NearWall, _hasWall);
  SetBool(Param::IsOnWater, swimming);
  // Has to follow the general IsOnWater write, since it overrides it for a drowning transformer.
  if (IsTransformer() && IsDrowning()) SetBool(Param::IsOnWater, false);
  SetBool(Param::UseSuperheroLandings, useSuperheroLandings);
  SetBool(Param::Flying, ropeState == RopeShootState::FlyStarting || ropeState == RopeShootState::Flying);
  SetBool(Param::Gliding, _gliding);
  SetBool(Param::IsFlying, IsSuperFlying);
  if (IsTransformer())
    SetFloat(Param::GroundedSpeedMultiplier,
             IsDrowning() ? advancedSettings.UnderWaterSpeedMult : advancedSettings.DefaultSpeedMult);

  // In an ordinary jump or fall root motion is off, so the clips do not drive the body there.
  animator.SetApplyRootMotion(AnimOnGround || IsSuperFlying || swimming);
  // Below 1 the speed is left to whoever slowed it.
  if (animSpeedMultiplier >= 1 && input.camMove.magnitude() > 0)
    animator.SetSpeed(AnimOnGround && !IsSuperFlying ? animSpeedMultiplier : 1);

  AttackAnimation(attack);
}

void AnimationController::AttackAnimation(const CharacterController::AttackState& attack) {
  eng::Animator& animator = *MainAnimator;
  // Raised again on each step, so the smash branch below suppresses the look IK only while it
  // keeps being taken.
  useIKLook = true;
  // Cleared first and raised again only in the smash branch, so the flag drops on the first step
  // without a smash. It is written by name and does not pass through the present table.
  animator.SetBool("DoSmash", false);
  TargetManager* aim = TargetManager::Instance();
  if (attack.MeleeAttackState_ == MeleeAttackState::None) {
    // After a normal melee the first idle step only clears DoMelee, and the crosshair returns on
    // the next one. After a smash with no melee before it, the crosshair returns on the first idle
    // step.
    if (meleePerformed) {
      SetBool(Param::DoMelee, false);
      meleePerformed = false;
    } else if (aim) {
      aim->HideCrosshair = false;
    }
  } else {
    // The smash needs a template and no Player or Robot directly ahead; otherwise the normal melee
    // plays. Testing the template first spares characters without one the raycast.
    if (!SmashExplosion || HasRobotInFront()) {
      meleePerformed = true;
      SetBool(Param::DoMelee, true);
      SetFloat(Param::MeleeWeaponAttackSpeed, meleeWeaponAttackSpeedMultipler);
      SetInt(Param::Melee, static_cast<int>(attack.MeleeAttackState_));
      SetInt(Param::MeleeWeaponType, static_cast<int>(attack.MeleeWeaponType));
    } else {
      useIKLook = false;
      SetBool(Param::DoMelee, false);
      animator.SetBool("DoSmash", true);
    }
    if (aim) aim->HideCrosshair = true;
  }
  SetBool(Param::RangedWeaponShoot, attack.RangedAttackState_ == RangedAttackState::Shoot);
  SetInt(Param::RangedWeaponType, static_cast<int>(attack.RangedWeaponType));
  SetBool(Param::RangedWeaponRecharge, attack.RangedAttackState_ == RangedAttackState::Recharge);
}

bool AnimationController::HasRobotInFront() const {
  Human* human = Humanoid();
  // Only the length of the offset is used, as a height: an offset of (0.3, 1.2, 0.4) lifts the ray
  // by 1.3, whatever its direction.
  float lift = human ? human->NPCShootVectorOffset().magnitude() : 0;
  eng::Vector3 origin = transform()->position() + eng::Vector3::up() * lift;
  TargetManager* aim = TargetManager::Instance();
  uint32_t mask = aim ? static_cast<uint32_t>(aim->ShootingLayerMask) : eng::Physics::kDefaultMask;
  std::vector<eng::RaycastHit> hits = eng::Physics::RaycastAll(origin, transform()->forward(), kFrontTestLength, mask);
  // The loop answers from the first foreign collider it meets, so the result depends on this
  // order.
  std::sort(hits.begin(), hits.end(), rayHitComparer);
  for (const eng::RaycastHit& hit : hits) {
    if (!hit.collider) continue;
    // A ray that starts inside the character does not see the character.
    eng::Transform* t = hit.collider->transform();
    bool own = false;
    // Walks up the parents so that colliders on child objects also count as the character's own.
    for (eng::Transform* p = t; p; p = p->parent())
      if (p == transform()) own = true;
    if (own) continue;
    eng::GameObject* go = hit.collider->gameObject();
    // An untagged obstacle ends the search with false, even when a robot stands behind it.
    return go->CompareTag("Player") || go->CompareTag("Robot");
  }
  return false;
}

void AnimationController::Smash() {
  eng::GameObject* prefab = SmashExplosion.get();
  if (!prefab) return;
  GlobalComponent::PoolManager* pool = GlobalComponent::PoolManager::InstanceOrNull();
  if (!pool) {
    eng::Log::Error(gameObject()->name() + ": no PoolManager for the smash explosion");
    return;
  }
  eng::Transform* t = transform();
  // The offset follows the character's axes, so the default (0, 0, 1) lands one unit in front of
  // it whichever way it faces.
  eng::Vector3 at = t->position() + t->right() * SmashOffset.x + t->up() * SmashOffset.y + t->forward() * SmashOffset.z;
  eng::GameObject* copy = pool->GetFromPool(prefab, at, t->rotation());
  auto* explosion = copy ? copy->GetComponent<Effects::Explosion>() : nullptr;
  if (!explosion) {
    eng::Log::Error(gameObject()->name() + ": the smash template " + prefab->name() + " has no Explosion");
    // The copy is already taken from the pool, so it has to be handed back before leaving.
    if (copy) pool->ReturnToPool(copy);
    return;
  }
  explosion->Init(Humanoid(), {gameObject()});
}

// ---- aim turn and look IK ----

void AnimationController::AimTurn(const eng::Vector3& lookDelta) {
  // The angle is added to the current heading, so lookDelta must be in the character's own axes.
  // There (1, 0, 1) gives 45 degrees, and a zero vector gives no turn.
  float angle = std::atan2(lookDelta.x, lookDelta.z) * eng::Mathf::Rad2Deg;
  // A 45 degree error at a 0.02 second step turns 45 * 0.02 * 10 = 9 degrees, and later steps
  // close the rest.
  if (input.smoothAimRotation) angle *= eng::Time::deltaTime() * kAimTurnRate;
  transform()->Rotate(eng::Vector3(0, angle, 0));
  // Gives the rigidbody the same rotation, so that physics and transform agree on the heading.
  if (eng::Rigidbody* body = rbody.get()) body->SetRotation(transform()->rotation());
}

// The layer index is ignored, so each layer's pass gets the same weights and target.
void AnimationController::OnAnimatorIK(int) {
  eng::Animator* animator = MainAnimator.get();
  if (!animator || !useIKLook) return;
  const CharacterController::AttackState& attack = Attack();
  eng::Vector2 offset(0, 0);
  const LookAtWeights* w = &advancedSettings.IdlelookAtWeights;
  // Being able to attack is enough for the aim weights and the weapon's offset, even without
  // aiming.
  if (attack.Aim || attack.CanAttack) {
    w = IsSuperFlying ? &advancedSettings.FlyAimlookAtWeights : &advancedSettings.AimlookAtWeights;
    Weapons::WeaponController* weapons = weaponController.get();
    if (Weapons::Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr) offset = weapon->AimOffset;
  }
  animator->SetLookAtWeight(w->weight, w->bodyWeight, w->headWeight, w->eyesWeight, w->clampWeight);
  // Overwrites the stored lookPos, so the last target position remains in use after the target is
  // removed.
  if (eng::Transform* t = lookTarget_.get()) lookPos = t->position();
  // The offset works like an angle: it grows with the distance to the aim point.
  float d = eng::Vector3::Distance(transform()->position(), lookPos);
  // An offset of 0.05 moves the point 0.5 units at distance 10 and 1 unit at distance 20. Sideways
  // follows the character's right, while height uses the world's up.
  lastLookAtPosition = lookPos + transform()->right() * (offset.x * d) + eng::Vector3::up() * (offset.y * d);
  lastLookAtWeights = *w;
  animator->SetLookAtPosition(lastLookAtPosition);
}

}  // namespace Game::Character::CharacterController
