/*
 * Takes pooled projectiles from launch to impact and back to the pool. Init stores the shot's
 * values, scales the explosion for a player and starts the lifetime clock. A contact then deals
 * the direct hit, sets off an explosion from the pool and ends in DeInit, which the lifetime cap
 * also calls. The same object can be launched again, so DeInit has to clear what one flight leaves
 * behind.
 */
#include "Game/Weapons/Projectile.h"

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Effects/Explosion.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Renderers.h"

namespace Game::Weapons {

namespace {
using Character::Stats::StatsList;

// A stat the player's table has no row for leaves the value as it is.
float PlayerMultiplier(const Character::CharacterController::Player& player, StatsList stat) {
  return player.stats.HasStat(stat) ? player.stats.GetPlayerStat(stat) : 1.0f;
}
}  // namespace

void Projectile::Reflect(eng::TypeBuilder<Projectile>& t) {
  t.Field("ExplosionPrefab", &Projectile::ExplosionPrefab)
      .Field("Trail", &Projectile::Trail)
      .Field("ExplosionRange", &Projectile::ExplosionRange)
      .Field("ExplosionDamage", &Projectile::ExplosionDamage)
      .Field("ExplosionForce", &Projectile::ExplosionForce)
      .Field("ProjectileDamage", &Projectile::ProjectileDamage)
      .Field("HitDamageType", &Projectile::HitDamageType)
      .Field("DefenceIgnorance", &Projectile::DefenceIgnorance)
      .Field("MaxLifeTime", &Projectile::MaxLifeTime);
}

void Projectile::Arm() {
  armed = true;
  armedAt = eng::Time::time();
}

void Projectile::FixedUpdate() {
  // Launched at 12 s with a cap of 10 s, it is returned on the first physics step at or after 22
  // s. A disarmed projectile does not age.
  if (armed && eng::Time::time() - armedAt >= MaxLifeTime) DeInit();
}

Effects::Explosion* Projectile::TakeExplosion() {
  auto* pool = GlobalComponent::PoolManager::InstanceOrNull();
  if (!pool || !ExplosionPrefab) return nullptr;
  eng::GameObject* go = pool->GetFromPool(ExplosionPrefab.get(), transform()->position(), eng::Quaternion::identity());
  auto* explosion = go ? go->GetComponent<Effects::Explosion>() : nullptr;
  // A copy without the component is handed back at once, otherwise it would stay in the scene with
  // nobody to return it.
  if (go && !explosion) {
    eng::Log::Error(gameObject()->name() + ": the explosion template " + ExplosionPrefab->name() + " has no Explosion");
    pool->ReturnToPool(go);
  }
  return explosion;
}

void Projectile::SetTrail(bool on) {
  if (eng::GameObject* trail = Trail.get()) trail->SetActive(on);
}

void Projectile::StoreValues(float explosionMaxDamage, float projectileDamage, DamageType damageType, float damageReduction) {
  HitDamageType = damageType;
  DefenceIgnorance = damageReduction;
  // Only exactly −1 keeps the present value; 0 is a real amount and replaces it.
  if (explosionMaxDamage != -1) ExplosionDamage = explosionMaxDamage;
  if (projectileDamage != -1) ProjectileDamage = projectileDamage;
}

eng::Vector3 Projectile::ContactPoint(const eng::Collision& c) const {
  return c.contacts.empty() ? const_cast<Projectile*>(this)->transform()->position() : c.contacts.front().point;
}

eng::Vector3 Projectile::ContactNormal(const eng::Collision& c) {
  return c.contacts.empty() ? eng::Vector3::zero() : c.contacts.front().normal;
}

Projectile::HitEntity* Projectile::Touched(const eng::Collision& c) {
  // The collider's own object comes first, since on a body made of several colliders it can differ
  // from the collision's object.
  eng::GameObject* go = c.collider ? c.collider->gameObject() : c.gameObject;
  return go ? go->GetComponent<HitEntity>() : nullptr;
}

void Projectile::ReturnToPool(eng::GameObject* go) {
  // Without a pool manager the object is merely hidden, which still takes it out of play.
  if (auto* pool = GlobalComponent::PoolManager::InstanceOrNull()) pool->ReturnToPool(go);
  else go->SetActive(false);
}

void BallisticProjectile::Reflect(eng::TypeBuilder<BallisticProjectile>& t) {
  t.Field("DetachedTrail", &BallisticProjectile::DetachedTrail)
      .Field("DetachedTrailLifeTime", &BallisticProjectile::DetachedTrailLifeTime);
}

eng::Rigidbody* BallisticProjectile::Body() {
  if (!rigidBody) rigidBody = GetComponent<eng::Rigidbody>();
  return rigidBody.get();
}

void BallisticProjectile::Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
                               float damageReduction) {
  currentOwner = owner;
  StoreValues(explosionMaxDamage, projectileDamage, damageType, damageReduction);
  // Scaled copies leave the fields themselves alone. Multiplying ExplosionDamage in place would
  // compound on a reused object: 100 at 1.5 would give 150, then 225 on the next launch.
  finalExplosionDamage = ExplosionDamage;
  finalExplosionForce = ExplosionForce;
  if (auto* player = dynamic_cast<Character::CharacterController::Player*>(owner)) {
    finalExplosionDamage *= PlayerMultiplier(*player, StatsList::ExplosionDamageMult);
    finalExplosionForce *= PlayerMultiplier(*player, StatsList::ExplosionForceMult);
  }
  Body();
  SetTrail(true);
  Arm();
  auto* pool = GlobalComponent::PoolManager::InstanceOrNull();
  // The detached trail is optional: by this point the projectile is armed and complete without it.
  if (!DetachedTrail || !pool) return;
  eng::GameObject* trail = pool->GetFromPool(DetachedTrail.get());
  if (!trail) return;
  trail->transform()->SetParent(transform(), false);
  trail->transform()->SetLocalPosition(eng::Vector3::zero());
  trail->transform()->SetLocalRotation(eng::Quaternion::identity());
  if (auto* emitter = trail->GetComponent<eng::ParticleSystem>()) emitter->Play();
  // The smoke stays where it was left and fades out on its own.
  eng::Ref<eng::GameObject> kept(trail);
  // The callback runs when the flight is over, so it holds its own copy of the delay and a
  // reference to the trail that it checks again, and needs nothing from this projectile.
  const float lifetime = DetachedTrailLifeTime;
  pool->AddBeforeReturnEvent(gameObject(), [kept, lifetime](eng::GameObject*) {
    eng::GameObject* go = kept.get();
    auto* p = GlobalComponent::PoolManager::InstanceOrNull();
    if (!go || !p) return;
    // Detached with its world position kept, before the projectile goes back; as a child it would
    // be hidden along with it.
    go->transform()->SetParent(nullptr, true);
    auto* emitter = go->GetComponent<eng::ParticleSystem>();
    if (emitter) emitter->Stop();
    // Clears leftover particles when the trail itself is returned, so that its next user does not
    // start with old smoke.
    p->AddBeforeReturnEvent(go, [](eng::GameObject* g) {
      if (auto* e = g->GetComponent<eng::ParticleSystem>()) e->Clear();
    });
    p->ReturnToPoolWithDelay(go, lifetime);
  });
}

void BallisticProjectile::DirectHit(const eng::Collision& c) {
  if (HitEntity* entity = Touched(c))
    entity->OnHit(HitDamageType, currentOwner.get(), ProjectileDamage, ContactPoint(c), ContactNormal(c), DefenceIgnorance);
}

void BallisticProjectile::OnContact(const eng::Collision& c) {
  // The direct hit must come first: onHit ends in DeInit, which clears the owner that the hit is
  // credited to.
  DirectHit(c);
  onHit();
}

void BallisticProjectile::onHit() {
  if (Effects::Explosion* explosion = TakeExplosion())
    explosion->Init(currentOwner.get(), finalExplosionDamage, ExplosionRange, finalExplosionForce);
  DeInit();
}

void BallisticProjectile::DeInit() {
  // Disarmed before anything else, so further contacts are ignored by OnCollisionEnter and the
  // lifetime check cannot return the object a second time.
  Disarm();
  SetTrail(false);
  if (eng::Rigidbody* body = Body()) {
    // A launcher adds its velocity to whatever the body already has, so speed left here would
    // carry over into the next flight.
    body->SetVelocity(eng::Vector3::zero());
    body->SetAngularVelocity(eng::Vector3::zero());
  }
  currentOwner = nullptr;
  ReturnToPool(gameObject());
}

}  // namespace Game::Weapons
