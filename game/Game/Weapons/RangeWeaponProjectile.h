#pragma once
// A launcher: a ranged weapon whose shot launches a pooled projectile from its muzzle instead of casting a
// ray (ammunition, cooldown and alarm stay the gun's). A crosshair target closer than a metre explodes at
// once where it is; an aim point behind the muzzle launches along the camera's shot; a carrier's velocity
// is added. Also fires homing missiles at a point or after an entity.
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Weapons/RangedWeapon.h"

namespace eng {
class Rigidbody;
}

namespace Game::Weapons {

class Projectile;

class RangeWeaponProjectile : public RangedWeapon {
  ENG_TYPE(RangeWeaponProjectile, RangedWeapon)

 public:
  static constexpr int MinDistanceForShoot = 1;

  eng::Ref<eng::GameObject> Projectile;  // the template launched
  float ProjectileSpeedRate = 50;
  float CurveRate = 0;  // upward share of the launch direction (lobbing)
  eng::Ref<eng::Rigidbody> BaseRigidbody;  // a carrier whose velocity joins the launch

  static void Reflect(eng::TypeBuilder<RangeWeaponProjectile>& t);

  using RangedWeapon::Attack;
  void Attack(HitEntity* owner) override;
  void Attack(HitEntity* owner, const eng::Vector3& direction) override;
  void HomingAttack(HitEntity* owner, const eng::Vector3& targetPosition);
  void HomingAttack(HitEntity* owner, HitEntity* target);

 private:
  // The crosshair's shot for this launcher: the cast and its direction, and the aim point (what the cast
  // hit, else 100 m out from the camera). The one place that asks the aiming manager.
  struct CameraShot {
    Character::CharacterController::CastResult result;
    eng::Vector3 direction;
    eng::Vector3 aimPoint;
  };
  bool ShootFromCamera(HitEntity* owner, CameraShot& shot);
  void PointBlank(const CameraShot& shot);
  // From the pool at the muzzle, launched by the velocity change and armed.
  Weapons::Projectile* Launch(const eng::Vector3& direction, const eng::Vector3& baseVelocity);
  Weapons::Projectile* TakeAtMuzzle();
  void ArmProjectile(Weapons::Projectile* projectile);
  eng::Vector3 BaseVelocity() const;
  eng::Transform* MuzzleOrSelf() const;
};

}  // namespace Game::Weapons
