/*
 * Turns a shooter's intent into one physics ray and classes what it hits. The shot entry points
 * differ in how they pick origin and direction; each ends in CastWithRay, which rewrites the
 * single shared castResult and returns a reference to it, so a later cast changes what an earlier
 * caller still holds. The player's aim comes from the main camera, with fallbacks when there is
 * none.
 */
#include "Game/Weapons/TargetManager.h"

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Weapons/RangedWeapon.h"
#include "eng/core/Fields.h"
#include "eng/core/Screen.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/render/Camera.h"

namespace Game::Weapons {

void TargetManager::Reflect(eng::TypeBuilder<TargetManager>& t) {
  t.Field("UseAutoAim", &TargetManager::UseAutoAim)
      .Field("LocalOffset", &TargetManager::LocalOffset)
      .Field("ShootingLayerMask", &TargetManager::ShootingLayerMask)
      .Field("HumanoidWeaponHoldPosition", &TargetManager::HumanoidWeaponHoldPosition);
}

TargetManager* TargetManager::Instance() { return Singleton::Get(); }

void TargetManager::Awake() { Singleton::Register(this); }

void TargetManager::OnDestroy() {
  Singleton::Unregister(this);
}

// The target's position is not added in, so the result is an offset and not a point.
eng::Vector3 TargetManager::TargetLocalOffset() const {
  eng::Transform* t = AutoAimTarget.get();
  if (!t) return eng::Vector3::zero();
  return t->right() * LocalOffset.x + t->up() * LocalOffset.y + t->forward() * LocalOffset.z;
}

eng::Vector3 TargetManager::RopeAimPosition() const { return CrosshairStart(); }

eng::Vector3 TargetManager::CrosshairStart() const {
  return {static_cast<float>(eng::Screen::width()) * 0.5f, static_cast<float>(eng::Screen::height()) * 0.5f, 0};
}

// 1000 stands in without a main camera, so a cast with no range given still has a finite length.
float TargetManager::FarClip() {
  eng::Camera* camera = eng::Camera::main();
  return camera ? camera->farClipPlane : 1000.0f;
}

eng::Ray TargetManager::GetCameraScreenPointToRay() const {
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return eng::Ray(transform()->position(), transform()->forward());
  return camera->ScreenPointToRay(CrosshairStart());
}

const CastResult& TargetManager::ShootFromCamera(HitEntity* owner, const eng::Vector3& scatter,
                                                 eng::Vector3& shotDirVector, float maxShotDistance,
                                                 RangedWeapon* customWeapon, bool humanoidShoot) {
  const float far = FarClip();
  if (maxShotDistance <= 0) maxShotDistance = far;
  const eng::Ray aim = GetCameraScreenPointToRay();
  eng::RaycastHit hit;
  // The aim ray runs to the far clip distance, not to maxShotDistance: the shot must point at what
  // the crosshair covers even when that lies out of range. On a miss the far end of the ray serves
  // as the aim point.
  const eng::Vector3 aimPoint = eng::Physics::Raycast(aim, hit, far, ShootingLayerMask.value, eng::QueryTriggerInteraction::Ignore) ? hit.point : aim.GetPoint(far);
  eng::Transform* muzzle = customWeapon ? customWeapon->Muzzle.get() : nullptr;
  eng::Vector3 origin = muzzle ? muzzle->position() : aim.origin;
  if (muzzle && humanoidShoot && owner) {
    eng::Transform* body = owner->transform();
    const eng::Vector3 local = body->InverseTransformPoint(origin);
    // Only the sideways offset of the muzzle survives: a local muzzle of (0.3, 1.4, 0.8) with hold
    // height 1 becomes (0.3, 1, 0). Starting in the body's plane lets the ray meet things standing
    // between the body and the muzzle.
    origin = body->TransformPoint({local.x, HumanoidWeaponHoldPosition.y, 0});
  }
  eng::Vector3 direction = (aimPoint - origin).normalized();
  // A negative dot product means the aim point is more than 90 degrees off the muzzle's forward,
  // as when the camera sees something behind the gun; the camera's direction then replaces it, so
  // the shot does not fly backwards.
  if (muzzle && customWeapon && !customWeapon->IgnoreMuzzleDirection && eng::Vector3::Dot(direction, muzzle->forward()) < 0)
    direction = aim.direction;
  // Scatter is added to a unit vector, so its length sets the spread: 0.1 at right angles tilts
  // the shot by about 5.7 degrees.
  direction = (direction + scatter).normalized();
  shotDirVector = direction;
  return CastWithRay(owner, eng::Ray(origin, direction), maxShotDistance);
}

const CastResult& TargetManager::ShootAt(HitEntity* owner, const eng::Vector3& direction, float maxShootDistance) {
  const eng::Vector3 from = (owner ? owner->transform()->position() : transform()->position()) + HumanoidWeaponHoldPosition;
  return CastWithRay(owner, eng::Ray(from, direction), maxShootDistance);
}

const CastResult& TargetManager::ShootFromAt(HitEntity* owner, const eng::Vector3& fromPos, const eng::Vector3& direction,
                                             float maxShootDistance) {
  return CastWithRay(owner, eng::Ray(fromPos, direction), maxShootDistance);
}

const CastResult& TargetManager::CastWithRay(HitEntity* owner, const eng::Ray& ray, float maxDistance) {
  if (maxDistance <= 0) maxDistance = FarClip();
  // The record is first filled in as a full-range miss, because the early return below would
  // otherwise hand back the previous cast's hit.
  castResult.TargetObject = nullptr;
  castResult.HitEntity = nullptr;
  castResult.TargetType_ = TargetType::None;
  castResult.HitVector = ray.direction;
  castResult.RayLength = maxDistance;
  castResult.HitPosition = ray.GetPoint(maxDistance);
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(ray, hit, maxDistance, ShootingLayerMask.value, eng::QueryTriggerInteraction::Ignore)) return castResult;
  eng::GameObject* target = hit.collider->gameObject();
  castResult.TargetObject = target;
  castResult.TargetType_ = TargetType::Default;
  castResult.HitPosition = hit.point;
  castResult.RayLength = hit.distance;
  HitEntity* entity = target->GetComponent<HitEntity>();
  // Scenery and the shooter's own body keep the Default type and leave HitEntity null.
  if (!entity || entity == owner) return castResult;
  castResult.HitEntity = entity;
  using Character::CharacterController::Relations;
  auto* factions = Character::CharacterController::FactionsManager::InstanceOrNull();
  // Without an owner or a factions manager nobody counts as friendly, so a living entity becomes
  // Enemy. A dead or friendly one stays Default, yet is still reported in HitEntity.
  const bool friendly = owner && factions && factions->GetRelations(owner->Faction_, entity->Faction_) == Relations::Friendly;
  if (!entity->IsDead() && !friendly) castResult.TargetType_ = TargetType::Enemy;
  return castResult;
}

}  // namespace Game::Weapons
