// The player's stamina, swimming and drowning, and its landings.
#include <cmath>

#include "Game/Character/CameraEffects/EffectManager.h"
#include "Game/Character/CameraEffects/Fall.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Character/Stats/CharacterStatDisplay.h"
#include "Game/Character/SurfaceSensor.h"
#include "Game/Effects/Explosion.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"

namespace Game::Character::CharacterController {

namespace {
constexpr float kLowStaminaShare = 0.15f;  // below this share of the maximum the warning plays
constexpr float kFallEffectAfter = 5;      // seconds after the level loaded
constexpr float kSuperheroLandingsAfter = 2;
}  // namespace

// ---- stamina ----

void Player::ChangeStaminaForJump() {
  // The cost goes in as a negative change. Restarting the delay as well keeps ProceedStamina from
  // refilling until the timeout has run down again.
  stats.stamina.SetAmount(-StaminaPerJump);
  StaminaRefillDelay = StaminaRefillDelayTimeout;
}

void Player::ProceedStamina() {
  Stats::CharacterStat& stamina = stats.stamina;
  AnimationController* controller = animController.get();
  const float forward = controller ? controller->GetForwardAmount() : 0;
  const float dt = eng::Time::deltaTime();
  // One figure serves as the stock a sprint needs and as its price per second: at a cost of 10,
  // sprinting needs at least 10 in stock and a step of 0.02 s takes 0.2.
  const float cost = IsFlying() ? StaminaPerFlySprint : StaminaPerSprint;
  StaminaRefillDelay -= dt;
  // Tested before the sprint input may be cleared below, so holding sprint with too little stamina
  // still blocks the refill in this step.
  if (StaminaRefillDelay <= 0 && !inputs.sprint && !inputs.jump && forward < 0.5f && !IsSwiming) stamina.DoFixedUpdate();
  if (IsSwiming) stamina.SetAmount(-StaminaPerSwim * dt);
  if (inputs.sprint && stamina.Current < cost) {
    inputs.sprint = false;
    if (Stats::CharacterStatDisplay* display = stamina.StatDisplay.get()) display->OnChanged(cost);
  }
  // Holding sprint without forward motion costs nothing and leaves the refill delay alone.
  if (inputs.sprint && forward > 0) {
    stamina.SetAmount(-cost * dt);
    StaminaRefillDelay = StaminaRefillDelayTimeout;
  }
  // Sprinting always runs forward; the strafe stays.
  if (inputs.sprint) inputs.moveInput.y = 1;
  // Help offers for stamina come with the publisher's adverts.
  eng::AudioSource* warning = StaminaAduioSource.get();
  // With a maximum of 100 the warning plays below 15 and stops at 15. The isPlaying tests keep it
  // from being restarted on each step.
  if (stamina.Current < kLowStaminaShare * stamina.Max) {
    if (warning && !warning->isPlaying()) warning->Play();
  } else if (warning && warning->isPlaying()) {
    warning->Stop();
  }
}

// ---- water ----

void Player::Swim() {
  AnimationController* controller = animController.get();
  Character::SurfaceSensor* sensor = controller ? controller->SurfaceSensor.get() : nullptr;
  // The sign of SwimOffset does not matter: with an offset of -1.2, a surface at 10 and the player
  // at 8.5, the depth of 1.5 counts as swimming. Without a sensor the flag is false.
  IsSwiming = !IsFlying() && !IsTransformer && IsInWater && sensor &&
              sensor->CurrWaterSurfaceHeight() - transform()->position().y > std::fabs(SwimOffset);
  if (IsSwiming) Human::Swim();
}

void Player::CheckDrowning() {
  AnimationController* controller = animController.get();
  Character::SurfaceSensor* sensor = controller ? controller->SurfaceSensor.get() : nullptr;
  PlayerInteractionsManager* interactions = playerInteractionsManager.get();
  const bool seated = interactions && interactions->inVehicle;
  // In water, robot form or a seat in a vehicle drowns at once, while a swimmer drowns only when
  // stamina has run out.
  IsDrowning = sensor && sensor->InWater() && !IsFlying() &&
               (IsTransformer || seated || (IsSwiming && stats.stamina.Current <= 0));
  if (IsDrowning)
    OnHit(DamageType::Water, nullptr, DamagePerDrow * eng::Time::deltaTime(), eng::Vector3::zero(),
          eng::Vector3::zero(), 0);
}

// ---- landings ----

void Player::UpdateOnFallImpact() {
  AnimationController* controller = animController.get();
  if (!controller) return;
  // The callback holds a Ref and tests it on each landing, so it does nothing once the handle is
  // empty. The landing style is chosen here: a later change of useSuperheroLandings needs another
  // call.
  eng::Ref<Player> self(this);
  if (controller->useSuperheroLandings)
    controller->OnFallImpactCallback = [self](const eng::Vector3& v) {
      if (Player* p = self.get()) p->OnFallImpactSuperhero(v);
    };
  else
    controller->OnFallImpactCallback = [self](const eng::Vector3& v) {
      if (Player* p = self.get()) p->OnFallImpact(v);
    };
}

// Damage grows with the square of the speed above the threshold: with a threshold of 10, a landing
// at 16 and a mass of 75 it is 6 * 6 * 75 / 75 = 36. Water landings do no damage.
void Player::OnFallImpact(const eng::Vector3& velocityVector) {
  const float v = std::fabs(velocityVector.y);
  if (v > FallVelocityTreshhold && !IsInWater) {
    eng::Rigidbody* body = MainRigidbody();
    const float mass = body ? body->mass() : 0;
    const float over = v - FallVelocityTreshhold;
    OnHit(DamageType::Collision, nullptr, over * over * mass / 75, transform()->position(), transform()->up(), 0);
    // A fall that killed leaves a dead body: it must not get up again.
    if (!rdCollInvul && !Dead) ReplaceOnRagdoll(true, false);
  }
  // The camera effect does not depend on damage: soft landings and landings in water play it too.
  if (eng::Time::timeSinceLevelLoad() > kFallEffectAfter) FallEffect(v);
}

void Player::OnFallImpactSuperhero(const eng::Vector3& velocityVector) {
  // The multipliers weigh each axis before the length is taken: with (0, 1, 0), a velocity of (3,
  // -20, 4) counts as 20.
  const eng::Vector3 s = eng::Vector3::Scale(velocityVector, TriggerSpeedMults);
  if (eng::Time::timeSinceLevelLoad() < kSuperheroLandingsAfter) return;
  if (s.magnitude() >= TriggerSpeed && !IsInWater) {
    FallEffect(s.magnitude());
    LandingExplosion();
  }
}

void Player::FallEffect(float impactVelocity) {
  CameraEffects::EffectManager* effects = CameraEffects::EffectManager::Instance();
  if (!effects) return;
  auto* fall = effects->Create<CameraEffects::Fall>();
  fall->ImpactVelocity = impactVelocity;
  fall->Play();
}

void Player::LandingExplosion() {
  eng::GameObject* prefab = LandingExplosionPrefab.get();
  if (!UseSuperLandingExplosion || !prefab) return;
  GlobalComponent::PoolManager* pool = GlobalComponent::PoolManager::InstanceOrNull();
  if (!pool) {
    eng::Log::Error(gameObject()->name() + ": no pool for the landing explosion");
    return;
  }
  AnimationController* controller = animController.get();
  Character::SurfaceSensor* sensor = controller ? controller->SurfaceSensor.get() : nullptr;
  const eng::Vector3 p = transform()->position();
  // The blast sits on the sensed ground, or at the player's own height without a sensor.
  const float ground = sensor ? sensor->CurrGroundSurfaceHeight() : p.y;
  const eng::Vector3 at(p.x + LandingExplosionOffset.x, ground + LandingExplosionOffset.y, p.z + LandingExplosionOffset.z);
  eng::GameObject* copy = pool->GetFromPool(prefab, at, eng::Quaternion::identity());
  auto* explosion = copy ? copy->GetComponent<Effects::Explosion>() : nullptr;
  if (!explosion) {
    eng::Log::Error(gameObject()->name() + ": the landing explosion '" + prefab->name() + "' has no Explosion");
    // The copy has already left the pool, so it must go back before giving up.
    if (copy) pool->ReturnToPool(copy);
    return;
  }
  explosion->Init(this, {gameObject()});
}

}  // namespace Game::Character::CharacterController
