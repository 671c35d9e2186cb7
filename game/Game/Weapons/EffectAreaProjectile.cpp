/*
 * Runs the impact of a projectile that leaves an effect area behind. A contact deals the direct
 * hit, starts the explosion, takes an area from the pool and activates it, then retires the
 * projectile through DeInit. The area outlives the projectile: DeInit schedules its return and
 * drops both references, so the next flight starts without them.
 */
#include "Game/Weapons/EffectAreaProjectile.h"

#include "Game/Effects/EffectArea.h"
#include "Game/Effects/Explosion.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/physics/Rigidbody.h"

void EffectAreaProjectile::Reflect(eng::TypeBuilder<EffectAreaProjectile>& t) {
  t.Field("AreaEffectPrefab", &EffectAreaProjectile::AreaEffectPrefab)
      .Field("ReturnToPoolDelay", &EffectAreaProjectile::ReturnToPoolDelay);
}

void EffectAreaProjectile::OnContact(const eng::Collision& c) {
  DirectHit(c);
  const eng::Vector3 at = transform()->position();
  if (Game::Effects::Explosion* explosion = TakeExplosion()) explosion->Init(currentOwner.get(), ExplosionDamage, ExplosionRange);
  auto* pool = Game::GlobalComponent::PoolManager::InstanceOrNull();
  if (pool && AreaEffectPrefab) {
    eng::GameObject* area = pool->GetFromPool(AreaEffectPrefab.get(), at, eng::Quaternion::identity());
    effectArea = area;
    effectAreaScript = area ? area->GetComponent<EffectArea>() : nullptr;
    if (area) {
      const eng::Vector3 up = c.impulse.sqrMagnitude() > 0 ? c.impulse.normalized() : eng::Vector3::up();
      if (at != eng::Vector3::zero()) area->transform()->LookAt(eng::Vector3::zero(), up);
    }
    if (EffectArea* script = effectAreaScript.get()) script->Activate(currentOwner.get());
    else if (area) eng::Log::Error(gameObject()->name() + ": the area template " + AreaEffectPrefab->name() + " has no EffectArea");
  }
  // Comes last because it clears currentOwner, which the explosion and the area are both given
  // above.
  DeInit();
}

void EffectAreaProjectile::DeInit() {
  Disarm();
  if (Trail) Trail->SetActive(false);
  if (eng::Rigidbody* body = Body()) {
    body->SetVelocity(eng::Vector3::zero());
    body->SetAngularVelocity(eng::Vector3::zero());
  }
  currentOwner = nullptr;
  auto* pool = Game::GlobalComponent::PoolManager::InstanceOrNull();
  if (pool && effectArea) {
    // Read before the references are cleared below. An EffectDuration of 3 with a
    // ReturnToPoolDelay of 5 sends the area back after 8 seconds; without an EffectArea it goes
    // after 5.
    const float duration = effectAreaScript ? effectAreaScript->EffectDuration : 0;
    pool->ReturnToPoolWithDelay(effectArea.get(), duration + ReturnToPoolDelay);
  }
  effectArea = nullptr;
  effectAreaScript = nullptr;
  ReturnToPool(gameObject());
}
