#pragma once
// A missile on a scripted path of two legs: to a first waypoint given in its own axes at launch, then to a
// point or after an entity (onto the line from the leg's start to the moving aim point). Launched by a plain
// attack it flies as a ballistic body ("simple"). It can only hit once its first leg is over (1.2 m out in
// simple mode). A missile whose target goes away flies on to the last aim point.
#include "Game/Weapons/Projectile.h"

namespace eng {
class SphereCollider;
}

namespace Game::Weapons {

class HomingProjectile : public Projectile {
  ENG_TYPE(HomingProjectile, Projectile)

 public:
  static constexpr float SimpleArmDistance = 1.2f;
  static constexpr float FirstPointReach = 0.1f;
  static constexpr float EndPointReach = 0.01f;

  eng::Vector3 FirstPoint;  // x right, y up, z forward, at launch
  float Speed = 10;

  static void Reflect(eng::TypeBuilder<HomingProjectile>& t);

  using Projectile::Init;
  void onHit() override;
  // A homing template fired by a plain attack: no scripted path.
  void Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
            float damageReduction) override;
  void Init(const eng::Vector3& targetPosition, HitEntity* owner, float explosionMaxDamage, float projectileDamage,
            DamageType damageType, float damageReduction);
  void Init(HitEntity* target, HitEntity* owner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
            float damageReduction);
  void DeInit() override;
  virtual void OnContact(const eng::Collision& c);

  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& c) override { if (Armed()) OnContact(c); }

  bool OnFirstLeg() const { return homingToFirstPos; }
  bool OnSecondLeg() const { return homingToTarget; }
  bool Following() const { return haveTarget; }
  bool IsSimple() const { return isSimple; }
  eng::Vector3 EndPosition() const { return endPosition; }

 private:
  void Arm(HitEntity* owner, float explosionMaxDamage, float projectileDamage, DamageType damageType, float damageReduction);
  void Lookups();
  void SetContact(bool on);
  // The current leg's place at the travelled distance; a leg of no length is already flown.
  eng::Vector3 Along(const eng::Vector3& to) const;
  bool TargetGone() const;

  float homingStep = 0;
  eng::Ref<eng::Rigidbody> rigidbody;
  eng::Ref<HitEntity> currentOwner;
  eng::Vector3 currentTargetPos;
  eng::Vector3 endPosition;
  eng::Vector3 startPosition;
  eng::Ref<HitEntity> currentTarget;
  eng::Vector3 lastAimPoint;
  bool homingToFirstPos = false;
  bool homingToTarget = false;
  bool haveTarget = false;
  bool havePosition = false;
  eng::Ref<eng::SphereCollider> sphereCollider;
  bool isSimple = false;
};

}  // namespace Game::Weapons
