/*
 * Turns a ranged weapon's shot into a pooled projectile. An attack first passes PrepareAttack,
 * which spends the round, and then gets its direction from the crosshair, the caller or a homing
 * target. A copy is taken at the muzzle and armed through its Init, after a push to its body
 * unless it is a homing shot. A crosshair target nearer than the minimum distance gets no
 * projectile and is hit on the spot.
 */
#include "Game/Weapons/RangeWeaponProjectile.h"

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Effects/Explosion.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Weapons/HomingProjectile.h"
#include "Game/Weapons/Projectile.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Camera.h"

namespace Game::Weapons {

void RangeWeaponProjectile::Reflect(eng::TypeBuilder<RangeWeaponProjectile>& t) {
  t.Field("Projectile", &RangeWeaponProjectile::Projectile)
      .Field("ProjectileSpeedRate", &RangeWeaponProjectile::ProjectileSpeedRate)
      .Field("CurveRate", &RangeWeaponProjectile::CurveRate)
      .Field("BaseRigidbody", &RangeWeaponProjectile::BaseRigidbody);
}

eng::Vector3 RangeWeaponProjectile::BaseVelocity() const {
  eng::Rigidbody* body = BaseRigidbody.get();
  return body ? body->velocity() : eng::Vector3::zero();
}

eng::Transform* RangeWeaponProjectile::MuzzleOrSelf() const {
  eng::Transform* muzzle = Muzzle.get();
  return muzzle ? muzzle : const_cast<RangeWeaponProjectile*>(this)->transform();
}

bool RangeWeaponProjectile::ShootFromCamera(HitEntity* owner, CameraShot& shot) {
  TargetManager* aiming = Aiming();
  if (!aiming) return false;
  shot.result = aiming->ShootFromCamera(owner, GetScatterVector(), shot.direction, AttackDistance, this, true);
  if (shot.result.TargetObject) {
    shot.aimPoint = shot.result.HitPosition;
  } else {
    // With nothing hit, the aim point is placed along the shot: from (0, 2, 0) in direction (0, 0,
    // 1) it is (0, 2, 100). Without a main camera the origin of the aiming ray stands in for its
    // position.
    eng::Camera* camera = eng::Camera::main();
    const eng::Vector3 from = camera ? camera->transform()->position() : aiming->GetCameraScreenPointToRay().origin;
    shot.aimPoint = from + shot.direction * 100;
  }
  return true;
}

void RangeWeaponProjectile::Attack(HitEntity* owner) {
  if (!PrepareAttack()) return;
  const eng::Vector3 base = BaseVelocity();
  CameraShot shot;
  // The round is already spent here. Without an aiming manager nothing is launched, yet the alarm
  // below still goes out.
  if (ShootFromCamera(owner, shot)) {
    if (shot.result.RayLength < MinDistanceForShoot) {
      PointBlank(shot);
    } else {
      eng::Transform* muzzle = MuzzleOrSelf();
      // Aimed from the muzzle at the point under the crosshair, so the flight meets it although
      // muzzle and camera stand apart. The length does not matter, as Launch normalises it.
      eng::Vector3 launch = shot.aimPoint - muzzle->position();
      // The camera sees past the character's back: the muzzle's line would point behind it.
      if (eng::Vector3::Dot(launch, muzzle->forward()) < 0) launch = shot.direction;
      Launch(launch, base);
    }
  }
  OnShootAlarm(owner, nullptr);
}

// Works from the template's own fields without launching a copy: damage, range and force are read
// from it, not from this weapon's Damage. A template with no explosion still deals the direct hit.
void RangeWeaponProjectile::PointBlank(const CameraShot& shot) {
  eng::GameObject* templ = Projectile.get();
  auto* projectile = templ ? templ->GetComponent<Weapons::Projectile>() : nullptr;
  if (!projectile) return;
  if (HitEntity* entity = shot.result.HitEntity)
    entity->OnHit(projectile->HitDamageType, WeaponOwner(), projectile->ProjectileDamage, shot.aimPoint, shot.direction, 0);
  auto* pool = GlobalComponent::PoolManager::InstanceOrNull();
  if (!pool || !projectile->ExplosionPrefab) return;
  eng::GameObject* go = pool->GetFromPool(projectile->ExplosionPrefab.get(), shot.aimPoint, eng::Quaternion::identity());
  if (auto* explosion = go ? go->GetComponent<Effects::Explosion>() : nullptr)
    explosion->Init(WeaponOwner(), projectile->ExplosionDamage, projectile->ExplosionRange, projectile->ExplosionForce);
  else if (go)
    pool->ReturnToPool(go);
}

void RangeWeaponProjectile::Attack(HitEntity* owner, const eng::Vector3& direction) {
  if (!PrepareAttack()) return;
  Launch(direction, BaseVelocity());
  OnShootAlarm(owner, nullptr);
}

// Returns null when there is no pool, no template, no copy to be had or no Projectile component on
// it, so callers must check before arming.
Projectile* RangeWeaponProjectile::TakeAtMuzzle() {
  auto* pool = GlobalComponent::PoolManager::InstanceOrNull();
  if (!pool || !Projectile) {
    if (!Projectile) eng::Log::Warning(gameObject()->name() + ": the launcher has no projectile");
    return nullptr;
  }
  eng::Transform* muzzle = MuzzleOrSelf();
  eng::GameObject* go = pool->GetFromPool(Projectile.get(), muzzle->position(), muzzle->rotation());
  auto* projectile = go ? go->GetComponent<Weapons::Projectile>() : nullptr;
  if (go && !projectile) {
    eng::Log::Error(gameObject()->name() + ": the projectile template " + Projectile->name() + " has no Projectile");
    pool->ReturnToPool(go);
  }
  return projectile;
}

void RangeWeaponProjectile::ArmProjectile(Weapons::Projectile* projectile) {
  // The −1 keeps the projectile's own explosion damage, while this weapon's Damage becomes that of
  // the direct hit.
  projectile->Init(WeaponOwner(), -1, Damage, WeaponDamageType, DefenceIgnorence);
}

Projectile* RangeWeaponProjectile::Launch(const eng::Vector3& direction, const eng::Vector3& baseVelocity) {
  Weapons::Projectile* projectile = TakeAtMuzzle();
  if (!projectile) return nullptr;
  // A velocity change ignores the body's mass. At speed 50 and curve 0.2 a level shot leaves with
  // 50 forward and 10 upward: the curve is added after normalising, so lobbing does not slow the
  // forward part. The carrier's velocity is added unscaled.
  if (auto* body = projectile->GetComponent<eng::Rigidbody>())
    body->AddForce((direction.normalized() + eng::Vector3(0, 1, 0) * CurveRate) * ProjectileSpeedRate + baseVelocity,
                   eng::ForceMode::VelocityChange);
  ArmProjectile(projectile);
  return projectile;
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, const eng::Vector3& targetPosition) {
  if (!PrepareAttack()) return;
  Weapons::Projectile* projectile = TakeAtMuzzle();
  // A null projectile gives a null cast as well, so a failed take falls through both branches and
  // only the alarm remains.
  if (auto* homing = dynamic_cast<HomingProjectile*>(projectile))
    homing->Init(targetPosition, WeaponOwner(), -1, Damage, WeaponDamageType, DefenceIgnorence);
  else if (projectile)
    ArmProjectile(projectile);
  OnShootAlarm(owner, nullptr);
}

// Works like the overload for a point, but the target is also named to the alarm as the victim.
void RangeWeaponProjectile::HomingAttack(HitEntity* owner, HitEntity* target) {
  if (!PrepareAttack()) return;
  // The shot is spent, but a missile after its own shooter is never launched.
  if (target == owner) return;
  Weapons::Projectile* projectile = TakeAtMuzzle();
  if (auto* homing = dynamic_cast<HomingProjectile*>(projectile))
    homing->Init(target, WeaponOwner(), -1, Damage, WeaponDamageType, DefenceIgnorence);
  else if (projectile)
    ArmProjectile(projectile);
  OnShootAlarm(owner, target);
}

}  // namespace Game::Weapons
