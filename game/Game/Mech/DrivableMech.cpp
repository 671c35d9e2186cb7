/*
 * Prepares the mech's body for a drive and lends it a pooled gun controller while someone is
 * driving. Drive restricts the body's rotation, then mounts and initialises the guns; GetOut lifts
 * the restriction and gives the guns back. The guns release their own weapons through a hook that
 * Drive registers with the pool.
 */
#include "Game/Mech/DrivableMech.h"

#include "Game/Character/CharacterController/Player.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Mech/MechAnimationController.h"
#include "Game/Mech/MechGunController.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Mech {

void DrivableMech::Reflect(eng::TypeBuilder<DrivableMech>& t) {
  t.Field("GunControllerPrefab", &DrivableMech::GunControllerPrefab)
      .Field("AnimationController", &DrivableMech::AnimationController)
      .Field("rotatedPart", &DrivableMech::rotatedPart)
      .Field("LasergunPoint1", &DrivableMech::LasergunPoint1)
      .Field("LasergunPoint2", &DrivableMech::LasergunPoint2)
      .Field("LauncherPoint1", &DrivableMech::LauncherPoint1);
}

void DrivableMech::Init() {
  DrivableVehicle::Init();
  if (eng::Rigidbody* body = MainRigidbody()) body->ResetInertiaTensor();
  // A controller assigned through the reflected field wins; the lookup only fills an empty one.
  if (!AnimationController) AnimationController = GetComponent<MechAnimationController>();
}

void DrivableMech::DeInit() {
  DrivableVehicle::DeInit();
  if (eng::Rigidbody* body = MainRigidbody()) body->ResetInertiaTensor();
}

void DrivableMech::Drive(Player* driver) {
  DrivableVehicle::Drive(driver);
  FreezeRotation(true);
  // Guns still held from an earlier call are kept, so a repeated Drive does not take a second set
  // from the pool.
  if (!GunControllerPrefab || gunControll) return;
  auto& pools = GlobalComponent::PoolManager::Instance();
  auto* guns = pools.GetFromPool<MechGunController>(GunControllerPrefab.get());
  if (!guns) {
    eng::Log::Error(gameObject()->name() + ": the gun controller template has no MechGunController");
    return;
  }
  gunControll = guns;
  eng::Ref<MechGunController> g(guns);
  // The guns hold pooled weapons of their own, which have to be released before the guns go back.
  // The hook captures a Ref, so it does nothing if the controller no longer exists.
  pools.AddBeforeReturnEvent(guns, [g](eng::GameObject*) {
    if (MechGunController* c = g.get()) c->DeInit();
  });
  guns->transform()->SetParent(transform(), false);
  guns->transform()->SetLocalPosition(eng::Vector3::zero());
  guns->transform()->SetLocalRotation(eng::Quaternion::identity());
  guns->Init(this, driver);
}

void DrivableMech::GetOut() {
  DrivableVehicle::GetOut();
  FreezeRotation(false);
  if (MechGunController* guns = gunControll.get())
    if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull()) pools->ReturnToPool(guns);
  // Cleared even when there was no pool manager to return to; otherwise the next Drive would take
  // the guns as already mounted.
  gunControll.Reset();
}

void DrivableMech::FreezeRotation(bool freeze) {
  eng::Rigidbody* body = MainRigidbody();
  if (!body) return;
  const int rotation = eng::kFreezeRotationX | eng::kFreezeRotationY | eng::kFreezeRotationZ;
  // All three rotation bits are cleared first, so position constraints survive but earlier
  // rotation ones do not: a body frozen in position Y and rotation Y ends with position Y plus
  // rotation X and Z, or with position Y alone when freeze is false.
  int c = body->constraints() & ~rotation;
  if (freeze) c |= eng::kFreezeRotationX | eng::kFreezeRotationZ;
  body->SetConstraints(c);
}

}  // namespace Game::Mech
