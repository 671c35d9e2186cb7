/*
 * Moves the missile by setting its position at each fixed step, from a leg's start and the
 * distance flown on it. An Init overload picks the mode and arms the missile; FixedUpdate then
 * flies the first leg, switches to the second and refreshes the aim point while the target lives.
 * A contact deals the direct hit, then onHit sets off the explosion and DeInit returns the object
 * to its pool. Because the object is reused, DeInit has to clear the flags that choose the path.
 */
#include "Game/Weapons/HomingProjectile.h"

#include <algorithm>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Effects/Explosion.h"
#include "Game/Enemy/BodyPartDamageReciever.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Weapons {

void HomingProjectile::Reflect(eng::TypeBuilder<HomingProjectile>& t) {
  t.Field("FirstPoint", &HomingProjectile::FirstPoint).Field("Speed", &HomingProjectile::Speed);
}

void HomingProjectile::Lookups() {
  if (!rigidbody) rigidbody = GetComponent<eng::Rigidbody>();
  if (!sphereCollider) sphereCollider = GetComponent<eng::SphereCollider>();
}

void HomingProjectile::SetContact(bool on) {
  if (eng::SphereCollider* c = sphereCollider.get()) c->SetEnabled(on);
}

void HomingProjectile::Arm(HitEntity* owner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
                           float damageReduction) {
  currentOwner = owner;
  StoreValues(explosionMaxDamage, projectileDamage, damageType, damageReduction);
  Lookups();
  SetTrail(true);
  eng::Transform* t = transform();
  startPosition = t->position();
  // Fixed in world space at launch, so later turns of the missile do not move the waypoint. A
  // FirstPoint of (0, 2, 5) lies 2 up and 5 ahead of the launch pose.
  currentTargetPos = startPosition + t->right() * FirstPoint.x + t->up() * FirstPoint.y + t->forward() * FirstPoint.z;
  homingStep = 0;
  homingToFirstPos = true;
  Projectile::Arm();
}

void HomingProjectile::Init(const eng::Vector3& targetPosition, HitEntity* owner, float explosionMaxDamage,
                            float projectileDamage, DamageType damageType, float damageReduction) {
  Arm(owner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
  endPosition = lastAimPoint = targetPosition;
  havePosition = true;
}

void HomingProjectile::Init(HitEntity* target, HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                            DamageType damageType, float damageReduction) {
  Arm(owner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
  // Follows the entity that the body part belongs to; a part without one leaves no target.
  if (auto* part = dynamic_cast<Enemy::BodyPartDamageReciever*>(target)) target = part->RerouteEntity.get();
  currentTarget = target;
  haveTarget = target != nullptr;
  // Set here as well as in FixedUpdate, so a target that goes away before the first step still
  // leaves a point to fly to.
  lastAimPoint = target ? target->transform()->position() + target->NPCShootVectorOffset() : currentTargetPos;
}

void HomingProjectile::Init(HitEntity* owner, float, float projectileDamage, DamageType damageType, float damageReduction) {
  currentOwner = owner;
  HitDamageType = damageType;
  DefenceIgnorance = damageReduction;
  ProjectileDamage = projectileDamage;
  Lookups();
  SetTrail(true);
  startPosition = transform()->position();
  isSimple = true;
  Projectile::Arm();
}

// The position is recomputed from the leg's start, not added to the previous one. With 10 flown, a
// target 20 away gives fraction 0.5; if it moves off to 25 the fraction drops to 0.4, but the
// missile is still 10 from the start. The clamp stops an overshoot at the end point.
eng::Vector3 HomingProjectile::Along(const eng::Vector3& to) const {
  const float length = eng::Vector3::Distance(startPosition, to);
  const float fraction = length > 0 ? std::clamp(homingStep / length, 0.0f, 1.0f) : 1.0f;
  return eng::Vector3::Lerp(startPosition, to, fraction);
}

bool HomingProjectile::TargetGone() const {
  HitEntity* target = currentTarget.get();
  // An entity back in its pool is inactive: its place is the pool's parking spot, not a target.
  return !target || !target->isActiveAndEnabled();
}

void HomingProjectile::FixedUpdate() {
  Projectile::FixedUpdate();
  if (!Armed()) return;
  eng::Transform* t = transform();
  if (isSimple) {
    if (eng::Vector3::Distance(t->position(), startPosition) >= SimpleArmDistance) SetContact(true);
    return;
  }
  const float dt = eng::Time::fixedDeltaTime();
  // Keep the aim point of a live target; once it is gone, fly on to where it was last seen.
  if (haveTarget) {
    if (TargetGone()) {
      haveTarget = false;
      currentTarget = nullptr;
      // The end point equals the last aim point, and startPosition and homingStep stay as they
      // are, so the missile goes on along the same line without a jump. This also works during the
      // first leg.
      endPosition = lastAimPoint;
      havePosition = true;
    } else {
      lastAimPoint = currentTarget->transform()->position() + currentTarget->NPCShootVectorOffset();
    }
  }
  if (homingToFirstPos) {
    homingStep += dt * Speed;
    t->SetPosition(Along(currentTargetPos));
    if (t->position() != currentTargetPos) t->LookAt(currentTargetPos);
    if (eng::Vector3::Distance(t->position(), currentTargetPos) <= FirstPointReach) {
      homingToFirstPos = false;
      homingToTarget = true;
      // The second leg is measured from the place actually reached, which may be up to
      // FirstPointReach short of the waypoint. Without the reset of homingStep, the missile would
      // leap ahead by the length of the first leg.
      startPosition = t->position();
      homingStep = 0;
      SetContact(true);
    }
    return;
  }
  if (!homingToTarget) return;
  if (haveTarget) {
    homingStep += dt * Speed;
    t->SetPosition(Along(lastAimPoint));
    const eng::Vector3 at = currentTarget->transform()->position();
    if (t->position() != at) t->LookAt(at);
  } else if (havePosition) {
    if (t->position() != endPosition) t->LookAt(endPosition);
    homingStep += dt * Speed;
    t->SetPosition(Along(endPosition));
    if (eng::Vector3::Distance(t->position(), endPosition) < EndPointReach) havePosition = false;
  }
}

void HomingProjectile::OnContact(const eng::Collision& c) {
  // The missile's own hit: always an explosion, never the stored type or reduction.
  if (HitEntity* entity = Touched(c))
    entity->OnHit(DamageType::Explosion, currentOwner.get(), ProjectileDamage, ContactPoint(c), ContactNormal(c), 0);
  onHit();
}

void HomingProjectile::onHit() {
  // The explosion needs currentOwner, so it is started before DeInit clears it.
  if (Effects::Explosion* explosion = TakeExplosion()) explosion->Init(currentOwner.get(), ExplosionDamage, ExplosionRange);
  DeInit();
}

void HomingProjectile::DeInit() {
  Disarm();
  SetTrail(false);
  if (eng::Rigidbody* body = rigidbody.get()) {
    body->SetVelocity(eng::Vector3::zero());
    body->SetAngularVelocity(eng::Vector3::zero());
  }
  SetContact(false);
  // The scripted launches do not reset isSimple, and FixedUpdate tests it first: left set, it
  // would keep a reused missile off its path.
  homingToFirstPos = homingToTarget = haveTarget = havePosition = isSimple = false;
  currentOwner = nullptr;
  currentTarget = nullptr;
  ReturnToPool(gameObject());
}

}  // namespace Game::Weapons
