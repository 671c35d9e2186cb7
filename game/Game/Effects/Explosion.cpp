#include "Game/Effects/Explosion.h"

#include <algorithm>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/core/Fields.h"

namespace Game::Effects {

void Explosion::Reflect(eng::TypeBuilder<Explosion>& t) {
  t.Field("AffectedLayerMask", &Explosion::AffectedLayerMask)
      .Field("ExplosionBlockerLayerMask", &Explosion::ExplosionBlockerLayerMask)
      .Field("ExplosionFxPrefab", &Explosion::ExplosionFxPrefab)
      .Field("ExplosionRange", &Explosion::ExplosionRange)
      .Field("MaxDamage", &Explosion::MaxDamage)
      .Field("DamageType", &Explosion::DamageType)
      .Field("ChangeHumanOnRagdoll", &Explosion::ChangeHumanOnRagdoll)
      .Field("MaxForce", &Explosion::MaxForce);
}

void Explosion::Init(HitEntity* initiator, const std::vector<eng::GameObject*>& ignored) {
  explosionInitiator = initiator;
  currentMaxDamage = MaxDamage;
  Detonate(ignored);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange,
                     const std::vector<eng::GameObject*>& ignored) {
  explosionInitiator = initiator;
  currentMaxDamage = MaxDamage = maxDamage;
  ExplosionRange = explosionRange;
  Detonate(ignored);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
                     const std::vector<eng::GameObject*>& ignored) {
  MaxForce = explosionForce;
  Init(initiator, maxDamage, explosionRange, ignored);
}

void Explosion::Detonate(const std::vector<eng::GameObject*>& ignored) {
  ExplosionProcess(ignored);
  if (GlobalComponent::PoolManager* pool = GlobalComponent::PoolManager::InstanceOrNull()) pool->ReturnToPool(gameObject());
}

void Explosion::ExplosionProcess(const std::vector<eng::GameObject*>& ignored) {
  explodedEntities.reserve(100);
  const eng::Vector3 centre = transform()->position();
  for (eng::Collider* collider : eng::Physics::OverlapSphere(centre, ExplosionRange, AffectedLayerMask)) {
    if (!collider || (!ignored.empty() && OneOfThem(collider->gameObject(), ignored))) continue;
    currentTargetPos = collider->bounds().ClosestPoint(centre);
    eng::Vector3 d = currentTargetPos - centre;
    currentDistance = d.magnitude();
    currentDirection = currentDistance > 0 ? d / currentDistance : eng::Vector3::zero();
    float share = ExplosionRange > 0 ? 1 - currentDistance / ExplosionRange : 0;
    currentForce = MaxForce * share;
    currentDamage = currentMaxDamage * share;
    if (auto* entity = collider->gameObject()->GetComponent<HitEntity>()) ExplodeHitEntity(entity);
  }
  explodedEntities.clear();
}

void Explosion::ExplodeHitEntity(HitEntity* entity) {
  if (!entity || !entity->enabled()) return;
  if (std::find(explodedEntities.begin(), explodedEntities.end(), entity) != explodedEntities.end()) return;
  if (TargetIsBlocked(currentTargetPos)) return;
  entity->OnHit(DamageType, explosionInitiator.get(), currentDamage, currentTargetPos, currentDirection, 0);
  explodedEntities.push_back(entity);
}

bool Explosion::TargetIsBlocked(const eng::Vector3& targetPos) const {
  return eng::Physics::Linecast(transform()->position(), targetPos, ExplosionBlockerLayerMask);
}

bool Explosion::OneOfThem(const eng::GameObject* go, const std::vector<eng::GameObject*>& ignored) {
  for (const eng::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (std::find(ignored.begin(), ignored.end(), t->gameObject()) != ignored.end()) return true;
  return false;
}

}  // namespace Game::Effects
