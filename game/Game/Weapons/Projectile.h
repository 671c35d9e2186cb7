#pragma once
// Launched projectiles: pooled objects armed by a launcher's Init, flown by the physics (ballistic) or by a
// scripted path (homing), that hit what they touch first and explode there. Every projectile goes back to
// its pool unexploded after MaxLifeTime seconds, so one that touches nothing never flies on for good.
#include "Game/Character/CharacterController/DamageType.h"
#include "eng/core/Engine.h"
#include "eng/math/Math.h"

namespace eng {
class Rigidbody;
struct Collision;
}
namespace Game::Character::CharacterController {
class HitEntity;
}
namespace Game::Effects {
class Explosion;
}

namespace Game::Weapons {

class Projectile : public eng::Behaviour {
  ENG_TYPE(Projectile, eng::Behaviour)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using DamageType = Character::CharacterController::DamageType;

  eng::Ref<eng::GameObject> ExplosionPrefab;  // taken from the pool on impact
  eng::Ref<eng::GameObject> Trail;            // shown while it flies
  float ExplosionRange = 0;
  float ExplosionDamage = 0;
  float ExplosionForce = 0;
  float ProjectileDamage = 0;  // of a direct hit
  DamageType HitDamageType = DamageType::Explosion;
  float DefenceIgnorance = 0;
  float MaxLifeTime = 10;  // seconds from Init to an unexploded return

  static void Reflect(eng::TypeBuilder<Projectile>& t);

  // Explode here and go back to the pool.
  virtual void onHit() {}
  virtual void Init(HitEntity* owner) { Init(owner, -1, -1, HitDamageType, DefenceIgnorance); }
  // −1 in either damage keeps the value in force.
  virtual void Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
                    float damageReduction) = 0;
  // Stop and go back to the pool.
  virtual void DeInit() = 0;

  bool Armed() const { return armed; }

  void FixedUpdate() override;

 protected:
  // Stamps the launch for the lifetime cap.
  void Arm();
  void Disarm() { armed = false; }
  // An explosion copy from the pool at the projectile's position; nullptr when there is none to take.
  Effects::Explosion* TakeExplosion();
  void SetTrail(bool on);
  // The damage type and reduction, and either damage unless it is −1.
  void StoreValues(float explosionMaxDamage, float projectileDamage, DamageType damageType, float damageReduction);
  // The entity on the touched collider's own object.
  static HitEntity* Touched(const eng::Collision& c);
  // The first contact's point (the projectile's place without one) and normal.
  eng::Vector3 ContactPoint(const eng::Collision& c) const;
  static eng::Vector3 ContactNormal(const eng::Collision& c);
  static void ReturnToPool(eng::GameObject* go);

 private:
  float armedAt = 0;
  bool armed = false;
};

class BallisticProjectile : public Projectile {
  ENG_TYPE(BallisticProjectile, Projectile)

 public:
  eng::Ref<eng::GameObject> DetachedTrail;  // a particle emitter template left behind when the projectile is gone
  float DetachedTrailLifeTime = 0;

  static void Reflect(eng::TypeBuilder<BallisticProjectile>& t);

  using Projectile::Init;
  void onHit() override;
  void Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
            float damageReduction) override;
  void DeInit() override;
  virtual void OnContact(const eng::Collision& c);

  void OnCollisionEnter(const eng::Collision& c) override { if (Armed()) OnContact(c); }

  float FinalExplosionDamage() const { return finalExplosionDamage; }
  float FinalExplosionForce() const { return finalExplosionForce; }

 protected:
  // The direct hit on what the contact touched.
  void DirectHit(const eng::Collision& c);
  eng::Rigidbody* Body();

  eng::Ref<eng::Rigidbody> rigidBody;
  eng::Ref<HitEntity> currentOwner;
  float finalExplosionDamage = 0;
  float finalExplosionForce = 0;
};

}  // namespace Game::Weapons
