/*
 * Adds to the damageable entity a body that walks, swims, carries weapons and can be swapped for a
 * ragdoll. Hard collisions and sudden speed lead to a swap it can wake from; death drops a pickup,
 * swaps for good and returns the object to its pool. The swaps meet in one ReplaceOnRagdoll
 * overload, which chooses a ragdoll, copies the pose bone by bone, hides the human and sets up
 * drowning, camera and wake-up. currentRagdoll links these steps: while it is set the same ragdoll
 * is reused, and ClearCurrentRagdoll must release it before another is chosen. Weapon calls are
 * forwarded to the weapon controller and do nothing without one.
 */
#include "Game/Character/CharacterController/Human.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerDieManager.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/SurfaceSensor.h"
#include "Game/Character/Transformer.h"
#include "Game/Enemy/RagdollDrowning.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/PickUps/PickUpManager.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "Game/Weapons/MeleeWeapon.h"
#include "Game/Weapons/RangedWeapon.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/anim/Animator.h"
#include "eng/core/Layers.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/core/Fields.h"
#include "eng/audio/AudioFields.h"

namespace Game::Character::CharacterController {

using GlobalComponent::PoolManager;
using Weapons::MeleeWeapon;
using Weapons::RangedWeapon;
using Weapons::WeaponArchetype;

void Human::Reflect(eng::TypeBuilder<Human>& t) {
  t.Field("Remote", &Human::Remote)
      .Field("AudioSource", &Human::AudioSource)
      .Field("footsteps", &Human::footsteps)
      .Field("IsSwiming", &Human::IsSwiming)
      .Field("IsDrowning", &Human::IsDrowning)
      .Field("SwimSplashes", &Human::SwimSplashes)
      .Field("SwimOffset", &Human::SwimOffset)
      .Field("SwimLerpMult", &Human::SwimLerpMult)
      .Field("DamagePerDrow", &Human::DamagePerDrow)
      .Field("WaterEffect", &Human::WaterEffect)
      .Field("Ragdoll", &Human::Ragdoll)
      .Field("RagdollWakeUper", &Human::RagdollWakeUper)
      .Field("DestroyTime", &Human::DestroyTime)
      .Field("LayerNumber", &Human::LayerNumber)
      .Field("rootModel", &Human::rootModel)
      .Field("IsTransformer", &Human::IsTransformer)
      .Field("Transformer", &Human::Transformer_)
      .Field("OnCollisionKnockingTreshold", &Human::OnCollisionKnockingTreshold)
      .Field("DestroyRagdollTime", &Human::DestroyRagdollTime)
      .Method("ClearCurrentRagdoll", &Human::ClearCurrentRagdoll);
}

// ---- set-up ----

void Human::Awake() {
  // Replaces the health entity's wake step.
  slowUpdateProc.emplace([this] { VelocityCheck(); }, 1.0f);
  lastPosition = transform()->position();
  // -1 marks a layer number not looked up yet, so the search by name is skipped once it has been
  // found.
  if (chatacterLayerNumber == -1) chatacterLayerNumber = eng::LayerMask::NameToLayer("Character");
  if (bigDynamicLayerNumber == -1) bigDynamicLayerNumber = eng::LayerMask::NameToLayer("BigDynamic");
  if (RagdollWakeUper)
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->InitPoolingPrefab(RagdollWakeUper.get(), 2);
}

void Human::Initialization(bool setUpHealth) {
  HitEntity::Initialization(setUpHealth);
  if (!rootModel) {
    eng::Animator* own = GetComponent<eng::Animator>();
    // Inactive children are searched too, and the loop does not stop at a match: with several
    // child animators the last one becomes the model.
    for (eng::Animator* a : gameObject()->GetComponentsInChildren<eng::Animator>(true))
      if (a != own) rootModel = a->gameObject();
  }
  animController = GetComponent<AnimationController>();
  ScriptsInitialization();
  AudioInitialize();
}

void Human::ScriptsInitialization() {
  animController = GetComponent<AnimationController>();
  weaponController = GetComponent<Weapons::WeaponController>();
}

void Human::AudioInitialize() {
  AudioSource = GetComponent<eng::AudioSource>();
  if (!AudioSource) AudioSource = gameObject()->AddComponent<eng::AudioSource>();
}

void Human::Init() {
  // A lighter reset than Initialization: it refills health, revives and registers, but does not
  // look up the model, controllers or audio source again.
  Health.Setup();
  Dead = false;
  DiedEvent.Clear();
  Extras::EntityManager::Instance().Register(this);
}

void Human::DeInit() { ClearCurrentRagdoll(); }

void Human::OnEnable() {
  // The object may have been moved while inactive. A fresh position and a new grace time keep that
  // jump from being taken for speed and knocking the human over.
  checkSpeedTimer = CheckSpeedTime;
  lastPosition = transform()->position();
  if (!animController) animController = GetComponent<AnimationController>();
}

eng::Rigidbody* Human::MainRigidbody() {
  if (!mainRigidbody) mainRigidbody = GetComponent<eng::Rigidbody>();
  return mainRigidbody.get();
}

bool Human::IsPlayer() const { return dynamic_cast<const Player*>(this) != nullptr; }

// ---- per step ----

void Human::FixedUpdate() {
  if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
  AnimationController* controller = animController.get();
  Character::SurfaceSensor* sensor = controller ? controller->SurfaceSensor.get() : nullptr;
  IsInWater = sensor && sensor->InWater();
  // Zero means no removal is due, so it is set back to zero after the ragdoll is cleared.
  if (DestroyRagdollTime != 0 && eng::Time::time() >= DestroyRagdollTime) {
    ClearCurrentRagdoll();
    DestroyRagdollTime = 0;
  }
}

void Human::VelocityCheck() {
  eng::Vector3 now = transform()->position();
  eng::Vector3 moved = lastPosition - now;
  // Height is left out, so falling or being lifted does not count as speed here.
  moved.y = 0;
  float d = moved.magnitude();
  // Updated during the grace time as well, so the first real test covers one interval and not the
  // whole wait. Moving 12 units in a 1 second interval gives a speed of 12.
  lastPosition = now;
  float dt = slowUpdateProc ? slowUpdateProc->DeltaTime() : 0;
  if (checkSpeedTimer > 0) {
    checkSpeedTimer -= dt;
    return;
  }
  // No time has passed: there is no speed to test.
  if (!(dt > 0)) return;
  if (d / dt > MinVelocityToFall && !rdCollInvul) ReplaceOnRagdoll(true, false);
}

void Human::Footsteps() {
  AnimationController* controller = animController.get();
  Character::SurfaceSensor* sensor = controller ? controller->SurfaceSensor.get() : nullptr;
  if (!sensor || !(sensor->AboveGround() || sensor->InWater())) return;
  // The stronger of the two inputs sets the pace, doubled: 0.5 forward and 0.2 sideways give 1.
  // Results up to 0.6 are divided by lowInputMultiplier, and what is then 0.1 or less makes no
  // steps.
  float a = 2 * std::max(std::abs(controller->GetForwardAmount()), std::abs(controller->GetStrafeAmount()));
  if (a <= 0.6f) a /= lowInputMultiplier;
  if (a <= 0.1f) return;
  eng::AudioSource* source = AudioSource.get();
  if (!source || footsteps.empty()) return;
  if (!source->isPlaying()) {
    const eng::AudioClipPtr& clip = footsteps[static_cast<size_t>(footstepIndex) % footsteps.size()];
    source->SetClip(clip);
    timeToClipEnd = clip ? clip->length() : 0;
    source->Play();
    return;
  }
  // The countdown runs faster with stronger input: at a pace of 2, a clip of 0.5 seconds leads to
  // the next step after 0.25 seconds.
  timeToClipEnd -= a * eng::Time::deltaTime();
  if (timeToClipEnd > 0) return;
  // Both indices advance together whatever the surface, each wrapping at the end of its own list.
  // In water without splash clips the step stays silent.
  footstepIndex = footstepIndex + 1 >= static_cast<int>(footsteps.size()) ? 0 : footstepIndex + 1;
  SplashIndex = SplashIndex + 1 >= static_cast<int>(SwimSplashes.size()) ? 0 : SplashIndex + 1;
  timeToClipEnd = source->clip() ? source->clip()->length() : 0;
  if (IsInWater && !SwimSplashes.empty()) source->PlayOneShot(SwimSplashes[static_cast<size_t>(SplashIndex)]);
  else if (!IsInWater) source->PlayOneShot(footsteps[static_cast<size_t>(footstepIndex)]);
}

void Human::Swim() {
  AnimationController* controller = animController.get();
  Character::SurfaceSensor* sensor = controller ? controller->SurfaceSensor.get() : nullptr;
  if (sensor) {
    eng::Vector3 p = transform()->position();
    eng::Vector3 target(p.x, sensor->CurrWaterSurfaceHeight() + SwimOffset, p.z);
    // The target shares x and z with the current position, so just the height is eased. With
    // SwimLerpMult 5 and a step of 0.02 seconds, a tenth of the gap to the surface is closed.
    transform()->SetPosition(eng::Vector3::Lerp(p, target, SwimLerpMult * eng::Time::deltaTime()));
  }
  Weapons::WeaponController* weapons = weaponController.get();
  Weapons::Weapon* current = weapons ? weapons->CurrentWeapon() : nullptr;
  // Checking the name avoids activating the fists again on each call while they are already in
  // hand.
  if (weapons && (!current || current->gameObject()->name() != "Fists")) weapons->ActivateFists();
}

// ---- damage ----

void Human::OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
                  const eng::Vector3& hitVector, float defenceReduction) {
  HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
  // The alarm depends on the owner alone: it goes out even if the base call ignored the hit or the
  // hit killed. Drowning passes no owner and so alarms nobody.
  if (owner) Extras::EntityManager::Instance().OverallAlarm(owner, this, transform()->position(), AlarmShoutRange);
}

void Human::Drowning(float, float drowningDamageMult) {
  if (Dead) return;
  // The amount is scaled by the frame time: DamagePerDrow 10 with a multiplier of 1.5 over 0.02
  // seconds costs 0.3 health, before any defence against water.
  OnHit(DamageType::Water, nullptr, DamagePerDrow * drowningDamageMult * eng::Time::deltaTime(), eng::Vector3::zero(),
        eng::Vector3::zero(), 0);
}

void Human::OnCollisionEnter(const eng::Collision& col) {
  // Without a wake-up template a collision does neither damage nor knock-down, because the human
  // could not get up again.
  if (!RagdollWakeUper || IsInWater) return;
  if (col.contacts.empty()) return;  // nothing to measure the blow by
  const eng::ContactPoint& contact = col.contacts.front();
  // Only the part of the speed along the contact normal counts, so a glancing touch weighs little.
  // The factors below can both apply, and the threshold is compared with the product.
  float v = eng::Vector3::Dot(col.relativeVelocity, contact.normal);
  if (col.collider && col.collider->gameObject()->layer() == bigDynamicLayerNumber && !IsPlayer())
    v *= OnBigDynamicCollisionForceCounter;
  // A cosine above 0.2 means the relative velocity lies within about 78 degrees of the facing
  // direction.
  if (eng::Vector3::Dot(transform()->forward(), col.relativeVelocity.normalized()) > 0.2f)
    v *= OnBackCollisionRelativeForceCouter;
  if (std::abs(v) < OnCollisionKnockingTreshold) return;
  // A vehicle's driver is named as the one who hit, so a kill and the alarm go to the driver.
  // Without a driver there is no owner.
  HitEntity* attacker = nullptr;
  if (col.collider)
    if (auto* vehicle = col.collider->GetComponentInParent<Vehicle::VehicleStatus>()) attacker = vehicle->GetVehicleDriver();
  // Hit for the size of the blow: a contact whose velocity points away along the normal must not heal.
  OnHit(DamageType::Collision, attacker, std::abs(v), contact.point, contact.normal.normalized(), 0);
  // Comes after the damage: if the blow killed, OnDie has already made the swap, and the Dead
  // check in OnCollisionSpecific prevents a second one.
  OnCollisionSpecific(col);
}

void Human::OnCollisionSpecific(const eng::Collision&) {
  if (Dead || rdCollInvul) return;
  ReplaceOnRagdoll(true, false);
}

// ---- death ----

void Human::OnDie() {
  // The base method has its own guard but returns silently. Without this one a second call would
  // drop another pickup and return the object to the pool again.
  if (Dead) return;
  HitEntity::OnDie();
  PoolManager* pool = PoolManager::InstanceOrNull();
  if (pool && transform()->IsChildOf(pool->transform())) return;  // a parked pool copy is not in play
  // A missing pickup template must not keep the body standing and out of its pool.
  try {
    DropPickup();
  } catch (const std::exception& e) {
    eng::Log::Error("Human '" + gameObject()->name() + "': no pickup dropped: " + e.what());
  }
  OnDieSpecific();
}

void Human::OnDieSpecific() {
  // A human killed while already swapped keeps that ragdoll. The swap must come before the return
  // to the pool, since it reads this object's pose, position and parent.
  if (!currentRagdoll) ReplaceOnRagdoll(false, IsInWater);
  if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(gameObject());
}

void Human::DropPickup() {
  PickUps::PickUpManager* pickups = PickUps::PickUpManager::Instance();
  if (!pickups) return;
  const eng::Transform* t = transform();
  pickups->GenerateMoneyOnPoint(t->position() - t->forward());
  PlayerManager* players = PlayerManager::Instance();
  Player* player = players ? players->Player.get() : nullptr;
  // Money falls one unit behind the body and the second item one unit in front. A weak player gets
  // a health pack in place of bullets, even when the victim held a ranged weapon.
  if (player && player->Health.Current <= MinPlayerHealthToHealthPack) {
    pickups->GenerateHealthPackOnPoint(t->position() + t->forward(), PickUps::PickUpManager::HealthPackType::Random);
  } else if (GetWeaponType() == WeaponArchetype::Ranged) {
    Weapons::Weapon* w = weaponController ? weaponController->CurrentWeapon() : nullptr;
    if (w) pickups->GenerateBulletsOnPoint(t->position() + t->forward(), w->AmmoType);
  }
}

// ---- weapons ----

WeaponArchetype Human::GetWeaponType() const {
  Weapons::Weapon* w = weaponController ? weaponController->CurrentWeapon() : nullptr;
  // Empty hands count as melee.
  return w ? w->Archetype : WeaponArchetype::Melee;
}

Weapons::RangedWeaponType Human::GetRangedWeaponType() const {
  auto* ranged = dynamic_cast<RangedWeapon*>(weaponController ? weaponController->CurrentWeapon() : nullptr);
  return ranged ? ranged->RangedWeaponType_ : Weapons::RangedWeaponType::None;
}

bool Human::ChangeTypeOfWeapon(WeaponArchetype weapArchetype) {
  return weaponController && weaponController->ActivateWeaponByType(weapArchetype);
}

bool Human::CheckWeaponAmmoExist() const {
  Weapons::Weapon* w = weaponController ? weaponController->CurrentWeapon() : nullptr;
  auto* ranged = dynamic_cast<RangedWeapon*>(w);
  // No weapon or a melee one counts as having ammunition, so callers can ask without checking the
  // type first.
  if (!w || w->Archetype != WeaponArchetype::Ranged) return true;
  return ranged && ranged->AmmoCount() > 0;
}

void Human::Aim(bool status) {
  if (!weaponController) return;
  if (status) weaponController->Aim();
  else weaponController->Hold();
}

void Human::Attack() {
  if (weaponController) weaponController->Attack();
}
void Human::Attack(HitEntity* victim) {
  if (weaponController) weaponController->Attack(victim);
}
void Human::Attack(const eng::Vector3& direction) {
  if (weaponController) weaponController->Attack(direction);
}

AttackState& Human::UpdateAttackState(bool attack) {
  // The one stored state is reset and refilled on each call, and the caller gets a reference to
  // it. Copy it if it must outlast the next call.
  attackState.MeleeAttackState_ = MeleeAttackState::None;
  attackState.RangedAttackState_ = RangedAttackState::None;
  attackState.RangedWeaponType = Weapons::RangedWeaponType::None;
  attackState.MeleeWeaponType = MeleeWeapon::MeleeWeaponType::Hand;
  attackState.Aim = false;
  attackState.CanAttack = false;
  Weapons::Weapon* w = weaponController ? weaponController->CurrentWeapon() : nullptr;
  auto* ranged = dynamic_cast<RangedWeapon*>(w);
  if (ranged) attackState.RangedWeaponType = ranged->RangedWeaponType_;
  if (!attack) return attackState;
  if (ranged) {
    // A ranged weapon aims as soon as an attack is wanted, even if its state does not allow a shot
    // yet; CanAttack tells the two apart.
    attackState.Aim = true;
    attackState.RangedAttackState_ = ranged->GetRangedAttackState();
    attackState.CanAttack = attackState.RangedAttackState_ == RangedAttackState::Shoot;
  } else if (auto* melee = dynamic_cast<MeleeWeapon*>(w)) {
    attackState.MeleeWeaponType = melee->MeleeType;
    if (melee->IsOnCooldown()) {
      // During the cooldown the stance is held with Aim, but CanAttack stays false so no new blow
      // starts.
      attackState.MeleeAttackState_ = MeleeAttackState::Idle;
      attackState.Aim = true;
    } else {
      attackState.MeleeAttackState_ = melee->GetMeleeAttackState();
      if (attackState.MeleeAttackState_ == MeleeAttackState::None ||
          attackState.MeleeAttackState_ == MeleeAttackState::Idle)
        return attackState;
      attackState.CanAttack = true;
      attackState.Aim = true;
    }
  }
  return attackState;
}

void Human::CheckReloadOnWakeUp() {
  if (weaponController) weaponController->CheckReloadOnWakeUp();
}

// ---- protections ----

void Human::StepProtection(bool value, bool& flag, int& count) {
  // Protections are counted so that several holders can overlap: two calls with true and one with
  // false leave the count at 1 and the flag on. Surplus releases stop at 0 and cannot cancel a
  // later protection.
  count = value ? count + 1 : std::max(0, count - 1);
  flag = count > 0;
}

void Human::SetRDCollInvul(bool value) { StepProtection(value, rdCollInvul, rdCollInvulCount); }
void Human::SetRDExpInvul(bool value) { StepProtection(value, rdExpInvul, rdExpInvulCount); }
void Human::SetRDFullInvul(bool value) {
  // Full protection uses the same two counters, so it must be released with its own false call to
  // keep them balanced.
  SetRDCollInvul(value);
  SetRDExpInvul(value);
}

// ---- skeleton ----

eng::Transform* Human::GetHips() {
  if (!hips && rootModel) hips = rootModel->transform()->Find("metarig/hips");
  return hips.get();
}

eng::Transform* Human::GetMetarig() {
  if (!metarig && rootModel) metarig = rootModel->transform()->Find("metarig");
  return metarig.get();
}

eng::Transform* Human::GetRagdollHips() const {
  return currentRagdoll ? currentRagdoll->transform()->Find("metarig/hips") : nullptr;
}

// ---- ragdoll swap ----

void Human::ReplaceOnRagdoll(bool canWakeUp, bool isDrowning) {
  bool carForm = Transformer_ && Transformer_->IsCarForm();
  // A transformer is not knocked down, and in car form it gets no ragdoll from this overload even
  // when it dies.
  if (IsTransformer && (canWakeUp || carForm)) return;
  eng::GameObject* discarded = nullptr;
  ReplaceOnRagdoll(canWakeUp, discarded, isDrowning);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, const eng::Vector3& forceVector, bool isDrowning) {
  if (IsTransformer && canWakeUp) return;
  eng::GameObject* ragdoll = nullptr;
  ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
  // Null means the swap was refused, so there is no body to push.
  if (!ragdoll) return;
  eng::Transform* root = ragdoll->transform();
  eng::Transform* ragdollHips = root->Find("hips");
  if (!ragdollHips) ragdollHips = root->Find("metarig/hips");
  // The impulse is added after the swap, on top of the launch velocity the bodies received while
  // being posed.
  if (eng::Rigidbody* body = ragdollHips ? ragdollHips->gameObject()->GetComponent<eng::Rigidbody>() : nullptr)
    body->AddForce(forceVector, eng::ForceMode::Impulse);
}

void Human::SwapProblem(const std::string& what) {
  // Logged once per human, since a failing swap may be tried again at each collision.
  if (swapProblemLogged) return;
  swapProblemLogged = true;
  eng::Log::Error("Human '" + gameObject()->name() + "': " + what + "; it is not swapped for a ragdoll");
}

eng::GameObject* Human::ChooseRagdoll(bool canWakeUp) {
  // An existing ragdoll comes first, so a human that dies while lying down does not get a second
  // body.
  if (eng::GameObject* current = currentRagdoll.get()) return current;
  eng::GameObject* specific = nullptr;
  // A template chosen by the last damage type is meant for final deaths; knock-downs and
  // transformers go on to the shared ragdoll below.
  if (!canWakeUp && !IsTransformer)
    if (PlayerDieManager* deaths = PlayerDieManager::Instance()) specific = deaths->GetSpecificRagdoll(LastDamageType);
  if (specific) {
    // The template is tested before a copy is taken, so a refusal leaves nothing to give back to
    // the pool.
    if (!specific->transform()->Find("metarig/hips")) {
      SwapProblem("the ragdoll template '" + specific->name() + "' has no metarig/hips");
      return nullptr;
    }
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool) {
      SwapProblem("there is no pool for the ragdoll template '" + specific->name() + "'");
      return nullptr;
    }
    // Only a copy really taken for it marks the specific template, so clearing returns what was taken.
    eng::GameObject* copy = pool->GetFromPool(specific);
    specificRagdoll_ = specific;
    return copy;
  }
  PlayerManager* players = PlayerManager::Instance();
  eng::GameObject* shared = players ? players->PlayerRagdoll() : nullptr;
  if (!shared) {
    SwapProblem("no ragdoll template");
    return nullptr;
  }
  if (!shared->transform()->Find("metarig/hips")) {
    SwapProblem("the ragdoll '" + shared->name() + "' has no metarig/hips");
    return nullptr;
  }
  return shared;
}

void Human::ReplaceOnRagdoll(bool canWakeUp, eng::GameObject*& initRagdoll, bool isDrowning) {
  initRagdoll = nullptr;
  // Model and ragdoll are both checked before anything changes, so after a failure the human is
  // still standing, active and without a current ragdoll.
  if (!rootModel || !GetHips()) {
    SwapProblem("its model has no metarig/hips");
    return;
  }
  eng::GameObject* ragdoll = ChooseRagdoll(canWakeUp);
  if (!ragdoll) return;
  currentRagdoll = ragdoll;
  eng::Transform* self = transform();
  ragdoll->transform()->SetPositionAndRotation(self->position(), self->rotation());

  // The hit vector is scaled by the capped damage. With a threshold of 30 and a reduction of 10, a
  // hit of 50 counts as 30 and launches the body at 3 times the vector.
  velocityDamage = LastHitVector * (std::min(LastDamage, VelocityTreshold) / VelocityReduction);
  if (LastDamage > VelocityTreshold) LastDamage = VelocityTreshold;

  // Posed and launched while inactive: the bodies wake at the copied pose with the launch velocity.
  ragdoll->SetActive(false);
  CopyTransformRecurse(rootModel->transform(), ragdoll->transform());
  ragdoll->SetActive(true);
  ragdoll->transform()->SetParent(self->parent());

  initRagdoll = ragdoll;
  // From here the ragdoll stands in for the human. The pose was copied beforehand, and activating
  // the object later restarts the speed check through OnEnable.
  gameObject()->SetActive(false);
  if (eng::Rigidbody* body = mainRigidbody.get()) body->SetVelocity(eng::Vector3::zero());
  if (AnimationController* controller = animController.get()) controller->Reset();

  if (isDrowning) {
    eng::Transform* ragdollHips = ragdoll->transform()->Find("metarig/hips");
    AnimationController* controller = animController.get();
    Character::SurfaceSensor* sensor = controller ? controller->SurfaceSensor.get() : nullptr;
    ragdollDrowning = ragdoll->AddComponent<Enemy::RagdollDrowning>();
    // Without a surface sensor, the human's own height serves as the water level.
    ragdollDrowning->Init(ragdollHips, sensor ? sensor->CurrWaterSurfaceHeight() : self->position().y);
  }

  if (IsPlayer())
    if (CameraManager* cameras = CameraManager::Instance()) {
      // The camera has to leave the hidden body and follow the ragdoll's hips. A knock-down keeps
      // the current mode and changes its configuration; a death switches to the Dead mode if there
      // is one.
      cameras->SetCameraTarget(GetRagdollHips());
      if (canWakeUp) {
        if (Modes::CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode("Ragdoll");
      } else if (cameras->GetCameraModeByType(Modes::Type::Dead)) {
        cameras->SetMode(Modes::Type::Dead);
      }
    }

  if (canWakeUp && RagdollWakeUper) WakeUpOnRagdoll(*ragdoll);
  // A DestroyTime of 0 or less sets no removal time.
  if (!canWakeUp && DestroyTime > 0) DestroyRagdollTime = eng::Time::time() + DestroyTime;
}

void Human::WakeUpOnRagdoll(eng::GameObject& ragdoll) {
  // A ragdoll used before may still carry its waker, perhaps inactive, so it is looked for first;
  // otherwise a second one would be attached.
  auto* waker = ragdoll.GetComponentInChildren<Enemy::RagdollWakeUper>(true);
  if (!waker) {
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool) {
      eng::Log::Error("Human '" + gameObject()->name() + "': no pool for its ragdoll wake-up");
      return;
    }
    eng::GameObject* copy = pool->GetFromPool(RagdollWakeUper.get());
    waker = copy ? copy->GetComponent<Enemy::RagdollWakeUper>() : nullptr;
    if (!waker) {
      eng::Log::Error("Human '" + gameObject()->name() + "': its wake-up template has no RagdollWakeUper");
      // The copy was already taken, so it is handed back before giving up.
      if (copy) pool->ReturnToPool(copy);
      return;
    }
    eng::Transform* ragdollHips = ragdoll.transform()->Find("metarig/hips");
    waker->transform()->SetParent(ragdollHips, false);
    // Attached at the hips with no offset, so the waker moves with the body.
    waker->transform()->SetLocalPosition(eng::Vector3::zero());
  }
  // The waker receives the hidden human and its present health, defence and faction, not a fresh
  // set.
  waker->Init(gameObject(), Health.Max, Health.Current, Defence_, Faction_);
}

void Human::CopyTransformRecurse(eng::Transform* mainModelTransform, eng::Transform* ragdoll) {
  // A parent is placed before its children are visited; the other way round, moving it would drag
  // along bones already set in world space.
  ragdoll->SetPositionAndRotation(mainModelTransform->position(), mainModelTransform->rotation());
  ragdoll->SetLocalScale(mainModelTransform->localScale());
  ragdoll->gameObject()->SetLayer(LayerNumber);
  if (auto* body = ragdoll->gameObject()->GetComponent<eng::Rigidbody>()) body->SetVelocity(velocityDamage);
  // The ragdoll's bones lead and the model's are matched by name, first match winning. A bone
  // without a match keeps its local pose, and its whole branch is skipped.
  for (eng::Transform* child : std::vector<eng::Transform*>(ragdoll->children()))
    for (eng::Transform* match : mainModelTransform->children())
      if (match->gameObject()->name() == child->gameObject()->name()) {
        CopyTransformRecurse(match, child);
        break;
      }
}

void Human::ClearCurrentRagdoll() {
  eng::GameObject* ragdoll = currentRagdoll.get();
  if (!ragdoll) return;
  // A copy taken for a specific death goes back to the pool, while the shared ragdoll was not
  // taken from it and is just hidden. The mark must be reset, or the next shared ragdoll would be
  // sent to the pool as well.
  if (specificRagdoll_) {
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(ragdoll);
    specificRagdoll_.Reset();
  } else {
    ragdoll->SetActive(false);
  }
  // The sinking component was added for this swap; left in place, it would still act when the same
  // ragdoll is used again on dry land.
  if (Enemy::RagdollDrowning* sinking = ragdollDrowning.get()) eng::Destroy(sinking);
  ragdollDrowning.Reset();
  currentRagdoll.Reset();
}

}  // namespace Game::Character::CharacterController
